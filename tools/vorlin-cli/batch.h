#pragma once

#include <iosfwd>
#include <string>

namespace vorlin::cli {

// Answers one request line with one answer line (without the line break).
std::string AnswerLine(const std::string& line);

// Reads requests from input until it ends, writing one answer per line to output.
int RunBatch(std::istream& input, std::ostream& output);

}  // namespace vorlin::cli
