// The online game on what scripts/online runs: `vorlin-cli server --cluster 3` and the
// matchmaker. kill -9 of the node a player is on, mid-game: the command starts the node again,
// the other two serve on, and the game ends alike on both devices.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/natsserver/child_process.h"
#include "engine/natsserver/private_files.h"
#include "support/emulated.h"
#include "support/nats_fixture.h"

namespace vorlin {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::StartsWith;

// Runs a three-node server, a matchmaker and two scripted players as child processes and follows
// them from outside, through their logs, the settings file and /proc. The fixture keeps its files
// in one temporary folder, and the settings path handed to the server is the one both players are
// given. The test waits for the server's ready line, lets the game get under way, then maps the
// first player's server address to a node name, a configuration file and finally a pid to kill.
// Afterwards it compares what the two players logged.
constexpr auto kGameLimit = 300s;
constexpr int kFailOverPace = 2;  // slow enough in real time to see an election through

// Polls another process's state until condition holds or limit has passed.
bool WaitFor(const std::function<bool()>& condition, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // limit of zero.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

// Reads the file afresh on each call. A log that does not exist yet gives no lines, so polling may
// begin before the child has written anything; a last line still being written can come back cut
// short.
std::vector<std::string> Lines(const fs::path& log) {
    std::vector<std::string> lines;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> LinesStarting(const fs::path& log, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : Lines(log)) {
        if (line.starts_with(prefix)) found.push_back(line);
    }
    return found;
}

// The lines both devices must print alike.
std::vector<std::string> Digest(const fs::path& log) {
    // Moves come first and results after them, each kind in log order, so comparing two digests
    // does not compare how moves and results were interleaved.
    std::vector<std::string> digest = LinesStarting(log, "move ");
    for (const std::string& line : LinesStarting(log, "result ")) digest.push_back(line);
    return digest;
}

// The pid of the node whose configuration is this file; 0 when none runs.
pid_t PidOfNode(const fs::path& config) {
    std::error_code code;
    for (const auto& entry : fs::directory_iterator("/proc", code)) {
        const std::string name = entry.path().filename().string();
        // Only all-digit entries of /proc are processes; skipping the rest also keeps std::stoi
        // below from meeting a name it cannot convert.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string line = engine::ReadText(entry.path() / "cmdline").text;
        // This is a substring match, so passing a folder finds a process whose command line names
        // any path beneath it.
        if (line.find(config.string()) != std::string::npos) return std::stoi(name);
    }
    return 0;
}

class ServerCommandGame : public ::testing::Test {
  protected:
    std::unique_ptr<engine::ChildProcess> Start(const fs::path& program,
                                                std::vector<std::string> args,
                                                const fs::path& log) const {
        const auto launch = ::testing::emulated::LaunchOf(program, std::move(args));
        return std::make_unique<engine::ChildProcess>(launch.program, launch.argv, log);
    }

    std::unique_ptr<engine::ChildProcess> StartServer() const {
        // Going through env sets the variable for this child alone. The first word is env's own
        // argv[0]; the assignment must precede the program to run.
        std::vector<std::string> command = {"env", "VORLIN_SETTINGS_FILE=" + Settings().string()};
        // Emulator words, if there are any, go before the CLI path, because env runs the first
        // word that is not an assignment.
        for (const std::string& word : ::testing::emulated::EmulatorWords())
            command.push_back(word);
        command.insert(command.end(), {VORLIN_CLI_PATH, "server", "--cluster", "3", "--dir",
                                       ServerDir().string()});
        return std::make_unique<engine::ChildProcess>("/usr/bin/env", command, ServerLog());
    }

    std::unique_ptr<engine::ChildProcess> StartPlayer(const fs::path& log) const {
        return Start(VORLIN_CLI_PATH,
                     {"vorlin-cli", "app", "--script",
                      std::string(VORLIN_ONLINE_SCRIPTS_DIR) + "/first_deck.txt", "--online",
                      Settings().string(), "--pace", std::to_string(kFailOverPace)},
                     log);
    }

    // Searches the whole log, so a text once written keeps matching; this shows that something was
    // said, not when.
    bool ServerSaid(const std::string& text) const {
        return engine::ReadText(ServerLog()).text.find(text) != std::string::npos;
    }

    fs::path Settings() const { return folder_.Path() / "settings.json"; }
    fs::path ServerDir() const { return folder_.Path() / "server"; }
    fs::path ServerLog() const { return folder_.Path() / "server.log"; }
    fs::path Log(const std::string& name) const { return folder_.Path() / (name + ".log"); }

    testing::nats::TimeBound bound_{360s};
    // The child processes are locals of the test body, so they are destroyed before this folder
    // is.
    testing::nats::TemporaryFolder folder_{"online-server-command"};
};

TEST_F(ServerCommandGame, AGameOutlivesANodeOfTheServerCommand) {
    auto server = StartServer();
    ASSERT_TRUE(WaitFor([&] { return ServerSaid("Stop it with Ctrl-C."); }, 60s)) << ServerLog();
    auto matchmaker =
        Start(VORLIN_MATCHMAKER_PATH,
              {"vorlin-matchmaker", "--credentials", (ServerDir() / "matchmaker.json").string()},
              Log("matchmaker"));
    auto first = StartPlayer(Log("first"));
    auto second = StartPlayer(Log("second"));
    ASSERT_TRUE(
        WaitFor([&] { return !LinesStarting(Log("first"), "move 1.20 ").empty(); }, kGameLimit))
        << Log("first");

    // The node the first player is on: its place in the settings' list names it.
    const std::string url = LinesStarting(Log("first"), "server ").front().substr(7);
    const nlohmann::json servers =
        nlohmann::json::parse(engine::ReadText(Settings()).text).at("onlineDatabase").at("servers");
    std::optional<std::string> node;
    // Nodes are numbered from 1 and the list from 0: an address at index 1 gives "n2".
    for (std::size_t i = 0; i < servers.size(); ++i) {
        if (servers[i] == url) node = "n" + std::to_string(i + 1);
    }
    ASSERT_TRUE(node.has_value()) << url;
    const pid_t killed = PidOfNode(ServerDir() / "cluster" / *node / "nats.conf");
    // Must come before the kill: with pid 0, kill would signal the test's own process group.
    ASSERT_NE(killed, 0);
    ASSERT_EQ(::kill(killed, SIGKILL), 0);

    ASSERT_TRUE(WaitFor([&] { return !first->Running() && !second->Running(); }, kGameLimit));
    EXPECT_EQ(first->Ending(), "exited with 0") << Log("first");
    EXPECT_EQ(second->Ending(), "exited with 0") << Log("second");
    const std::vector<std::string> digest = Digest(Log("first"));
    // Two empty or equally shortened digests would compare equal, so a move well past 1.20, where
    // the node was killed, is required first. The trailing space makes the move number match
    // whole.
    EXPECT_THAT(digest, Contains(StartsWith("move 1.48 "))) << Log("first");
    EXPECT_EQ(digest, Digest(Log("second")));
    EXPECT_TRUE(matchmaker->Running()) << Log("matchmaker");
    EXPECT_TRUE(WaitFor([&] { return ServerSaid("node " + *node + " runs again"); }, 60s))
        << ServerLog();
    EXPECT_TRUE(ServerSaid("node " + *node + " ended (killed by signal 9); starting it again"))
        << ServerLog();
    EXPECT_TRUE(server->Running()) << ServerLog();

    matchmaker->Stop(5s);
    server->Stop(15s);
    EXPECT_EQ(server->Ending(), "exited with 0") << ServerLog();
    // Given the server's folder instead of one configuration file, the search covers all the nodes
    // at once, and the server command too, since its --dir argument names that folder.
    EXPECT_EQ(PidOfNode(ServerDir()), 0) << "a node outlived the command";
}

}  // namespace
}  // namespace vorlin
