// The flow of a game: starting it, and each single game from the shuffle through its four
// dealings and their turns to the count at the end of the deck. Every wait of the game's pace
// shows here, at its call.
#include <array>
#include <utility>

#include "engine/screen/screen.h"
#include "game/game_vc.h"
#include "game/match_sounds.h"
#include "game/match_statistics.h"
#include "rules/deck.h"
#include "rules/delays.h"
#include "rules/game_params.h"
#include "settings/player_prefs_utils.h"
#include "text/online_names.h"
#include "text/opponent_names.h"
#include "text/translations.h"

namespace vorlin {

void GameVC::InitNewVorlinGame() {
    // An online game shows no advertisement: it spends nothing of the ad-free reward.
    if (!IsOnlineGame()) services_.prefs.DecrementNoAdsCounter();
    // The game saved before is over for good: a new one replaces it.
    RemoveSavedGame();
    services_.prefs.IncrementGamesPlayedCount();
    // The variant is read once, here: a switch during the game takes effect with the next one.
    // Online it is the dealer's, which the other device learns from the first deck.
    const GameType variant = services_.prefs.GetGameType();
    // So is the pace; online both devices keep the normal one.
    speed_ = IsOnlineGame() ? AnimationSpeed::normal : services_.prefs.GetAnimationSpeed();
    animations_.SetSpeed(speed_);
    // So is the computer's strength: a change in the menu applies to the next game.
    strength_ = services_.prefs.GetOpponentStrength();
    gameStartCounted_ = ShufflesTheDeck();
    if (gameStartCounted_) statistics_.OnGameStarted(variant);
    if (IsOnlineGame() && !match_.GetPlayerOnGameTurn()) {
        // Both devices must agree who leads: in the first single game the dealer's device
        // deals and the other leads; then they alternate as ever.
        match_.SetPlayerOnGameTurn(ShufflesTheDeck() ? Position::bottom : Position::top);
    }
    match_.StartGame(variant, services_.texts.Get(TranslationKey::me), NewOpponentName());
    ResetGame(GamePhase::entire);
    InitNewSingleGame();
}

void GameVC::ResetGame(GamePhase phase) {
    isChoosingCardEnabled = false;
    opponentChosenCardIndex.reset();
    if (phase == GamePhase::single) {
        match_.StartSingleGame(services_.prefs.GetGamesPlayedCount());
    } else {
        SetPlayerOnMove(std::nullopt);
    }
    ResetActivePlayerName();
    if (phase == GamePhase::single) {
        view_.Show(match_event::SingleGameStarted{}, match_);
    } else {
        view_.Show(match_event::GameStarted{}, match_);
    }
}

std::string GameVC::NewOpponentName() const {
    const Language language = services_.prefs.GetLanguage();
    return IsOnlineGame() ? OnlineOpponentName(onlineSeat_->Game().opponentId, language)
                          : Player::GetRandomOpponentName(OpponentNamesFor(language), *random);
}

engine::Task GameVC::InitNewSingleGame() {
    StartFlow();
    ResetGame(GamePhase::single);
    co_await ShuffleAndDeal();
    co_await PlayDeck();
}

engine::Async<> GameVC::ShuffleAndDeal() {
    if (onlineSeat_) onlineSeat_->BeginSingleGame();
    co_await WaitFor(Delays::shuffleDelay);
    // The dealer is already the one of the new single game: the reset moved the first player.
    statusLine_.ShowShuffling(match_);
    view_.Show(match_event::DeckShuffled{}, match_);
    MatchSounds::OnShuffle();
    co_await WaitFor(Delays::shuffleDuration);
    if (!ShufflesTheDeck()) {
        co_await WaitForTheDealersDeck();
    } else {
        match_.UseDeck(GetNewDeck(*random));
        if (onlineSeat_) onlineSeat_->PublishDeck(match_.GetDeck(), match_.GetVariant());
    }
    co_await DealCards();
}

engine::Async<> GameVC::DealCards() {
    isDealingCards = true;
    statusLine_.ShowLastCardInDeck(match_);
    DealInitialTableCards();
    co_await WaitFor(Delays::animatingDealing);
    DrawTableWhenItsFlightsLand();
    co_await DealPlayerCards(true);
}

void GameVC::DealInitialTableCards() {
    if (match_.DealTableCards().empty()) return;
    view_.Show(match_event::TableCardsDealt{}, match_);
    SoundTheTableCardsDealt(FlowContext());
}

// One sound per table card as it sets out: they leave the deck tableCardDealing apart.
engine::Task GameVC::SoundTheTableCardsDealt(engine::StepContext flow) {
    for (int i = 0; i < GameParams::numberOfInitialTableCards; ++i) {
        MatchSounds::OnTableCardDealt();
        co_await flow.WaitFor(Paced(Delays::tableCardDealing, speed_));
    }
}

// Alongside the players' dealing: the table is drawn in place once its last flight has landed.
engine::Task GameVC::DrawTableWhenItsFlightsLand() {
    co_await WaitFor(Delays::tableCardDealing * GameParams::numberOfInitialTableCards - 1);
    view_.Show(match_event::TableCardsLanded{}, match_);
}

engine::Async<> GameVC::DealPlayerCards(bool initial) {
    isDealingCards = true;
    const Dealing dealing = match_.DealPlayerCards(initial);
    view_.Show(match_event::PlayerCardsDealt{dealing}, match_);
    // A packet of three cards to each player in turn, the first player first.
    const std::array<match_event::PacketDealt, 4> packets = {{{dealing.first, false, false},
                                                              {dealing.second, false, false},
                                                              {dealing.first, true, false},
                                                              {dealing.second, true, true}}};
    for (const match_event::PacketDealt& packet : packets) {
        co_await WaitFor(Delays::dealingPlayerCards);
        view_.Show(packet, match_);
        MatchSounds::OnPacketDealt();
    }
    co_await WaitFor(Delays::animatingDealing);
    if (services_.prefs.ShouldSort()) {
        const Cards dealt = match_.GetPlayers().bottom.cards;
        match_.SortCards(Position::bottom);
        MatchSounds::OnHandSorted();
        view_.Show(match_event::HandSorted{Position::bottom, dealt}, match_);
        co_await WaitFor(Delays::sortingCards);
    }
    view_.Show(match_event::DealingLanded{}, match_);
    SetPlayerOnMove(dealing.first);
    isDealingCards = false;
    SaveGame(SavePoint::dealt);
}

// The turns of a deck, dealing after dealing, until the deck is used up and counted.
engine::Async<> GameVC::PlayDeck() {
    for (;;) {
        const std::optional<Move> move = co_await PlayTurn();
        if (!move) co_return;  // a player with no card to play: nothing more happens
        match_.RecordMove(*move);
        SaveGame(SavePoint::moved);
        if (onlineSeat_ && move->player == Position::bottom) {
            onlineSeat_->PostMove(*move, match_.GetMoves().size() - 1, FlowContext());
        }
        if (!match_.AreHandCardsUsed()) {
            co_await WaitFor(Delays::throwingCard);
            SetPlayerOnMove(match_.NextPlayerOnTurn());
            continue;
        }
        // The twelfth move of a dealing: deal again, or close the single game.
        co_await WaitFor(Delays::allHandCardsUsed);
        isChoosingCardEnabled = false;
        ResetActivePlayerName();
        if (match_.GetDeck().empty()) {
            co_await EndSingleGame();
            co_return;
        }
        // The first player of the new dealing follows the last mover: the same as before.
        co_await DealPlayerCards(false);
    }
}

// A flow that takes over a match in the middle of a deck: the player on move moves next.
engine::Task GameVC::PlayOnFromTheMatch() {
    SetPlayerOnMove(match_.GetPlayerOnMoveTurn());
    co_await PlayDeck();
}

engine::Async<> GameVC::EndSingleGame() {
    const DeckCount count = match_.CountSingleGame();
    // A decided game is over: there is nothing left to continue.
    if (count.hasWinner) {
        RemoveSavedGame();
    } else {
        SaveGame(SavePoint::counted);
    }
    view_.Show(match_event::SingleGameCounted{count}, match_);
    MatchSounds::OnSingleGameCounted();
    statusLine_.ShowEndOfDeck(match_, count);
    co_await WaitFor(Delays::lastMoveDescription);
    statusLine_.Clear();
    if (count.hasWinner) statistics_.OnGameDecided(match_);
    ShowEndPopup(count.hasWinner);
}

void GameVC::SetPlayerOnMove(std::optional<Position> seat) {
    match_.SetPlayerOnMove(seat);
    ResetActivePlayerName();
    view_.Show(match_event::TurnPassed{seat}, match_);
    statusLine_.ShowPlayerOnMove(match_);
}

void GameVC::ResetActivePlayerName() {
    statusLine_.ShowLastMove(match_);
    view_.Show(match_event::TurnPassed{std::nullopt}, match_);
}

void GameVC::StartFlow() {
    if (flow_) flow_->Cancel();
    flow_ = std::make_unique<engine::CancellationSource>(cancellationTokenSource.Token());
}

engine::StepContext GameVC::FlowContext() {
    return engine::StepContext(screen_.GetScheduler(), flow_->Token());
}

engine::WaitAwaitable GameVC::WaitFor(int delay) {
    return FlowContext().WaitFor(Paced(delay, speed_));
}

}  // namespace vorlin
