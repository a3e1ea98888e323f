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
// JSON integer in the 32-bit signed range, "text" a JSON string.
//
// Newer versions of the app may write more, and their file must survive this version: entries of
// kinds this version does not know and top-level members other than "version" and "entries" are
// kept as JSON and written back with every save, and the version written back is the file's own
// when it is newer than ours. A file of a newer version is read for what this version
// understands: an entry that is not a known kind of the known shape (an "int" out of range, say,
// as a newer version may have widened it) is kept as it was rather than failing the file, since
// only its writer knows what it means. In a file of this version such an entry is dropped: the
// others are read, and the store writes the file again without it. A version that is not an
// integer of at least 1, or a missing "entries" object in any version, makes the whole file
// unusable. Kept values are equal as JSON, not byte-identical: spacing, the order of members and
// the spelling of numbers follow this version's writer.
inline constexpr int prefsFormatVersion = 1;

// What a file holds beyond the entries this version reads, written back unchanged.
struct PrefsPreserved {
    int version = prefsFormatVersion;            // written back; never below ours
    std::map<std::string, std::string> entries;  // key -> the entry as JSON text
    std::map<std::string, std::string> members;  // top-level name -> the member as JSON text
};

struct ParsedPrefs {
    PrefsEntries entries;
    PrefsPreserved preserved;
    // One line per dropped entry, naming its key and what is wrong, never its value (it may be
    // a secret).
    std::vector<std::string> dropped;
    std::string error;  // set when the file is unusable
};

ParsedPrefs ParsePrefs(std::string_view text);
std::string SerializePrefs(const PrefsEntries& entries, const PrefsPreserved& preserved = {});

}  // namespace engine
