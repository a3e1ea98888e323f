// The embedded database's file as it is found on the device: it reads as a tree or is refused
// with a reason, and a tree that reads is written so that it reads back as the same tree.
#include <cstddef>
#include <cstdint>

#include "engine/db/tree_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::ParsedTree parsed = engine::ParseTree(fuzz::Text(data, size));
    if (!parsed.error.empty()) return 0;
    const std::string written = engine::SerializeTree(parsed.tree);
    const engine::ParsedTree again = engine::ParseTree(written);
    fuzz::Check(again.error.empty(), "a written tree reads");
    fuzz::Check(again.tree == parsed.tree, "a written tree reads back as the same tree");
    return 0;
}
