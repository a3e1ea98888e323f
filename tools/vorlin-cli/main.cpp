/*
 * Starts vorlin-cli: the first argument picks a subcommand, whose return value becomes the exit
 * code. One table feeds both the lookup in main and the usage text, so a new command needs its row
 * there and nothing else in main.
 */
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "batch.h"
#include "commands.h"
#include "engine/platform/crash_report.h"
#include "engine/prefs/prefs_store.h"

namespace {

struct Command {
    const char* name;
    int (*run)(int argc, char** argv);
    const char* help;
};

const Command kCommands[] = {
    {"batch", vorlin::cli::RunBatchCommand,
     "answers rule questions: one JSON object per line in, one answer per line out"},
    {"selfplay", vorlin::cli::RunSelfPlayCommand,
     "--games N --seed S --variant regular|reverse [--top LEVEL] [--bottom LEVEL]: plays whole "
     "games headless and checks them; LEVEL normal, strong or gentle"},
    {"db", vorlin::cli::RunDbDumpCommand,
     "dump [PATH]: prints the embedded statistics tree as JSON"},
    {"app", vorlin::cli::RunAppCommand,
     "--script FILE: runs the whole app headless from the home screen and prints what it shows"},
    {"server", vorlin::cli::RunServerCommand,
     "[--cluster 3] [--dir DIR]: runs the online database's server here until Ctrl-C"},
};

int Usage() {
    std::cerr << "usage: vorlin-cli COMMAND [ARGS]\n";
    for (const Command& command : kCommands) {
        std::cerr << "  " << command.name << "  " << command.help << "\n";
    }
    // The same code that the db and selfplay commands return for wrong arguments.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Called before the lookup so that it covers every command.
    engine::ReportCrashes("vorlin-cli");
    if (argc < 2) return Usage();
    for (const Command& command : kCommands) {
        // Drops the program's and the command's names: "vorlin-cli db dump FILE" has argc 4, so
        // the command gets 2 arguments and its argv[0] is "dump".
        if (std::strcmp(argv[1], command.name) == 0) return command.run(argc - 2, argv + 2);
    }
    return Usage();
}
