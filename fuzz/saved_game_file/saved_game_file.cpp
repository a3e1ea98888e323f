// The saved game's file as it is found on the device, cut off by a crash or damaged: it reads
// as a whole game or is refused with a reason, and a game that reads is written so that it
// reads again as the same game.
#include <cstddef>
#include <cstdint>

#include "engine/platform/bounded_json.h"
#include "fuzz_check.h"
#include "saves/saved_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::BoundedJson json = engine::ParseBoundedJson(fuzz::Text(data, size));
    if (!json.error.empty()) return 0;
    const vorlin::SavedGameReading reading = vorlin::SavedGameFromJson(json.value);
    if (!reading.saved) {
        fuzz::Check(!reading.error.empty(), "a refused save says why");
        return 0;
    }
    const std::string written = vorlin::SavedGameToJson(*reading.saved).dump();
    const engine::BoundedJson again = engine::ParseBoundedJson(written);
    fuzz::Check(again.error.empty(), "a written save is JSON");
    const vorlin::SavedGameReading reread = vorlin::SavedGameFromJson(again.value);
    fuzz::Check(reread.saved && *reread.saved == *reading.saved, "a written save reads back");
    return 0;
}
