// vorlin-matchmaker: the online mode's matchmaking service, and its load run.
#include <nats/nats.h>
#include <signal.h>

#include <iostream>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "engine/platform/crash_report.h"
#include "load/load_run.h"
#include "service.h"

namespace {

constexpr int64_t kLibraryCloseMs = 2000;

int Run(const vorlin::matchmaker::CommandLine& command) {
    using namespace vorlin::matchmaker;
    if (std::holds_alternative<HelpRequest>(command)) {
        std::cout << UsageText();
        return 0;
    }
    if (const auto* load = std::get_if<LoadRunOptions>(&command)) return RunLoadRun(*load);
    // Blocked before any thread starts, so every thread leaves them to the service's wait.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    return RunService(std::get<ServiceOptions>(command), stops);
}

}  // namespace

int main(int argc, char** argv) {
    engine::ReportCrashes("vorlin-matchmaker");
    vorlin::matchmaker::CommandLine command;
    try {
        command =
            vorlin::matchmaker::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const vorlin::matchmaker::BadOptions& error) {
        std::cerr << "vorlin-matchmaker: " << error.what() << "\n"
                  << vorlin::matchmaker::UsageText();
        return 2;
    }
    const int code = Run(command);
    // The load run's server made the bucket with the library directly; its threads end first.
    nats_CloseAndWait(kLibraryCloseMs);
    return code;
}
