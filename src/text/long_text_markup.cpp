/*
 * Splits a text into lines, drops the line breaks before its first other character and wraps the
 * heading lines in bold and colour tags, passing the other lines on unchanged.
 */
#include "text/long_text_markup.h"

#include <algorithm>

#include "text/string_extension.h"

namespace vorlin {

namespace {

constexpr const char* kHeadingColour = "#FFE7A3";

// A line of capitals with at least one Latin letter and no markup of its own: "ČESTA PITANJA".
bool IsHeading(const std::string& line) {
    if (line.find('<') != std::string::npos) return false;
    const bool hasLetter =
        std::any_of(line.begin(), line.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
    // An empty line or "12" also equals its upper-case form, so hasLetter has to rule such lines
    // out.
    return hasLetter && StringExtension::UpperCase(line) == line;
}

}  // namespace

std::string LongTextMarkup(const std::string& text) {
    const std::size_t first = text.find_first_not_of('\n');
    if (first == std::string::npos) return {};
    std::string marked;
    std::size_t start = first;
    // start may equal the size: after a final line break, one last empty line is handled and the
    // break is kept.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        marked += IsHeading(line)
                      ? "<b><color=" + std::string(kHeadingColour) + ">" + line + "</color></b>"
                      : line;
        if (end == text.size()) break;
        marked += '\n';
        start = end + 1;
    }
    return marked;
}

}  // namespace vorlin
