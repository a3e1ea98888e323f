#include "engine/prefs/prefs_format.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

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

// Reads one entry into result; returns an error text when the entry is malformed.
std::string ParseEntry(const std::string& key, const json& entry, ParsedPrefs& result) {
    if (!entry.is_object() || entry.size() != 1) {
        return "entry \"" + key + "\" is not an object with one member";
    }
    const std::string& kind = entry.begin().key();
    const json& value = entry.begin().value();
    if (kind == "int") {
        const std::optional<int> number = AsInt(value);
        if (!number) return "entry \"" + key + "\" holds no 32-bit integer";
        result.entries.emplace(key, *number);
    } else if (kind == "text") {
        if (!value.is_string()) return "entry \"" + key + "\" holds no text";
        result.entries.emplace(key, value.get<std::string>());
    } else {
        result.skippedKeys.push_back(key);
    }
    return {};
}

std::string ParseDocument(const json& document, ParsedPrefs& result) {
    if (!document.is_object()) return "the top level is not an object";
    const auto version = document.find("version");
    if (version == document.end() || !AsInt(*version)) return "no version number";
    if (*AsInt(*version) != prefsFormatVersion) {
        return "unsupported version " + std::to_string(*AsInt(*version));
    }
    const auto entries = document.find("entries");
    if (entries == document.end() || !entries->is_object()) return "no entries object";
    for (const auto& [key, entry] : entries->items()) {
        std::string error = ParseEntry(key, entry, result);
        if (!error.empty()) return error;
    }
    return {};
}
}  // namespace

ParsedPrefs ParsePrefs(std::string_view text) {
    ParsedPrefs result;
    const json document = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        result.error = "not valid JSON";
        return result;
    }
    result.error = ParseDocument(document, result);
    if (!result.error.empty()) {
        result.entries.clear();
        result.skippedKeys.clear();
    }
    return result;
}

std::string SerializePrefs(const PrefsEntries& entries) {
    json stored = json::object();
    for (const auto& [key, value] : entries) {
        if (const int* number = std::get_if<int>(&value)) {
            stored[key] = {{"int", *number}};
        } else {
            stored[key] = {{"text", std::get<std::string>(value)}};
        }
    }
    const json document = {{"version", prefsFormatVersion}, {"entries", std::move(stored)}};
    // Texts that are not valid UTF-8 are written with replacement characters rather than
    // failing the write; the value in memory stays exact.
    return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace engine
