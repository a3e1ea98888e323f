#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using PrefsValue = std::variant<int, std::string>;
using PrefsEntries = std::map<std::string, PrefsValue>;

// The store file is one JSON object:
//
//   {"version": 1,
//    "entries": {"VORLIN.gamesPlayed": {"int": 3}, "VORLIN.language": {"text": "english"}}}
//
// Each entry is an object with exactly one member, named after the entry's kind: "int" holds a
// JSON integer in the 32-bit signed range, "text" a JSON string. Kinds this version does not know
// are skipped, so a file from a newer version still loads; any other deviation makes the whole
// file unusable. Members other than "version" and "entries" at the top are ignored.
inline constexpr int prefsFormatVersion = 1;

struct ParsedPrefs {
    PrefsEntries entries;
    std::vector<std::string> skippedKeys;  // entries of a kind this version does not know
    std::string error;                     // set when the file is unusable
};

ParsedPrefs ParsePrefs(std::string_view text);
std::string SerializePrefs(const PrefsEntries& entries);

}  // namespace engine
