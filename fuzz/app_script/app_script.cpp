// The scripts of vorlin-cli app: any text is read as steps or refused with the line at fault,
// before anything runs.
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "app_script_reader.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(fuzz::Text(data, size));
    try {
        const std::vector<vorlin::cli::Step> steps = vorlin::cli::ReadScript(in, "fuzz.txt");
        for (const vorlin::cli::Step& step : steps) {
            fuzz::Check(!step.command.empty() && !step.command.starts_with('#'),
                        "a step has a command");
            // What the runner reads again at the step is what the check let through.
            if (step.command == "ad-failure") (void)vorlin::cli::ParseAdFailure(step);
        }
    } catch (const vorlin::cli::ScriptError& error) {
        fuzz::Check(std::string(error.what()).starts_with("fuzz.txt:"), "a wrong line is named");
    }
    return 0;
}
