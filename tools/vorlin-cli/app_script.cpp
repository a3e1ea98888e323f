// vorlin-cli app --script FILE: the whole app headless from the home screen on the virtual
// clock, driven by a small script of touches and waits, then what it shows and what it recorded.
// The script only touches, waits and reads: every rule runs in the game's own code. This file
// sets a run up and takes it down; the steps are in app_steps.cpp.
#include <chrono>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app_options.h"
#include "app_printout.h"
#include "app_script_reader.h"
#include "app_session.h"
#include "app_steps.h"
#include "commands.h"
#include "database_choice.h"
#include "engine/db/database.h"
#include "engine/db/embedded_tree_database.h"
#include "engine/platform/log.h"
#include "engine/platform/stored_file.h"
#include "named_input.h"
#include "rules/random_source.h"
#include "settings/app_settings.h"
#include "shell/app_services.h"
#include "stats/fb_database_manager.h"

namespace vorlin::cli {

namespace {

// Runs the steps; a failing one is reported with its line. Answers the exit code.
int RunSteps(const std::vector<Step>& steps, const std::string& name, AppSession& app) {
    for (const Step& step : steps) {
        try {
            RunStep(app, step);
        } catch (const std::exception& error) {
            std::cerr << name << ":" << step.line << ": " << step.command << ": " << error.what()
                      << "\n";
            return 1;
        }
    }
    return 0;
}

// On the online database of the settings file, as the app plays on it; the shared tree is not
// printed.
int RunOnline(const AppOptions& options, const std::vector<Step>& steps) {
    AppServices services{AppSettings::FromFile(options.onlineSettings)};
    const AppSettings& settings = services.settings;
    if (!settings.onlineDatabase) {
        std::cerr << "app: " << options.onlineSettings.string() << " names no online database\n";
        return 2;
    }
    const std::shared_ptr<engine::NatsTreeDatabase> backend =
        app::ConnectTheOnlineDatabase(settings, services.mpPrefs, services.gameDatabaseOpener);
    services.database = backend;
    // What the app logs goes to standard error: the lines of the online game show how it went.
    engine::Log::SetSink(
        [](engine::LogLevel, std::string_view line) { std::cerr << (std::string(line) + "\n"); });
    int exitCode = 0;
    {
        AppSession app(services, options.pace, [backend] { return backend->ConnectedServer(); });
        exitCode = RunSteps(steps, InputLabel(options.script), app);
        PrintScreen(app, std::cout);
    }
    services.fbDatabaseManager.reference.reset();
    services.database.reset();
    engine::Database::CloseWithin(backend, std::chrono::seconds(3));
    engine::Log::SetSink({});
    return exitCode;
}

// On the embedded tree: the statistics go to the file asked for, or stay in memory, never to
// the user's own; the tree is printed at the end.
int RunOffline(const AppOptions& options, const std::vector<Step>& steps) {
    const auto backend = std::make_shared<engine::EmbeddedTreeDatabase>(options.database);
    int exitCode = 0;
    {
        AppServices services(AppSettings::FromFile(AppSettings::SettingsPath()), {}, backend);
        AppSession app(services);
        exitCode = RunSteps(steps, InputLabel(options.script), app);
        PrintScreen(app, std::cout);
        PrintStatistics(engine::Database(backend), options.database, std::cout);
    }
    engine::Log::SetSink({});
    return exitCode;
}

// The script's steps, or the exit code of a script that cannot be run.
struct ScriptRead {
    std::vector<Step> steps;
    std::optional<int> failure;
};

ScriptRead ReadScriptNamed(const std::string& script) {
    const engine::FileRead read = ReadNamedInput(script);
    if (read.missing || !read.error.empty()) {
        std::cerr << "app: cannot read " << InputLabel(script)
                  << (read.error.empty() ? "" : " (" + read.error + ")") << "\n";
        return {{}, 2};
    }
    try {
        std::istringstream file(read.bytes);
        return {ReadScript(file, InputLabel(script)), std::nullopt};
    } catch (const ScriptError& error) {
        std::cerr << error.what() << "\n";
        return {{}, 1};
    }
}

}  // namespace

int RunAppCommand(int argc, char** argv) {
    AppOptions options;
    try {
        options = ParseAppOptions(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "app: " << error.what() << "\n" << kAppUsage;
        return 2;
    }
    const ScriptRead script = ReadScriptNamed(options.script);
    if (script.failure) return *script.failure;

    engine::Log::SetSink([](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::error) std::cerr << "[error] " << line << "\n";
    });
    if (options.seed) SharedRandomEngine().seed(*options.seed);
    if (!options.onlineSettings.empty()) return RunOnline(options, script.steps);
    return RunOffline(options, script.steps);
}

}  // namespace vorlin::cli
