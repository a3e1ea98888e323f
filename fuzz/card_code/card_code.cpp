// Card codes as other devices and files send them ("K-S", "10-H"): any text reads as a card or
// as none, and a card of a deck reads back from its own code.
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "model/card.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    const std::optional<vorlin::Card> card = vorlin::Card::GetCardFromString(text);
    if (!card) return 0;
    const std::string code = card->GetCardString();
    const std::optional<vorlin::Card> again = vorlin::Card::GetCardFromString(code);
    fuzz::Check(again && again->EqualTo(*card), "a card reads back from its code");
    fuzz::Check(again->GetCardString() == code, "a card's code is stable");
    // Only a card of a deck has a picture.
    fuzz::Check(vorlin::Card::GetCardSpritePath(*card).has_value() == card->suit.has_value(),
                "a card with a suit has a picture");
    return 0;
}
