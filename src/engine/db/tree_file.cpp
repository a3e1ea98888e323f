#include "engine/db/tree_file.h"

#include <cstdlib>

#include "engine/db/tree_value.h"
#include "engine/platform/user_files.h"
#include "engine/prefs/atomic_file.h"

namespace engine {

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
    return UserFile(UserFolder::data, "VORLIN_DB_FILE", "statistics.json");
}

}  // namespace engine
