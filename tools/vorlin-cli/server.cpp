// vorlin-cli server [--cluster 3] [--dir DIR]: the tree database's NATS server on this machine,
// one node or three, with the bucket and its users; the player's sign-in goes into the app's
// settings file. Runs until SIGINT or SIGTERM, then stops every node; a node that ends before is
// started again.
#include <nats/nats.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "commands.h"
#include "engine/natsserver/local_nats_server.h"
#include "settings/app_settings.h"

namespace vorlin::cli {

namespace {

namespace fs = std::filesystem;

constexpr auto kNodeCheck = std::chrono::seconds(1);
constexpr int64_t kLibraryCloseMs = 2000;

struct Options {
    int nodes = 1;
    fs::path dir;
};

struct BadOptions : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

int Usage(std::ostream& out, int code) {
    out << "usage: vorlin-cli server [--cluster 3] [--dir DIR]\n"
           "  Runs the online database's server on this machine until Ctrl-C: one node, or a\n"
           "  cluster of three; DIR keeps its state (default $XDG_STATE_HOME/vorlin/server, else\n"
           "  ~/.local/state/vorlin/server).\n";
    return code;
}

// $XDG_STATE_HOME/vorlin/server, else ~/.local/state/vorlin/server; empty without either.
fs::path DefaultStateDir() {
    const char* state = std::getenv("XDG_STATE_HOME");
    // A relative XDG base folder is invalid and must be ignored.
    if (state != nullptr && fs::path(state).is_absolute()) return fs::path(state) / "vorlin/server";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return fs::path(home) / ".local/state/vorlin/server";
    return {};
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 0; i < argc; i += 2) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) throw BadOptions("missing value after " + flag);
        const std::string value = argv[i + 1];
        if (flag == "--cluster") {
            if (value != "1" && value != "3") throw BadOptions("--cluster takes 3 (or 1)");
            options.nodes = std::stoi(value);
        } else if (flag == "--dir") {
            if (value.empty()) throw BadOptions("--dir needs a folder");
            options.dir = value;
        } else {
            throw BadOptions("unknown option " + flag);
        }
    }
    return options;
}

// A path as the shell reads it back.
std::string ShellQuoted(const fs::path& path) {
    const std::string text = path.string();
    if (text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                               "/._-+,:@") == std::string::npos) {
        return text;
    }
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Where it listens and how to point a game at it; never a password.
void PrintWhereItRuns(engine::LocalNatsServer& server, const fs::path& settings) {
    const int nodes = server.NodeCount();
    std::cout << "The online database runs on " << nodes << (nodes == 1 ? " node" : " nodes")
              << ", bucket \"" << server.Bucket() << "\", state in " << server.Folder().string()
              << ":\n";
    for (int i = 0; i < nodes; ++i) {
        std::cout << "  " << server.NodeName(i) << "  " << server.ClientUrl(i) << "  (log "
                  << server.LogFile(i).string() << ")\n";
    }
    std::cout << "Where the games find it is in " << settings.string()
              << " (each game signs in as its own player), the matchmaker's in "
              << server.CredentialsFile("matchmaker").string() << ".\n"
              << "Play on it: VORLIN_SETTINGS_FILE=" << ShellQuoted(settings) << " scripts/play\n"
              << "Stop it with Ctrl-C." << std::endl;
}

// Starts a node that ended again, with its configuration and store; the others go on serving.
// When it does not start, the next check tries once more.
void StartAgain(engine::LocalNatsServer& server, int node) {
    std::cout << "node " << server.NodeName(node) << " ended (" << server.Ending(node)
              << "); starting it again" << std::endl;
    try {
        server.RestartNode(node);
    } catch (const engine::NatsServerError& error) {
        std::cerr << "server: node " << server.NodeName(node)
                  << " did not start again: " << error.what() << "\n";
        return;
    }
    std::cout << "node " << server.NodeName(node) << " runs again, caught up with the others"
              << std::endl;
}

// Waits for SIGINT or SIGTERM (blocked, so they wait here), starting again every node that
// ended meanwhile: a cluster serves on with one node gone, and gets it back.
void RunUntilStopped(engine::LocalNatsServer& server, const sigset_t& stops) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(kNodeCheck).count();
    const timespec wait{static_cast<time_t>(seconds), 0};
    for (;;) {
        if (::sigtimedwait(&stops, nullptr, &wait) > 0) return;
        for (int i = 0; i < server.NodeCount(); ++i) {
            if (!server.Running(i)) StartAgain(server, i);
        }
    }
}

int Serve(const Options& options, const sigset_t& stops) {
    const fs::path settings = AppSettings::SettingsPath();
    if (settings.empty()) {
        std::cerr << "server: no settings file to write (set VORLIN_SETTINGS_FILE or HOME)\n";
        return 1;
    }
    engine::LocalNatsServerOptions serverOptions;
    serverOptions.folder = fs::absolute(options.dir);
    serverOptions.nodes = options.nodes;
    std::optional<engine::LocalNatsServer> server;
    try {
        server.emplace(serverOptions);
    } catch (const engine::NatsServerError& error) {
        std::cerr << "server: could not start: " << error.what() << "\n";
        return 1;
    }
    // Only where the servers are: every game signs in with a sign-in of its own.
    const std::string error = engine::WriteOnlineDatabase(
        settings, engine::NatsCredentials{server->ClientUrls(), "", "", server->Bucket(), ""});
    if (!error.empty()) {
        std::cerr << "server: cannot write the settings file: " << error << "\n";
        return 1;
    }
    PrintWhereItRuns(*server, settings);
    RunUntilStopped(*server, stops);
    server->Stop();
    std::cout << "Stopped." << std::endl;
    return 0;
}

}  // namespace

int RunServerCommand(int argc, char** argv) {
    if (argc == 1 && (std::string(argv[0]) == "--help" || std::string(argv[0]) == "-h")) {
        return Usage(std::cout, 0);
    }
    Options options;
    try {
        options = ParseOptions(argc, argv);
    } catch (const BadOptions& error) {
        std::cerr << "server: " << error.what() << "\n";
        return Usage(std::cerr, 2);
    }
    if (options.dir.empty()) options.dir = DefaultStateDir();
    if (options.dir.empty()) {
        std::cerr << "server: no folder for its state (give --dir or set HOME)\n";
        return 1;
    }
    // Blocked before any thread starts, so every thread leaves them to the wait below; the
    // nodes unblock them for themselves.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    const int code = Serve(options, stops);
    // The NATS library made the bucket; its threads end before the process does.
    nats_CloseAndWait(kLibraryCloseMs);
    return code;
}

}  // namespace vorlin::cli
