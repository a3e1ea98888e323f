/*
 * Writes and reads the texts that two devices exchange: a deck string and a moves string. Reading
 * rests on Split, which keeps empty pieces so that a stray separator stays visible to the checks.
 * Entries cuts a moves string into entries, and ReadEntry alone decides whether one reads. No
 * state is kept: each call splits the text anew.
 */
#include "multiplayer/moves_string.h"

#include <array>
#include <string_view>
#include <vector>

namespace vorlin {

namespace {
constexpr std::string_view kVariantPiece = "variant=";
constexpr std::string_view kLeft = "left";

// The pieces between the separators, empty ones included: "a,,b" gives "a", "", "b".
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (;;) {
        const std::size_t at = text.find(separator);
        // At the last piece the position is npos, so substr takes the rest. The result therefore
        // has at least one piece, even for an empty text.
        pieces.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) return pieces;
        text.remove_prefix(at + 1);
    }
}

// Codes each followed by ",", at least one: "8-H,6-C,".
std::optional<Cards> ReadTakenCards(std::string_view text) {
    // The final "," is required, then cut off, as the split would otherwise add an empty piece
    // after the last code.
    if (text.empty() || text.back() != ',') return std::nullopt;
    text.remove_suffix(1);
    Cards cards;
    for (const std::string& piece : Split(text, ',')) {
        const std::optional<Card> card = Card::FromExactCode(piece);
        if (!card) return std::nullopt;
        cards.push_back(*card);
    }
    return cards;
}

std::optional<MoveEntry> ReadEntry(const std::string& entry) {
    const std::vector<std::string> fields = Split(entry, ':');
    if (fields.size() != 2) return std::nullopt;
    MoveEntry move;
    move.playerId = fields[0];
    // "," and ">" are marks of the move format, so an id holding one is refused; the split has
    // already ruled out ":".
    if (move.playerId.empty() || move.playerId.find_first_of(",>") != std::string::npos) {
        return std::nullopt;
    }
    const std::string& played = fields[1];
    if (played == kLeft) {
        move.left = true;
        return move;
    }
    const std::vector<std::string> parts = Split(played, '>');
    if (parts.size() > 2) return std::nullopt;
    const std::optional<Card> card = Card::FromExactCode(parts[0]);
    if (!card) return std::nullopt;
    move.card = *card;
    // Without ">" takenCards stays absent. "K-S>" gives an empty second part, which ReadTakenCards
    // refuses.
    if (parts.size() == 2) {
        move.takenCards = ReadTakenCards(parts[1]);
        if (!move.takenCards) return std::nullopt;
    }
    return move;
}

// The entries of a moves string: the pieces that end with ";".
std::vector<std::string> Entries(const std::string& movesString) {
    std::vector<std::string> pieces = Split(movesString, ';');
    // Safe on an empty text too, where Split gives one piece. "a;b" keeps only "a".
    pieces.pop_back();  // what follows the last ";": empty in a whole moves string
    return pieces;
}

// A card's own slot among the 52 flags: value 3 and suit 2 give 3 * 4 + 2 = 14. The card must have
// a suit, and the slot stays below 52 for values up to 12 with suits up to 3.
std::size_t DeckIndex(const Card& card) {
    return static_cast<std::size_t>(static_cast<int>(card.value) * 4 +
                                    static_cast<int>(*card.suit));
}
}  // namespace

std::string DeckString(const Cards& deck, GameType variant) {
    std::string text;
    for (const Card& card : deck) text += card.GetCardString() + ",";
    text += std::string(kVariantPiece) + std::string(ToString(variant)) + ",";
    return text;
}

std::optional<PublishedDeck> ReadDeckString(const std::string& text, std::string* error) {
    const auto refuse = [error](std::string reason) -> std::optional<PublishedDeck> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    if (text.empty()) return refuse("no deck");
    if (text.back() != ',') return refuse("the deck does not end with \",\"");
    PublishedDeck deck;
    std::array<bool, 52> seen{};
    for (const std::string& piece : Split(std::string_view(text).substr(0, text.size() - 1), ',')) {
        if (piece.starts_with(kVariantPiece)) {
            // The variant may stand anywhere among the cards, but a second one is refused even
            // when it agrees.
            if (deck.variant) return refuse("the variant is named twice");
            deck.variant = ParseGameType(std::string_view(piece).substr(kVariantPiece.size()));
            if (!deck.variant) return refuse("an unknown variant: " + piece);
            continue;
        }
        const std::optional<Card> card = Card::FromExactCode(piece);
        if (!card) return refuse("not a card: \"" + piece + "\"");
        if (seen[DeckIndex(*card)]) return refuse(piece + " twice");
        seen[DeckIndex(*card)] = true;
        deck.cards.push_back(*card);
    }
    // Repeats were refused above, so a count of 52 means 52 different cards.
    if (deck.cards.size() != seen.size()) {
        return refuse(std::to_string(deck.cards.size()) + " cards instead of 52");
    }
    if (error) error->clear();
    return deck;
}

std::string MoveEntryText(const std::string& playerId, const Move& move) {
    std::string text = playerId + ":" + move.card.GetCardString();
    // An empty take gets no ">", because ReadEntry would refuse an entry with nothing after it.
    if (move.takenCards && !move.takenCards->empty()) {
        text += ">";
        for (const Card& card : *move.takenCards) text += card.GetCardString() + ",";
    }
    return text + ";";
}

std::string LeftEntryText(const std::string& playerId) {
    return playerId + ":" + std::string(kLeft) + ";";
}

std::optional<MoveEntry> LastMoveEntry(const std::string& movesString) {
    const std::vector<std::string> entries = Entries(movesString);
    if (entries.empty()) return std::nullopt;
    // An unreadable last entry gives none; the search does not go back to an earlier one.
    return ReadEntry(entries.back());
}

std::size_t MoveEntryCount(const std::string& movesString) {
    return Entries(movesString).size();
}

std::optional<std::string> EntryTextAt(const std::string& movesString, std::size_t index) {
    const std::vector<std::string> entries = Entries(movesString);
    if (index >= entries.size()) return std::nullopt;
    // Split took the ";" away. With it back, the text can be compared with what MoveEntryText
    // wrote.
    return entries[index] + ";";
}

std::optional<MoveEntry> MoveEntryAt(const std::string& movesString, std::size_t index) {
    const std::vector<std::string> entries = Entries(movesString);
    // None here can also mean an entry that does not read; EntryTextAt tells the two apart.
    if (index >= entries.size()) return std::nullopt;
    return ReadEntry(entries[index]);
}

}  // namespace vorlin
