// Keys and values as they are found in the shared bucket, where any client may have written
// them: a key reads as a leaf's path or as none, a value as a leaf or as none, and whatever
// reads is written back exactly as it was found.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/nats/key_mapping.h"
#include "fuzz_check.h"

using engine::KeyMapping;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes = fuzz::Text(data, size);

    // Any name is encoded to a token of the key alphabet that reads back as the name.
    const std::string token = KeyMapping::EncodeName(bytes);
    fuzz::Check(token.find_first_not_of("-/_=ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                        "0123456789") == std::string::npos,
                "a token is of the key alphabet");
    if (!bytes.empty()) {
        fuzz::Check(KeyMapping::DecodeName(token) == bytes, "a name reads back from its token");
    }
    // A token that reads is the one encoding of its name.
    if (const std::optional<std::string> name = KeyMapping::DecodeName(bytes)) {
        fuzz::Check(KeyMapping::EncodeName(*name) == bytes, "one token per name");
    }
    // A key that reads as a leaf's path is that leaf's key.
    if (const std::optional<engine::NodePath> path = KeyMapping::PathOfLeafKey(bytes)) {
        fuzz::Check(KeyMapping::LeafKey(*path) == bytes, "a leaf's key reads back");
    }
    // A stored value that reads is a leaf that is stored again as the same leaf.
    if (const std::optional<engine::Json> leaf = KeyMapping::DecodeValue(bytes)) {
        const std::optional<engine::Json> again =
            KeyMapping::DecodeValue(KeyMapping::EncodeValue(*leaf));
        fuzz::Check(again && *again == *leaf, "a leaf reads back from its stored value");
    }
    return 0;
}
