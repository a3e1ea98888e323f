/*
 * Judges an entry from the other device against the match without changing it. RefuseOpponentEntry
 * checks that it reads and whose it is, then RefuseOpponentMove looks in the hand and leaves the
 * rules to RefuseMove.
 */
#include "multiplayer/move_validation.h"

#include <algorithm>

#include "match/move_legality.h"

namespace vorlin {

std::optional<std::string> RefuseOpponentMove(const Match& match, const MoveEntry& move) {
    // Tested first, as a left entry sets no card to look for.
    if (move.left) return "not a move: the player left the game";
    const Cards& hand = match.GetPlayers().top.cards;
    if (std::none_of(hand.begin(), hand.end(),
                     [&](const Card& c) { return c.EqualTo(move.card); })) {
        return move.card.GetCardString() + " is not in the opponent's hand";
    }
    return RefuseMove(match, Position::top, move.card, move.takenCards);
}

std::optional<std::string> RefuseOpponentEntry(const Match& match, std::size_t index,
                                               const std::string& text,
                                               const std::optional<MoveEntry>& entry,
                                               const std::string& opponentId) {
    const std::string place = "the entry at " + std::to_string(index);
    if (!entry) return place + " does not read: " + text;
    // Comes after the test for a missing entry, which is dereferenced here.
    if (entry->playerId != opponentId) {
        return "the move at " + std::to_string(index) + " is not the opponent's";
    }
    return RefuseOpponentMove(match, *entry);
}

}  // namespace vorlin
