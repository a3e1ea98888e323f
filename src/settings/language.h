/*
 * Names the supported languages and converts between them and their lowercase text names.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vorlin {

enum class Language : std::int32_t { serbian, english };

// Must spell the names as ParseLanguage does, or a written name would not parse back.
constexpr std::string_view ToString(Language language) {
    switch (language) {
        case Language::serbian:
            return "serbian";
        case Language::english:
            return "english";
    }
    return {};
}

// Case-sensitive parse of a member name.
constexpr std::optional<Language> ParseLanguage(std::string_view name) {
    if (name == "serbian") return Language::serbian;
    if (name == "english") return Language::english;
    return std::nullopt;
}

}  // namespace vorlin
