// The user's touches on cards, and the three operations that carry out every move.
#include <algorithm>

#include "game/game_vc.h"
#include "game/invalid_move.h"
#include "game/move_descriptions.h"
#include "model/card_arrays.h"
#include "rules/delays.h"
#include "rules/game_params.h"
#include "rules/reverse_rules.h"
#include "rules/scoring.h"
#include "rules/taking_rules.h"
#include "settings/player_prefs_utils.h"
#include "shell/sounds.h"
#include "shell/utils.h"
#include "stats/fb_database_manager.h"
#include "stats/firebase_storage_type.h"
#include "text/translations.h"

namespace vorlin {

namespace {
// Compares with EqualTo, so the caller needs only an equal card, not the one stored in the hand. A
// hand without such a card stays as it is, and nothing is reported.
void RemoveEqualCards(Cards& cards, const Card& card) {
    std::erase_if(cards, [&](const Card& other) { return other.EqualTo(card); });
}
}  // namespace

// Touches only toggle marks; nothing is played until a hand card is touched. The marks in
// tableCards are the selection the move methods then read.
void GameVC::OnTableCardClicked(Card card) {
    if (!isChoosingCardEnabled) return;
    Sounds::PlaySound(Sounds::buttonAudio);
    auto touched =
        std::find_if(tableCards.begin(), tableCards.end(),
                     [&](const TableCard& tableCard) { return tableCard.card.EqualTo(card); });
    if (touched != tableCards.end()) touched->isSelected = !touched->isSelected;
    ReloadTableCardsElement();
}

void GameVC::OnPlayerCardClicked(Card card) {
    if (!isChoosingCardEnabled) return;
    // Lowered before the move starts, so touches during its pauses are ignored.
    // OnUserMoveNotAllowed raises it again when the move is refused.
    isChoosingCardEnabled = false;
    switch (PlayerPrefsUtils::GetGameType()) {
        case GameType::reverse:
            TryMyReverseMoveForSelectedCard(card);
            break;
        case GameType::regular:
            TryMyRegularMoveForSelectedCard(card);
            break;
    }
}

void GameVC::TryMyRegularMoveForSelectedCard(Card card) {
    const Cards selection = GetSelectedTableCards(tableCards);
    if (selection.empty()) {
        // Declining to take is always allowed, even when the card could take.
        PutCardOnTable(card, &players->bottom);
    } else if (IsSelectedCardAllowedForRegularTaking(card, selection)) {
        TakeCardsFromTable(card, selection);
    } else {
        OnUserMoveNotAllowed(card, selection);
    }
}

// ComposeReverseTake decides among three ends: no result refuses the move, a result with no cards
// at all puts the card on the table, and otherwise the marked cards and the completion are taken
// together.
engine::Task GameVC::TryMyReverseMoveForSelectedCard(Card card) {
    const std::optional<ReverseTake> take = ComposeReverseTake(card, tableCards);
    if (!take) {
        OnUserMoveNotAllowed(card, GetSelectedTableCards(tableCards));
        co_return;
    }
    if (!take->completion.empty()) {
        // Show what the rule adds before it is taken.
        SelectTableCards(take->completion);
        co_await WaitFor(Delays::showingComputerMoveCards);
    }
    const Cards all = take->All();
    if (!all.empty()) {
        TakeCardsFromTable(card, all);
    } else {
        PutCardOnTable(card, &players->bottom);
    }
}

void GameVC::OnUserMoveNotAllowed(const Card& selectedCard, const Cards& selectedTableCards) {
    // Only refused selections of three or more cards are recorded; with one or two the user just
    // gets the alert.
    if (selectedTableCards.size() >= 3) {
        FBDatabaseManager::SaveToFirebase(
            FirebaseStorageType::INVALIDMOVE,
            GetInvalidMoveRecordText(selectedCard, selectedTableCards));
    }
    // The marks are left as they were, so the user can correct the selection and touch a hand card
    // again.
    isChoosingCardEnabled = true;
    Sounds::PlaySound(Sounds::errorAudio);
    Utils::ShowInfoAlert(Translations::Get(TranslationKey::invalidMoveTitle),
                         GetErrorMessageForInvalidMove(selectedCard, selectedTableCards),
                         *AlertPanelGO, nullptr);
}

void GameVC::PutCardOnTable(Card card, Player* player) {
    if (player == nullptr) return;
    // The empty optional is what tells a put card from a take, which stores its cards there.
    const Move move(player, card, std::nullopt);
    if (player->position == Position::top) {
        RemoveEqualCards(players->top.cards, card);
        ReloadTopPlayerCardsElement();
    } else {
        RemoveEqualCards(players->bottom.cards, card);
        ReloadBottomPlayerCardsElement();
    }
    tableCards.emplace_back(card, false);
    ReloadTableCardsElement();
    Sounds::PlaySound(Sounds::moveAudio);
    // Comes last because OnPlayedMove checks whether the hands are used up, so the card must
    // already have left the hand. The call is not awaited.
    OnPlayedMove(move);
}

// The mover is whoever is on move, not an argument, so playerOnMoveTurn must still be the player
// whose card this is. The arguments are copies because the coroutine may outlive its caller's
// locals.
engine::Task GameVC::TakeCardsFromTable(Card card, Cards cardsToTake) {
    Player* mover = playerOnMoveTurn;
    if (mover == nullptr) co_return;
    lastTakenBy = mover;
    const Move move(mover, card, cardsToTake);

    RemoveEqualCards(mover->cards, card);
    if (mover->position == Position::top) {
        SetTopPlayerTakenCardsVisibility(true);
        ReloadTopPlayerCardsElement();
    } else {
        SetBottomPlayerTakenCardsVisibility(true);
        ReloadBottomPlayerCardsElement();
    }
    // The pile grows by the table cards in the order given and then by the played card: taking 6
    // and 8 with a king appends 6, 8, king.
    for (const Card& taken : cardsToTake) {
        mover->cardsTaken.push_back(taken);
        std::erase_if(tableCards,
                      [&](const TableCard& tableCard) { return tableCard.card.EqualTo(taken); });
    }
    mover->cardsTaken.push_back(card);
    ReloadTableCardsElement();

    // Must follow the removal above, since the test is told whether the table is empty. Taking 6
    // and 8 from a table of 6, 8 and 2 passes false; without the 2 it passes true.
    const NotchTestResult notch =
        ApplyNotchTest(*mover, tableCards.empty(), PlayerPrefsUtils::GetGameType());
    if (notch.outcome == NotchOutcome::notch) {
        const bool isUser = mover->position == Position::bottom;
        UpdateDescriptionLabel(isUser ? Translations::Get(TranslationKey::myNotchPointMessage)
                                      : GetOpponentNotchMessage(move, *players));
        UpdatePointsUI();
        Sounds::PlaySound(Sounds::pointsAudio);
        isUser ? ReloadBottomPlayerNotches() : ReloadTopPlayerNotches();
    } else if (notch.outcome == NotchOutcome::noMoreNotches) {
        UpdateDescriptionLabel(Translations::Get(TranslationKey::noMoreNotchesMessage));
    }
    Sounds::PlaySound(Sounds::moveAudio);
    // The pause length comes from the notch test, and the turn cannot pass before it is over.
    co_await WaitFor(notch.pauseMs);
    OnPlayedMove(move);
}

// Puts and takes both end here. The move enters the history before the pause, so it is already
// there when the next turn or the end of the hands is handled.
engine::Task GameVC::OnPlayedMove(Move move) {
    moves.push_back(move);
    if (AreHandCardsUsed()) {
        co_await WaitFor(Delays::allHandCardsUsed);
        OnAllHandCardsUsed();
    } else {
        co_await WaitFor(Delays::throwingCard);
        SetNextPlayerOnMoveTurn();
    }
}

void GameVC::SelectTableCards(const Cards& cards) {
    for (const Card& card : cards) {
        auto found = std::find_if(tableCards.begin(), tableCards.end(),
                                  [&](const TableCard& t) { return t.card.EqualTo(card); });
        // Sets the mark instead of toggling it, so a card the user has already marked stays
        // marked. A card that is not on the table is skipped.
        if (found != tableCards.end()) found->isSelected = true;
    }
    ReloadTableCardsElement();
}

}  // namespace vorlin
