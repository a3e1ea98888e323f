// The preferences file as it is found on the device, damaged or written by a newer version: it
// reads (less the entries it drops) or is refused with a reason, and what reads is written so
// that it reads again to the same file.
#include <cstddef>
#include <cstdint>

#include "engine/prefs/prefs_format.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::ParsedPrefs parsed = engine::ParsePrefs(fuzz::Text(data, size));
    if (!parsed.error.empty()) {
        fuzz::Check(
            parsed.entries.empty() && parsed.preserved.entries.empty() && parsed.dropped.empty(),
            "a refused file gives no entries");
        return 0;
    }
    const std::string written = engine::SerializePrefs(parsed.entries, parsed.preserved);
    const engine::ParsedPrefs again = engine::ParsePrefs(written);
    fuzz::Check(again.error.empty(), "a written file reads");
    fuzz::Check(again.dropped.empty(), "what was dropped is not written back");
    fuzz::Check(again.entries.size() == parsed.entries.size(), "every entry is written back");
    fuzz::Check(again.preserved.entries == parsed.preserved.entries &&
                    again.preserved.members == parsed.preserved.members,
                "what a newer version wrote is kept");
    fuzz::Check(engine::SerializePrefs(again.entries, again.preserved) == written,
                "the written file is a fixed point");
    return 0;
}
