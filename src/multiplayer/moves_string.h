#pragma once

#include <optional>
#include <string>

#include "model/card.h"
#include "model/move.h"
#include "rules/game_type.h"

namespace vorlin {

// The deck and the moves of an online single game as the two devices exchange them.
//
// Deck string: every card's code followed by ",", in deck order ("K-S,2-C,...,"); the dealer
// adds one more piece naming the game's variant ("variant=reverse,"), which a reader that knows
// only cards drops, as it drops every piece that gives no card. The empty text: no deck.
//
// Moves string: one entry per move, oldest first, each ending with ";": the mover's player id,
// ":", the played card's code, and for a take ">" and each taken card's code followed by ","
// ("p7Qx:K-S>8-H,6-C,;"). The empty text: no move.

// A deck string of the cards, with the variant's piece.
std::string DeckString(const Cards& deck, GameType variant);

// A deck that another device published, read whole.
struct PublishedDeck {
    Cards cards;
    std::optional<GameType> variant;  // none when the piece is missing
};
// The cards of a deck string in order and its variant; none, with the reason in error, unless it
// holds the 52 different cards of a deck (a damaged or forged deck is refused whole).
std::optional<PublishedDeck> ReadDeckString(const std::string& text, std::string* error = nullptr);
// The pieces that give a card, in order; the rest dropped: the reading of a deck string that
// checks nothing.
Cards ParseDeckPieces(const std::string& text);

// One entry of a moves string.
struct MoveEntry {
    std::string playerId;
    Card card;
    std::optional<Cards> takenCards;  // absent for a move that took nothing
};
// The entry of the move: the player id, the card and what it took, ending with ";".
std::string MoveEntryText(const std::string& playerId, const Move& move);
// The last entry of a moves string; none when the text holds no readable last entry.
std::optional<MoveEntry> LastMoveEntry(const std::string& movesString);
// How many entries the moves string holds.
std::size_t MoveEntryCount(const std::string& movesString);
// The entry at index (from 0); none when there is none or it does not read.
std::optional<MoveEntry> MoveEntryAt(const std::string& movesString, std::size_t index);

}  // namespace vorlin
