// The computer's turn: it shows its take at human pace, or discards after a pause.
#include "ai/computer_discard.h"
#include "ai/computer_move.h"
#include "ai/opponent_move.h"
#include "game/game_vc.h"
#include "rules/delays.h"

namespace vorlin {

engine::Async<std::optional<Move>> GameVC::PlayTurn() {
    if (match_.GetPlayerOnMoveTurn() == Position::bottom) co_return co_await PlayUserMove();
    // Online, the top seat is the other device's player: the computer never plays for it.
    if (onlineSeat_) co_return co_await PlayOnlineOpponentMove();
    co_return co_await PlayComputerMove();
}

engine::Async<std::optional<Move>> GameVC::PlayComputerMove() {
    const Cards& hand = match_.GetPlayers().top.cards;
    if (hand.empty()) co_return std::nullopt;
    if (strength_ != OpponentStrength::normal) co_return co_await PlayChosenComputerMove();
    const GameType type = match_.GetVariant();
    if (match_.GetTableCards().empty()) co_return co_await DiscardComputerCardWithoutTaking(type);
    const std::optional<ComputerMoveOption> best =
        GetBestComputerMoveForTaking(hand, match_.GetMappedTableCards(), type);
    if (!best || best->cards.empty()) co_return co_await DiscardComputerCardWithoutTaking(type);
    co_await WaitFor(Delays::computerPickingCard);
    // The chosen card turns face up in its place and the cards it takes are marked.
    opponentChosenCardIndex = best->computerCardIndex;
    view_.Show(match_event::OpponentCardShown{opponentChosenCardIndex}, match_);
    SelectTableCards(best->cards);
    co_await WaitFor(Delays::showingComputerMoveCards);
    opponentChosenCardIndex.reset();
    co_return co_await TakeCardsFromTable(best->computerCard, best->cards);
}

engine::Async<std::optional<Move>> GameVC::PlayChosenComputerMove() {
    const ChosenMove chosen = ChooseOpponentMove(strength_, match_, Position::top, *random);
    const Card card = match_.GetPlayers().top.cards.at(chosen.handIndex);
    co_await WaitFor(Delays::computerPickingCard);
    if (chosen.IsDiscard()) co_return PutCardOnTable(card, Position::top);
    opponentChosenCardIndex = static_cast<int>(chosen.handIndex);
    view_.Show(match_event::OpponentCardShown{opponentChosenCardIndex}, match_);
    SelectTableCards(*chosen.take);
    co_await WaitFor(Delays::showingComputerMoveCards);
    opponentChosenCardIndex.reset();
    co_return co_await TakeCardsFromTable(card, *chosen.take);
}

// Not announced: after the pause the card is put on the table.
engine::Async<std::optional<Move>> GameVC::DiscardComputerCardWithoutTaking(GameType gameType) {
    if (match_.GetPlayers().top.cards.empty()) co_return std::nullopt;
    const int index = GetComputerCardIndexForDiscard(gameType, match_.GetPlayers().top.cards,
                                                     match_.GetMappedTableCards(), *random);
    co_await WaitFor(Delays::computerPickingCard);
    const Cards& hand = match_.GetPlayers().top.cards;
    if (index < 0 || index >= static_cast<int>(hand.size())) co_return std::nullopt;
    co_return PutCardOnTable(hand[static_cast<std::size_t>(index)], Position::top);
}

}  // namespace vorlin
