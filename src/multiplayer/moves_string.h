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
// ("p7Qx:K-S>8-H,6-C,;"). The entry "id:left;" is written by a device whose player left the
// online game. The empty text: no move.
//
// An entry is read strictly, as a forged or damaged one must not reach the match: exactly one
// ":" after a non-empty id, at most one ">", every code a card of a deck that reads back as
// itself (an unknown mark would read as a king), and after ">" at least one code, each followed
// by ",". An entry that does not read is no move.

// A deck string of the cards, with the variant's piece.
std::string DeckString(const Cards& deck, GameType variant);

// A deck that another device published, read whole.
struct PublishedDeck {
    Cards cards;
    std::optional<GameType> variant;  // none when the piece is missing
};
// The cards of a deck string in order and its variant; none, with the reason in error, unless it
// holds the 52 different cards of a deck (a damaged or forged deck is refused whole): every
// piece a card code that reads back as itself or one variant piece, and the text ends with ",".
std::optional<PublishedDeck> ReadDeckString(const std::string& text, std::string* error = nullptr);

// One entry of a moves string.
struct MoveEntry {
    std::string playerId;
    Card card;                        // unused when left
    std::optional<Cards> takenCards;  // absent for a move that took nothing
    // "id:left;": the player left the online game; no card was played.
    bool left = false;
};
// The entry of the move: the player id, the card and what it took, ending with ";". A take of
// nothing is written as a discard.
std::string MoveEntryText(const std::string& playerId, const Move& move);
// "id:left;", the entry of a player who left the game.
std::string LeftEntryText(const std::string& playerId);
// The last entry of a moves string; none when the text holds no readable last entry.
std::optional<MoveEntry> LastMoveEntry(const std::string& movesString);
// How many entries the moves string holds: the pieces that end with ";", readable or not (text
// after the last ";" is no entry).
std::size_t MoveEntryCount(const std::string& movesString);
// The entry at index (from 0); none when there is none or it does not read.
std::optional<MoveEntry> MoveEntryAt(const std::string& movesString, std::size_t index);
// The text of the entry at index, with its ";", as it was written; none when there is none.
std::optional<std::string> EntryTextAt(const std::string& movesString, std::size_t index);

}  // namespace vorlin
