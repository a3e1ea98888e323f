// vorlin-cli server run as a player runs it: its settings file, its messages, its stop.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "engine/natsserver/child_process.h"
#include "engine/natsserver/private_files.h"
#include "process_checks.h"
#include "raw_client.h"
#include "support/emulated.h"
#include "support/nats_fixture.h"

namespace {

using nlohmann::json;
using testing::nats::TemporaryFolder;
using testing::nats::TimeBound;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The tests take this text as the sign that the server is up. ServerRunTest reads the settings and
// connects as soon as it appears, so the command must print it after both are ready.
constexpr const char* kReady = "Stop it with Ctrl-C.";

// Beside this test binary in the build tree, or where VORLIN_CLI says.
fs::path CliProgram() {
    // The variable wins over the build tree. Otherwise the path starts from the running binary's
    // own location, not the current directory, so the tests can be started from anywhere.
    if (const char* given = std::getenv("VORLIN_CLI")) return given;
    return fs::read_symlink("/proc/self/exe").parent_path() / "tools/vorlin-cli/vorlin-cli";
}

std::string Read(const fs::path& file) {
    return engine::ReadText(file).text;
}

// The mask keeps the set-user-ID, set-group-ID and sticky bits along with the ordinary ones, so
// comparing with owner read and write also fails if one of those is set.
fs::perms Mode(const fs::path& file) {
    return fs::status(file).permissions() & fs::perms::mask;
}

class ServerCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so a missing program gives
        // this one message and not a series of timeouts.
        ASSERT_TRUE(fs::exists(CliProgram())) << CliProgram() << ": build vorlin-cli first";
    }

    // vorlin-cli server args, its standard output and error both in Output(), in an
    // environment of the test's own.
    std::unique_ptr<engine::ChildProcess> Start(const std::vector<std::string>& args) const {
        // The first word is the program's own name. env then takes each NAME=value word as a
        // variable and runs the first word that is not one, replacing itself, so the child's
        // process becomes the command and receives its signals directly.
        std::vector<std::string> command = {
            "env",
            "HOME=" + (folder_.Path() / "home").string(),
            "XDG_STATE_HOME=" + (folder_.Path() / "state").string(),
            "XDG_CONFIG_HOME=" + (folder_.Path() / "config").string(),
            "VORLIN_SETTINGS_FILE=" + Settings().string(),
        };
        // These words have to stand between the variables and the program: env would run the
        // program directly if they came later, and would pass on any assignment that followed them
        // as an argument.
        for (const std::string& word : ::testing::emulated::EmulatorWords())
            command.push_back(word);
        command.insert(command.end(), {CliProgram().string(), "server"});
        command.insert(command.end(), args.begin(), args.end());
        return std::make_unique<engine::ChildProcess>("/usr/bin/env", command, OutputFile());
    }

    // Waits until the output says text or the command ended; false when neither happened. The
    // command itself gives up on a cluster that does not form after a minute.
    bool WaitFor(engine::ChildProcess& command, const std::string& text) const {
        const auto deadline = std::chrono::steady_clock::now() + 75s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (Output().find(text) != std::string::npos) return true;
            if (!command.Running()) return false;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    fs::path Settings() const { return folder_.Path() / "settings.json"; }
    fs::path OutputFile() const { return folder_.Path() / "output.txt"; }
    std::string Output() const { return Read(OutputFile()); }

    TimeBound bound_{180s};
    TemporaryFolder folder_{"nats-cli"};
};

// One way to start the server, with what should come of it: nodes is the number of servers
// expected in the settings, and dir is where matchmaker.json should appear.
struct Run {
    const char* name;
    std::vector<std::string> args;  // "DIR" stands for the test's state folder
    int nodes;
    fs::path dir;  // under the test's folder
};

void PrintTo(const Run& run, std::ostream* out) {
    *out << run.name;
}

class ServerRunTest : public ServerCommandTest, public ::testing::WithParamInterface<Run> {};

