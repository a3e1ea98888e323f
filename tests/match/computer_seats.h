#pragma once

// A match run through its operations alone, in the order the game screen applies them, with
// both seats played as the computer chooses.
#include <optional>

#include "ai/computer_discard.h"
#include "ai/computer_move.h"
#include "ai/move_as_computer.h"
#include "match/match.h"
#include "rules/deck.h"
#include "rules/random_source.h"

namespace vorlin::test {

// The shuffle, the table cards and the first dealing of the next single game; its first player
// is on move.
inline Dealing StartDeck(Match& match, int gamesPlayedCount, RandomEngine& random) {
    match.StartSingleGame(gamesPlayedCount);
    match.UseDeck(GetNewDeck(random));
    match.DealTableCards();
    const Dealing dealing = match.DealPlayerCards(true);
    match.SetPlayerOnMove(dealing.first);
    return dealing;
}

// The computer's own turn: its best take, else its discard.
inline std::optional<PlayedCard> PlayTopSeat(Match& match, RandomEngine& random) {
    const Cards& hand = match.GetPlayers().top.cards;
    const Cards table = match.GetMappedTableCards();
    const std::optional<ComputerMoveOption> best =
        table.empty() ? std::nullopt
                      : GetBestComputerMoveForTaking(hand, table, match.GetVariant());
    if (!best || best->cards.empty()) {
        const auto index = static_cast<std::size_t>(
            GetComputerCardIndexForDiscard(match.GetVariant(), hand, table, random));
        if (index >= hand.size()) return std::nullopt;
        return match.Discard(Position::top, hand[index]);
    }
    match.SelectTableCards(best->cards);
    return match.Take(best->computerCard, best->cards);
}

// The user's turn as a bot plays it: touches on the table cards, then the hand card, judged by
// the variant's rule. Nothing when the judged play is refused.
inline std::optional<PlayedCard> PlayBottomSeat(Match& match, RandomEngine& random) {
    const Cards table = match.GetMappedTableCards();
    const TouchedMove touches =
        ChooseMoveAsTheComputer(match.GetPlayers().bottom.cards, table, match.GetVariant(), random);
    for (std::size_t position : touches.tablePositions) {
        match.ToggleTableCardSelection(table.at(position));
    }
    const Card card = match.GetPlayers().bottom.cards.at(touches.handPosition);
    const UserPlay play = match.JudgeUserCard(card);
    switch (play.kind) {
        case UserPlay::Kind::discard:
            return match.Discard(Position::bottom, card);
        case UserPlay::Kind::take:
            return match.Take(card, play.Take());
        case UserPlay::Kind::refused:
            break;
    }
    return std::nullopt;
}

// The seat on move plays; nothing when it cannot.
inline std::optional<PlayedCard> PlayOnMove(Match& match, RandomEngine& random) {
    if (!match.GetPlayerOnMoveTurn()) return std::nullopt;
    return *match.GetPlayerOnMoveTurn() == Position::top ? PlayTopSeat(match, random)
                                                         : PlayBottomSeat(match, random);
}

// After a recorded move: the turn passes on, or after the twelfth move of a dealing the next
// dealing starts with its first player on move. False once the deck is played out.
inline bool PassTheTurn(Match& match) {
    if (!match.AreHandCardsUsed()) {
        match.SetPlayerOnMove(match.NextPlayerOnTurn());
        return true;
    }
    if (match.GetDeck().empty()) return false;
    match.SetPlayerOnMove(match.DealPlayerCards(false).first);
    return true;
}

}  // namespace vorlin::test
