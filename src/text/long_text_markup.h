#pragma once

#include <string>

namespace vorlin {

// The rules and the questions are written as plain text with their headings in capitals and
// blank lines before them. In a scrolled popup the leading blank lines would push the first
// heading down and the headings would read as body text: the popup shows the text from its
// first line, with every heading line bold and in the heading colour.
std::string LongTextMarkup(const std::string& text);

}  // namespace vorlin
