// Deck strings as the dealer's device publishes them: a deck read whole is written back as the
// same deck.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "multiplayer/moves_string.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    std::string error;
    const std::optional<vorlin::PublishedDeck> deck = vorlin::ReadDeckString(text, &error);
    fuzz::Check(deck.has_value() == error.empty(), "a refused deck says why");
    if (!deck) return 0;
    fuzz::Check(deck->cards.size() == 52, "a deck read whole has 52 cards");
    const vorlin::GameType variant = deck->variant.value_or(vorlin::GameType::regular);
    const std::string written = vorlin::DeckString(deck->cards, variant);
    const std::optional<vorlin::PublishedDeck> again = vorlin::ReadDeckString(written);
    fuzz::Check(again && again->cards == deck->cards && again->variant == variant,
                "a deck reads back from its deck string");
    return 0;
}
