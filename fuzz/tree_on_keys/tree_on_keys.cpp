// A subtree as the shared bucket holds it, written by any client: the input is lines of
// "KEY VALUE", the leaves of the bucket. The subtree read from them is a tree the database may
// hold, and its own leaves read back as the same subtree.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "engine/db/tree_value.h"
#include "engine/nats/tree_on_keys.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(fuzz::Text(data, size));
    engine::StoredLeaves leaves;
    for (std::string line; std::getline(in, line);) {
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos) continue;
        leaves[line.substr(0, blank)] = line.substr(blank + 1);
    }
    // Read at the root and at a node below it, as listeners read their subtrees.
    for (const engine::NodePath& at : {engine::NodePath{}, engine::NodePath{"games"}}) {
        const engine::Json value = engine::ValueFromLeaves(at, leaves);
        const engine::NormalizedValue normalized = engine::NormalizeValue(value);
        fuzz::Check(normalized.problem.empty() && normalized.value == value,
                    "what reads is a tree the database holds");
        fuzz::Check(engine::ValueFromLeaves(at, engine::LeavesOf(at, value)) == value,
                    "a subtree reads back from its own leaves");
    }
    return 0;
}
