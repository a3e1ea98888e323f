#pragma once

namespace vorlin {

// Why an online game ended, as its seat saw it.
enum class OnlineEnding {
    opponentLeft,  // the other device's "left" entry
    opponentLost,  // no deck or no move in time
    badDeck,       // a deck that is no whole deck, or one replaced in the middle of a single game
    illegalMove,   // an entry that does not read, is not the opponent's, or breaks the rules
    moveNotSent,   // the user's move could not be appended
};

}  // namespace vorlin
