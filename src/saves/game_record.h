#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "match/match.h"

namespace vorlin {

// What makes a game against the computer, and nothing that follows from it by the rules: the
// variant, the names, who led the first single game, and every single game's deck as shuffled
// with the moves played on it, the current one last. The hands, the table, the taken cards, the
// points and the notches are what replaying it gives.
struct GameRecord {
    GameType variant = GameType::regular;
    std::string userName;      // the bottom seat's
    std::string opponentName;  // the top seat's
    Position firstLeader = Position::bottom;
    std::vector<PlayedDeck> singleGames;
    // The user's hand is in its sorted order: the flow sorts it after a dealing when the user
    // wants it sorted, and only the last dealing's cards are still in the hand.
    bool userHandSorted = false;

    friend bool operator==(const GameRecord&, const GameRecord&) = default;
};

// Past the tenth deck only a tie keeps a game going (each deck adds at least 22 points between
// the two scores, so after ten one of them is past 101): a hundred single games are more than
// any game plays, and bound the work a save may ask for.
inline constexpr std::size_t kMostSingleGames = 100;
// The names are the translated "me" and one of the opponents' names: short texts.
inline constexpr std::size_t kLongestName = 64;

// The record the match holds; none when it does not hold one whole (a match read from a save of
// the first version, or one set up by hand).
std::optional<GameRecord> RecordOf(const Match& match);

}  // namespace vorlin
