#pragma once

#include <string>

namespace vorlin {

// Text markup for the rich-text labels, and case mapping of UTF-8 texts.
struct StringExtension {
    // The text upper-cased and in the highlight colour.
    static std::string Emphasize(const std::string& str);
    static std::string Emphasize(int number);
    // Full Unicode upper-casing (č -> Č, ß -> SS), independent of the device's locale.
    static std::string UpperCase(const std::string& str);
};

}  // namespace vorlin
