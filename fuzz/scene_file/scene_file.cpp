// Scene files: a file that is not a scene is refused with a std::runtime_error naming it, as
// the loader promises, and one that loads lays out.
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "engine/ui/scene_loader.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto scene = engine::ParseScene("FuzzScene", fuzz::Text(data, size), "fuzz.json");
        fuzz::Check(scene != nullptr, "a scene that loads is there");
        scene->UpdateLayout();
        (void)scene->HitTest({400, 300});
    } catch (const std::runtime_error& error) {
        fuzz::Check(std::string(error.what()).starts_with("fuzz.json"),
                    "a refused scene names its file");
    }
    return 0;
}
