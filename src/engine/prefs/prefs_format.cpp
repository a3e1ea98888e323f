#include "engine/prefs/prefs_format.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/platform/bounded_json.h"

namespace engine {

namespace {
using nlohmann::json;

std::optional<int> AsInt(const json& value) {
    constexpr auto lowest = std::numeric_limits<int>::min();
    constexpr auto highest = std::numeric_limits<int>::max();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(highest)) return std::nullopt;
        return static_cast<int>(number);
    }
    if (!value.is_number_integer()) return std::nullopt;
    const auto number = value.get<std::int64_t>();
    if (number < lowest || number > highest) return std::nullopt;
    return static_cast<int>(number);
}

struct EntryRead {
    std::optional<PrefsValue> value;  // set when this version reads the entry
    std::string error;                // set when the entry breaks this version's rules
};

// Neither is set for an entry of a kind this version does not know.
EntryRead ReadEntry(const std::string& key, const json& entry) {
    if (!entry.is_object() || entry.size() != 1) {
        return {{}, "entry \"" + key + "\" is not an object with one member"};
    }
    const std::string& kind = entry.begin().key();
    const json& value = entry.begin().value();
    if (kind == "int") {
        if (const std::optional<int> number = AsInt(value)) return {*number, {}};
        return {{}, "entry \"" + key + "\" holds no 32-bit integer"};
    }
    if (kind == "text") {
        if (value.is_string()) return {value.get<std::string>(), {}};
        return {{}, "entry \"" + key + "\" holds no text"};
    }
    return {};
}

std::string ParseDocument(const json& document, ParsedPrefs& result) {
    if (!document.is_object()) return "the top level is not an object";
    const auto version = document.find("version");
    const std::optional<int> number = version == document.end() ? std::nullopt : AsInt(*version);
    if (!number) return "no version number";
    if (*number < prefsFormatVersion) return "unsupported version " + std::to_string(*number);
    // What a newer version wrote may follow rules this version does not know.
    const bool newer = *number > prefsFormatVersion;
    const auto entries = document.find("entries");
    if (entries == document.end() || !entries->is_object()) return "no entries object";
    for (const auto& [key, entry] : entries->items()) {
        EntryRead read = ReadEntry(key, entry);
        if (read.value) {
            result.entries.emplace(key, std::move(*read.value));
        } else if (read.error.empty() || newer) {
            result.preserved.entries.emplace(key, entry.dump());
        } else {
            // One damaged entry costs only itself: the language or the player's id should not
            // go back to defaults because a statistic was edited by hand.
            result.dropped.push_back(std::move(read.error));
        }
    }
    for (const auto& [name, member] : document.items()) {
        if (name != "version" && name != "entries") {
            result.preserved.members.emplace(name, member.dump());
        }
    }
    result.preserved.version = *number;
    return {};
}

// Adds a kept value under name; text came from dumping a parsed value, so it parses again.
void AddKept(json& target, const std::string& name, const std::string& text) {
    json value = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!value.is_discarded()) target[name] = std::move(value);
}
}  // namespace

ParsedPrefs ParsePrefs(std::string_view text) {
    ParsedPrefs result;
    const BoundedJson document = ParseBoundedJson(text);
    if (!document.error.empty()) {
        result.error = document.error;
        return result;
    }
    result.error = ParseDocument(document.value, result);
    if (!result.error.empty()) {
        result.entries.clear();
        result.preserved = {};
        result.dropped.clear();
    }
    return result;
}

std::string SerializePrefs(const PrefsEntries& entries, const PrefsPreserved& preserved) {
    json document = json::object();
    for (const auto& [name, text] : preserved.members) AddKept(document, name, text);
    json stored = json::object();
    for (const auto& [key, text] : preserved.entries) AddKept(stored, key, text);
    // A value set by this version replaces a kept entry of the same key.
    for (const auto& [key, value] : entries) {
        if (const int* number = std::get_if<int>(&value)) {
            stored[key] = {{"int", *number}};
        } else {
            stored[key] = {{"text", std::get<std::string>(value)}};
        }
    }
    document["version"] = std::max(preserved.version, prefsFormatVersion);
    document["entries"] = std::move(stored);
    // Texts that are not valid UTF-8 are written with replacement characters rather than
    // failing the write; the value in memory stays exact.
    return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace engine
