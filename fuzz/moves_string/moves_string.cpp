// Moves strings as the other device writes them into the shared game: every entry that reads is
// written back exactly as it stood, and every other text reads as no move.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz_check.h"
#include "multiplayer/moves_string.h"

namespace {

void CheckEntry(const std::string& moves, std::size_t index) {
    const std::optional<vorlin::MoveEntry> entry = vorlin::MoveEntryAt(moves, index);
    const std::optional<std::string> text = vorlin::EntryTextAt(moves, index);
    fuzz::Check(text.has_value(), "every counted entry has a text");
    if (!entry) return;
    const std::string written =
        entry->left
            ? vorlin::LeftEntryText(entry->playerId)
            : vorlin::MoveEntryText(entry->playerId, vorlin::Move(vorlin::Position::top,
                                                                  entry->card, entry->takenCards));
    fuzz::Check(written == *text, "an entry that reads is written back as it stood");
    const std::optional<vorlin::MoveEntry> again = vorlin::LastMoveEntry(written);
    fuzz::Check(again && again->playerId == entry->playerId && again->left == entry->left,
                "a written entry reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string moves = fuzz::Text(data, size);
    const std::size_t count = vorlin::MoveEntryCount(moves);
    fuzz::Check(!vorlin::EntryTextAt(moves, count), "no entry after the last");
    // Each look-up reads the whole string: the first entries and the last one keep a long input
    // from costing quadratic time (a deck has 52 cards, so no more moves).
    for (std::size_t index = 0; index < std::min<std::size_t>(count, 64); ++index) {
        CheckEntry(moves, index);
    }
    if (count > 64) CheckEntry(moves, count - 1);
    const std::optional<vorlin::MoveEntry> last = vorlin::LastMoveEntry(moves);
    fuzz::Check(!last || count > 0, "a last entry needs an entry");
    return 0;
}
