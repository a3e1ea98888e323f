/*
 * Upper-cases UTF-8 text through ICU and wraps emphasized text in colour tags, which are added
 * afterwards and so keep their case.
 */
#include "text/string_extension.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace vorlin {

namespace {
constexpr const char* kEmphasisOpen = "<color=#FACE33>";
constexpr const char* kEmphasisClose = "</color>";
}  // namespace

std::string StringExtension::Emphasize(const std::string& str) {
    return kEmphasisOpen + UpperCase(str) + kEmphasisClose;
}

std::string StringExtension::Emphasize(int number) {
    return Emphasize(std::to_string(number));
}

std::string StringExtension::UpperCase(const std::string& str) {
    std::string result;
    // The root locale maps i to I, where a Turkish one would give İ.
    icu::UnicodeString::fromUTF8(str).toUpper(icu::Locale::getRoot()).toUTF8String(result);
    return result;
}

}  // namespace vorlin
