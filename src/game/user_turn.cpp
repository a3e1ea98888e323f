// The user's turn: touches on table cards mark a take, a touch on a hand card plays it, judged by
// the variant's rule.
#include "game/game_vc.h"
#include "game/invalid_move.h"
#include "game/match_sounds.h"
#include "game/match_statistics.h"
#include "rules/delays.h"
#include "shell/unsaved_progress_notice.h"
#include "shell/utils.h"
#include "text/translations.h"

namespace vorlin {

void GameVC::OnTableCardClicked(const Card& card) {
    if (!isChoosingCardEnabled) return;
    MatchSounds::OnTableCardMarked();
    match_.ToggleTableCardSelection(card);
    view_.Show(match_event::TableMarked{}, match_);
}

void GameVC::OnPlayerCardClicked(const Card& card) {
    if (!isChoosingCardEnabled) return;
    // Further touches are ignored until the move is refused or the user's next turn.
    isChoosingCardEnabled = false;
    handCardTouches_.Send(card);
}

// Waits for the user's card and plays it; a refused take keeps the turn.
engine::Async<std::optional<Move>> GameVC::PlayUserMove() {
    if (IsOnlineGame()) {
        userTurnOpen_ = true;
        WatchTheUsersTime(++userTurns_);
    } else {
        takeHint_.OnUserTurn(FlowContext());
        // The game waits for the user here, so a notice costs no time; online it would cost the
        // user's own clock, and waits for the home screen.
        UnsavedProgressNotice::ShowIfDue(screen_.GetScene(), *AlertPanelGO, services_.texts);
    }
    for (;;) {
        isChoosingCardEnabled = true;
        const Card card = co_await handCardTouches_.Receive(flow_->Token());
        const UserPlay play = match_.JudgeUserCard(card);
        if (play.kind == UserPlay::Kind::refused) {
            OnUserMoveNotAllowed(card, play.selection);
            continue;
        }
        userTurnOpen_ = false;
        takeHint_.OnUserPlayed(play.kind != UserPlay::Kind::discard);
        if (!play.completion.empty()) {
            // Show what the reverse rule adds before it is taken.
            SelectTableCards(play.completion);
            co_await WaitFor(Delays::showingComputerMoveCards);
        }
        if (play.kind == UserPlay::Kind::discard) co_return PutCardOnTable(card, Position::bottom);
        co_return co_await TakeCardsFromTable(card, play.Take());
    }
}

void GameVC::OnUserMoveNotAllowed(const Card& selectedCard, const Cards& selectedTableCards) {
    statistics_.OnTakeRefused(selectedCard, selectedTableCards);
    isChoosingCardEnabled = true;
    MatchSounds::OnTakeRefused();
    Utils::ShowInfoAlert(services_.texts, services_.texts.Get(TranslationKey::invalidMoveTitle),
                         GetErrorMessageForInvalidMove(services_.texts.GetLanguage(), selectedCard,
                                                       selectedTableCards),
                         *AlertPanelGO, nullptr);
}

}  // namespace vorlin