// Settings written (owner only, other members kept), no password shown, and a clean stop on
// SIGTERM that leaves no node behind.
TEST_P(ServerRunTest, WritesTheSettingsAndStopsCleanly) {
    const fs::path dir = folder_.Path() / GetParam().dir;
    std::vector<std::string> args;
    for (const std::string& arg : GetParam().args)
        args.push_back(arg == "DIR" ? dir.string() : arg);
    std::ofstream(Settings()) << R"({"firstSupportEmail": "x@y.z", "nested": {"a": [1]}})";

    auto command = Start(args);
    ASSERT_TRUE(WaitFor(*command, kReady)) << Output();
    const json settings = json::parse(Read(Settings()));
    EXPECT_EQ(Mode(Settings()), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(settings.at("firstSupportEmail"), "x@y.z");
    EXPECT_EQ(settings.at("nested"), json::parse(R"({"a": [1]})"));
    const json& online = settings.at("onlineDatabase");
    EXPECT_EQ(online.at("servers").size(), static_cast<std::size_t>(GetParam().nodes));
    EXPECT_EQ(online.at("bucket"), "vorlin");
    // No sign-in shared by all players: each game signs in as its own player.
    EXPECT_FALSE(online.contains("user"));
    EXPECT_FALSE(online.contains("password"));

    const fs::path matchmakerFile = dir / "matchmaker.json";
    const json matchmaker = json::parse(Read(matchmakerFile)).at("onlineDatabase");
    EXPECT_EQ(Mode(matchmakerFile), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(matchmaker.at("user"), "matchmaker");
    EXPECT_EQ(matchmaker.at("servers"), online.at("servers"));

    const std::string output = Output();
    for (const json& server : online.at("servers")) {
        EXPECT_NE(output.find(server.get<std::string>()), std::string::npos) << output;
    }
    EXPECT_NE(output.find("VORLIN_SETTINGS_FILE=" + Settings().string() + " scripts/play"),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find(matchmaker.at("password").get<std::string>()), std::string::npos)
        << "the matchmaker's password is shown";

    // A player new to the servers signs in with a secret of its own.
    natsserver_test::RawClient player(engine::NatsCredentials{
        online.at("servers"), "p1", "a-secret-of-this-player-0123456789", "vorlin", ""});
    EXPECT_EQ(player.Bound(), NATS_OK);

    command->Stop(15s);
    EXPECT_EQ(command->Ending(), "exited with 0") << Output();
    EXPECT_NE(Output().find("Stopped."), std::string::npos) << Output();
    EXPECT_EQ(natsserver_test::ProcessesMentioning(dir), std::vector<pid_t>{});
}

// The last run gives no folder, so the default applies: XDG_STATE_HOME is the test folder's
// "state", and the command adds vorlin/server to it.
INSTANTIATE_TEST_SUITE_P(
    Runs, ServerRunTest,
    ::testing::Values(Run{"one node in --dir", {"--dir", "DIR"}, 1, "given"},
                      Run{"cluster in --dir", {"--cluster", "3", "--dir", "DIR"}, 3, "given"},
                      Run{"default folder", {}, 1, "state/vorlin/server"}));

// The pid of the node whose configuration lies in dir/cluster/<name>; 0 when none runs.
pid_t NodePid(const fs::path& dir, const std::string& name) {
    const auto found = natsserver_test::ProcessesMentioning(dir / "cluster" / name / "nats.conf");
    return found.size() == 1 ? found.front() : 0;
}

// A node killed under the command is started again; the other two serve on meanwhile and
// keep their processes, and the restarted node serves what is written afterwards.
TEST_F(ServerCommandTest, ClusterStartsAKilledNodeAgainAndKeepsTheOthers) {
    const fs::path dir = folder_.Path() / "given";
    auto command = Start({"--cluster", "3", "--dir", dir.string()});
    ASSERT_TRUE(WaitFor(*command, kReady)) << Output();
    const pid_t first = NodePid(dir, "n1");
    const pid_t second = NodePid(dir, "n2");
    const pid_t third = NodePid(dir, "n3");
    ASSERT_NE(second, 0) << Output();
    const json online = json::parse(Read(Settings())).at("onlineDatabase");
    // A player signs in as itself, with a secret of its own.
    const engine::NatsCredentials player{online.at("servers"), "p1",
                                         "a-secret-of-this-player-0123456789", "vorlin", ""};

    ASSERT_EQ(::kill(second, SIGKILL), 0);
    ASSERT_TRUE(WaitFor(*command, "node n2 ended (killed by signal 9); starting it again"))
        << Output();
    ASSERT_TRUE(WaitFor(*command, "node n2 runs again")) << Output();
    EXPECT_TRUE(command->Running());
    EXPECT_EQ(NodePid(dir, "n1"), first);
    EXPECT_EQ(NodePid(dir, "n3"), third);
    const pid_t restarted = NodePid(dir, "n2");
    EXPECT_NE(restarted, 0);
    EXPECT_NE(restarted, second);

    {
        // While the sign-ins' copies elect a leader a first sign-in is refused for now, and a
        // device signs in again a moment later.
        auto writer = std::make_unique<natsserver_test::RawClient>(player);
        for (const auto deadline = std::chrono::steady_clock::now() + 20s;
             writer->Bound() != NATS_OK && std::chrono::steady_clock::now() < deadline;) {
            std::this_thread::sleep_for(200ms);
            writer = std::make_unique<natsserver_test::RawClient>(player);
        }
        ASSERT_EQ(writer->Bound(), NATS_OK) << Output();
        EXPECT_EQ(writer->Put("MULTIPLAYER.presence.p1._", "true"), NATS_OK);
    }
    engine::NatsCredentials onRestarted = player;
    onRestarted.servers = {online.at("servers").at(1).get<std::string>()};
    natsserver_test::RawClient reader(onRestarted);
    ASSERT_EQ(reader.Bound(), NATS_OK);
    // A get is answered by the node's own copy, which applies the write a moment after the
    // others have stored it: on a loaded machine the first read may still miss it.
    std::optional<std::string> read;
    for (const auto deadline = std::chrono::steady_clock::now() + 20s;
         read != "true" && std::chrono::steady_clock::now() < deadline;)
        if ((read = reader.Get("MULTIPLAYER.presence.p1._")) != "true")
            std::this_thread::sleep_for(20ms);
    EXPECT_EQ(read, "true");

    command->Stop(15s);
    EXPECT_EQ(command->Ending(), "exited with 0") << Output();
    EXPECT_EQ(natsserver_test::ProcessesMentioning(dir), std::vector<pid_t>{});
}

// A command line that must be refused, the exact ending expected and a piece of the message that
// must be shown.
struct Refusal {
    const char* name;
    std::vector<std::string> args;  // "FILE" stands for a file where a folder should be
    const char* ending;
    const char* said;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class ServerRefusalTest : public ServerCommandTest,
                          public ::testing::WithParamInterface<Refusal> {};

TEST_P(ServerRefusalTest, EndsAtOnceWithTheReason) {
    const fs::path file = folder_.Path() / "a-file";
    std::ofstream(file) << "not a folder";
    std::vector<std::string> args;
    for (const std::string& arg : GetParam().args)
        args.push_back(arg == "FILE" ? file.string() : arg);
    auto command = Start(args);
    // Normally returns as soon as the command exits. A command that started a server by mistake
    // would print the ready text and fail here.
    EXPECT_FALSE(WaitFor(*command, kReady)) << Output();
    command->Stop(5s);
    EXPECT_EQ(command->Ending(), GetParam().ending) << Output();
    EXPECT_NE(Output().find(GetParam().said), std::string::npos) << Output();
    // This test never creates the settings file, so finding one would mean the command wrote it
    // before refusing.
    EXPECT_FALSE(fs::exists(Settings()));
}

// Mistakes in the options themselves end with 2. A folder that turns out to be a file is
// well-formed as an option and fails only when used, which ends with 1 and names the path.
INSTANTIATE_TEST_SUITE_P(
    Options, ServerRefusalTest,
    ::testing::Values(
        Refusal{"two nodes", {"--cluster", "2"}, "exited with 2", "--cluster takes 3"},
        Refusal{"no count", {"--cluster"}, "exited with 2", "missing value after --cluster"},
        Refusal{"no folder", {"--dir"}, "exited with 2", "missing value after --dir"},
        Refusal{"unknown option", {"--port", "4222"}, "exited with 2", "unknown option --port"},
        Refusal{"folder is a file", {"--dir", "FILE"}, "exited with 1", "a-file"}));

}  // namespace
