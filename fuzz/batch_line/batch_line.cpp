// vorlin-cli batch as a tester drives it: every line, whatever it holds, is answered with one
// line of JSON (an answer or an error) and the next line is served.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "batch.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string answer = vorlin::cli::AnswerLine(fuzz::Text(data, size));
    fuzz::Check(answer.find('\n') == std::string::npos, "an answer is one line");
    const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
    fuzz::Check(!parsed.is_discarded() && parsed.is_object(), "an answer is a JSON object");
    return 0;
}
