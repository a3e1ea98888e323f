#include "engine/db/tree_file.h"

#include <cstdlib>

#include "engine/db/tree_value.h"
#include "engine/prefs/atomic_file.h"

namespace engine {

namespace {
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
}  // namespace

ParsedTree ParseTree(std::string_view bytes) {
    Json parsed = Json::parse(bytes, nullptr, false);
    if (parsed.is_discarded()) return {Json(), "not a JSON document"};
    NormalizedValue normalized = NormalizeValue(parsed);
    if (!normalized.problem.empty()) return {Json(), normalized.problem};
    return {std::move(normalized.value), {}};
}

std::string SerializeTree(const Json& tree) {
    return (tree.is_null() ? Json::object() : tree).dump(2) + "\n";
}

TreeFileRead ReadTreeFile(const std::filesystem::path& file) {
    TreeFileRead result;
    FileRead read = ReadWholeFile(file);
    result.missing = read.missing;
    result.error = std::move(read.error);
    if (result.missing || !result.error.empty()) return result;
    ParsedTree parsed = ParseTree(read.bytes);
    result.tree = std::move(parsed.tree);
    result.error = std::move(parsed.error);
    return result;
}

std::filesystem::path DefaultDatabasePath() {
    if (std::string file = Environment("VORLIN_DB_FILE"); !file.empty()) return file;
    const std::filesystem::path dataHome = Environment("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (dataHome.is_absolute()) return dataHome / "vorlin" / "statistics.json";
    if (std::string home = Environment("HOME"); !home.empty()) {
        return std::filesystem::path(home) / ".local" / "share" / "vorlin" / "statistics.json";
    }
    return {};
}

}  // namespace engine
