// vorlin-matchmaker run as an operator runs it: its exit codes, its log and its stop.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "core/tree_layout.h"
#include "engine/nats/nats_tree_database.h"
#include "engine/natsserver/child_process.h"
#include "node_watch.h"
#include "support/emulated.h"
#include "support/nats_fixture.h"
#include "tree_helpers.h"

namespace vorlin::matchmaker {
namespace {

using engine::Json;
using namespace std::chrono_literals;
using Args = std::vector<std::string>;
namespace fs = std::filesystem;

// Longest single wait for the program or the tree. The longest test can wait three times, then
// give the stop 15s: 3 * 30 + 15 = 105 seconds, under the 120s that bound_ is given. Raise one and
// the other has to follow.
constexpr auto kBound = 30s;

class ProgramTest : public ::testing::Test {
  protected:
    std::unique_ptr<engine::ChildProcess> Start(Args args) const {
        // By convention argv[0] is the program's own name, so the options a test passes begin at
        // argv[1].
        args.insert(args.begin(), "vorlin-matchmaker");
        const auto launch = ::testing::emulated::LaunchOf(VORLIN_MATCHMAKER_PATH, std::move(args));
        return std::make_unique<engine::ChildProcess>(launch.program, launch.argv, OutputFile());
    }

    // How it ended by itself ("exited with 1"); empty when it still ran after the bound.
    static std::string Ending(engine::ChildProcess& program) {
        const auto deadline = std::chrono::steady_clock::now() + kBound;
        while (program.Running() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(10ms);
        }
        return program.Ending();
    }

    // Whether its output says text before it ends or the bound passes.
    bool WaitFor(engine::ChildProcess& program, const std::string& text) const {
        const auto deadline = std::chrono::steady_clock::now() + kBound;
        while (std::chrono::steady_clock::now() < deadline) {
            // The output is read again from the start on each round, so text logged before this
            // call is found too.
            if (Output().find(text) != std::string::npos) return true;
            if (!program.Running()) return false;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    fs::path OutputFile() const { return folder_.Path() / "output.txt"; }
    std::string Output() const {
        // A file that is not there yet reads as empty text, so WaitFor can poll from the moment
        // the program is started.
        std::ifstream in(OutputFile());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    ::testing::nats::TimeBound bound_{120s};
    ::testing::nats::TemporaryFolder folder_{"matchmaker-program"};
};

TEST_F(ProgramTest, ExitsWith2OnOptionsItDoesNotTake) {
    // No options at all, a freshness that is no number, and a games count that is refused. No test
    // file is made for "f": bad options must end with 2, not with the 1 of a missing sign-in.
    for (const Args& args : {Args{}, Args{"--credentials", "f", "--freshness", "never"},
                             Args{"--load-test", "--games", "600"}}) {
        auto program = Start(args);
        EXPECT_EQ(Ending(*program), "exited with 2") << ::testing::PrintToString(args);
    }
    EXPECT_NE(Output().find("usage: vorlin-matchmaker"), std::string::npos) << Output();
}

TEST_F(ProgramTest, ExitsWith1WithoutASignIn) {
    auto program = Start({"--credentials", (folder_.Path() / "missing.json").string()});
    EXPECT_EQ(Ending(*program), "exited with 1");
    EXPECT_NE(Output().find("no sign-in in"), std::string::npos) << Output();
}

// Kept apart from ProgramTest so that the tests of options and files start no server. Each test
// gets a server of its own, which is destroyed before the base's folder.
class ProgramOnNatsTest : public ProgramTest {
  protected:
    ::testing::nats::NatsTestServer server_;
};

TEST_F(ProgramOnNatsTest, ExitsWith1WhenTheServerRefusesTheSignIn) {
    // A copy of the working sign-in with just the password changed, so the refusal can come from
    // nothing else.
    engine::NatsCredentials wrong = server_.Matchmaker();
    wrong.password = "not-the-password";
    const fs::path file = folder_.Path() / "wrong.json";
    ASSERT_EQ(engine::WriteOnlineDatabase(file, wrong), "");
    auto program = Start({"--credentials", file.string()});
    EXPECT_EQ(Ending(*program), "exited with 1");
    EXPECT_NE(Output().find("refused the sign-in"), std::string::npos) << Output();
    EXPECT_EQ(Output().find(wrong.password), std::string::npos) << "the password is shown";
}

// As `vorlin-cli server` leaves it: the matchmaker's file in the server's folder.
TEST_F(ProgramOnNatsTest, PairsTwoPlayersLogsTheGameAndStopsOnSigterm) {
    const fs::path credentials = server_.Server().CredentialsFile("matchmaker");
    auto program = Start({"--credentials", credentials.string()});
    // The players must come after this line: presences the service finds at its start do not count
    // as heard, and each presence here is written only once, so a pair written earlier would never
    // be made.
    ASSERT_TRUE(WaitFor(*program, "pairing the players waiting")) << Output();

    // One connection for both devices: it writes both players' entries, as a player may not.
    const engine::Database device(std::make_shared<engine::NatsTreeDatabase>(
        server_.SettingsFor<engine::NatsSettings>(engine::NatsRole::operator_)));
    // Declared after device, so the listener is removed before the connection goes.
    testing::NodeWatch queue(device, kQueueNode);
    // The order decides the log line expected below: amy comes first and therefore deals.
    for (const char* player : {"amy", "bob"}) {
        ASSERT_TRUE(testing::Write(device, QueueEntryPath(player), "placeholder"));
        ASSERT_TRUE(testing::Write(device, PresencePath(player), 1));
    }
    ASSERT_TRUE(queue.WaitUntil(
        // Bob's entry holds a game id: not the placeholder, and not absent either, as it is
        // while only Amy's entry has been written.
        [](const Json& value) {
            // The value is null until the first event, and value() throws on anything but an
            // object.
            const std::string bob = value.is_object() ? value.value("bob", "") : "";
            return !bob.empty() && bob != "placeholder";
        },
        kBound));
    // The program makes its own game ids, so the id is read back from the entry.
    const std::string game = testing::Read(device, QueueEntryPath("bob"));
    // The entry can change before the log line reaches the file, hence another wait.
    ASSERT_TRUE(WaitFor(*program, "game " + game + ": amy deals, bob plays")) << Output();

    program->Stop(15s);
    // Exit code 0 shows that the program handled the signal and ended by itself; a process killed
    // by it would have no exit code.
    EXPECT_EQ(program->Ending(), "exited with 0") << Output();
    EXPECT_NE(Output().find("stopped after 1 games"), std::string::npos) << Output();
    EXPECT_EQ(Output().find(server_.Matchmaker().password), std::string::npos)
        << "the password is shown";
}

}  // namespace
}  // namespace vorlin::matchmaker
