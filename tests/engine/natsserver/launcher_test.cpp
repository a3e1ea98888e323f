// Starting and stopping the local server's nodes: health, the bucket, ports, faults, failures.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

#include "engine/natsserver/health_check.h"
#include "engine/natsserver/local_nats_server.h"
#include "engine/natsserver/private_files.h"
#include "engine/natsserver/server_binary.h"
#include "engine/natsserver/stream_replica.h"
#include "process_checks.h"
#include "raw_client.h"
#include "support/nats_fixture.h"

namespace {

using engine::LocalNatsServer;
using engine::LocalNatsServerOptions;
using engine::NatsServerError;
using natsserver_test::ProcessesMentioning;
using natsserver_test::ProcessGone;
using natsserver_test::RawClient;
using testing::nats::TemporaryFolder;
using testing::nats::TimeBound;
using namespace std::chrono_literals;

// Everything but the folder and the node count stays at its default. The tests that read the
// stream KV_vorlin depend on the default bucket name.
LocalNatsServerOptions Options(const std::filesystem::path& folder, int nodes = 1) {
    LocalNatsServerOptions options;
    options.folder = folder;
    options.nodes = nodes;
    return options;
}

// To be called while the nodes run, as Pid gives 0 for a killed node.
std::vector<pid_t> Pids(LocalNatsServer& server) {
    std::vector<pid_t> pids;
    for (int i = 0; i < server.NodeCount(); ++i) pids.push_back(server.Pid(i));
    return pids;
}

// Checks twice: the recorded pids are gone, and no process mentions the folder, which also finds
// processes whose pid was never recorded.
void ExpectAllGone(const std::vector<pid_t>& pids, const std::filesystem::path& folder) {
    for (pid_t pid : pids) EXPECT_TRUE(ProcessGone(pid)) << "pid " << pid;
    EXPECT_EQ(ProcessesMentioning(folder), std::vector<pid_t>{});
}

// A node without a 200 answer within 1 s on its monitor port counts as unhealthy.
bool Healthy(LocalNatsServer& server, int node) {
    return engine::HttpGetStatus(server.Ports(node).monitor, "/healthz", 1s) == 200;
}

// The bucket's last sequence as the stream's leader reports it; 0 when none does.
uint64_t LeaderSequence(LocalNatsServer& server) {
    // Each node reports the leader it knows of. A follower names another node and is passed over;
    // only the node that names itself gives the sequence.
    for (int i = 0; i < server.NodeCount(); ++i) {
        const auto copy = engine::ReadStreamReplica(server.Ports(i).monitor, "KV_vorlin", 1s);
        if (copy && copy->leader == server.NodeName(i)) return copy->lastSequence;
    }
    return 0;
}

class LauncherTest : public ::testing::Test {
  protected:
    // Declared before folder_, so it is built first and destroyed last, and is in place for the
    // folder's whole life.
    TimeBound bound_{120s};
    TemporaryFolder folder_{"nats-launcher"};
};

struct Layout {
    const char* name;
    int nodes;
};

void PrintTo(const Layout& layout, std::ostream* out) {
    *out << layout.name;
}

class LayoutTest : public LauncherTest, public ::testing::WithParamInterface<Layout> {};

// Every node answers healthy, the bucket has one replica per node, and nothing outlives the
// server object.
TEST_P(LayoutTest, StartsHealthyWithTheBucketAndLeavesNoProcess) {
    const int nodes = GetParam().nodes;
    // Outside the inner block, because the pids are checked after the server's destructor has run.
    std::vector<pid_t> pids;
    {
        LocalNatsServer server(Options(folder_.Path(), nodes));
        ASSERT_EQ(server.NodeCount(), nodes);
        ASSERT_EQ(server.ClientUrls().size(), static_cast<std::size_t>(nodes));
        for (int i = 0; i < nodes; ++i) {
            EXPECT_TRUE(Healthy(server, i)) << server.NodeName(i);
            EXPECT_TRUE(server.ClientUrl(i).starts_with("nats://127.0.0.1:"));
            // The URL must lead back to the index it came from.
            EXPECT_EQ(server.NodeOfUrl(server.ClientUrl(i)), i);
        }
        RawClient client(server.CredentialsFor(engine::NatsRole::operator_));
        ASSERT_EQ(client.Bound(), NATS_OK);
        EXPECT_EQ(client.Replicas(), nodes);
        pids = Pids(server);
        // Finding exactly one process per node also proves that the search works, so finding none
        // after the block means they are gone.
        EXPECT_EQ(ProcessesMentioning(folder_.Path()).size(), static_cast<std::size_t>(nodes));
    }
    ExpectAllGone(pids, folder_.Path());
}

INSTANTIATE_TEST_SUITE_P(Nodes, LayoutTest,
                         ::testing::Values(Layout{"single node", 1}, Layout{"cluster", 3}));

// Stop is called twice and the destructor follows, so stopping nodes that are already stopped must
// do no harm.
TEST_F(LauncherTest, StopEndsEveryNodeAndCanBeRepeated) {
    LocalNatsServer server(Options(folder_.Path(), 3));
    const std::vector<pid_t> pids = Pids(server);
    server.Stop();
    ExpectAllGone(pids, folder_.Path());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(server.Running(i));
    server.Stop();
}

// A second start in the same folder serves the same data on the same addresses.
TEST_F(LauncherTest, SecondStartKeepsTheStoreAndThePorts) {
    std::vector<std::string> urls;
    {
        // The inner block ends the first server before the second starts on the same folder.
        LocalNatsServer server(Options(folder_.Path()));
        urls = server.ClientUrls();
        RawClient client(server.CredentialsFor(engine::NatsRole::matchmaker));
        ASSERT_EQ(client.Put("Android.count._", "3"), NATS_OK);
    }
    LocalNatsServer server(Options(folder_.Path()));
    EXPECT_EQ(server.ClientUrls(), urls);
    RawClient client(server.CredentialsFor(engine::NatsRole::player));
    // Written as the matchmaker and read as the player, so the roles' credentials work on the kept
    // store as well.
    EXPECT_EQ(client.Get("Android.count._"), "3");
}

// Listens on 127.0.0.1:port until it goes.
class PortHolder {
  public:
    explicit PortHolder(int port) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Lets bind succeed while connections of the node that just ended still linger in
        // TIME_WAIT on this port.
        const int reuse = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        // Held only when both calls succeed: a bound socket that does not listen accepts no
        // connection.
        held_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                ::listen(fd_, 1) == 0;
    }
    ~PortHolder() { ::close(fd_); }
    // The object owns the descriptor, and a copy would close it a second time.
    PortHolder(const PortHolder&) = delete;
    PortHolder& operator=(const PortHolder&) = delete;
    bool Held() const { return held_; }

  private:
    int fd_;
    bool held_ = false;
};

// Ports another program took meanwhile are given up for free ones.
TEST_F(LauncherTest, SecondStartMovesOffTakenPorts) {
    engine::NodePorts before;
    {
        LocalNatsServer server(Options(folder_.Path()));
        before = server.Ports(0);
    }
    // Only the monitor port is taken. NodePorts are compared as a whole below, so the test accepts
    // a change of that port alone or of several.
    PortHolder holder(before.monitor);
    // Without this check the test could go on with the port free and prove nothing.
    ASSERT_TRUE(holder.Held());
    LocalNatsServer server(Options(folder_.Path()));
    EXPECT_NE(server.Ports(0), before);
    RawClient client(server.CredentialsFor(engine::NatsRole::operator_));
    EXPECT_EQ(client.Bound(), NATS_OK);
}

// The nodes of a single server and of a cluster in one folder are apart: each has its own.
TEST_F(LauncherTest, SingleNodeAndClusterKeepTheirOwnStores) {
    {
        LocalNatsServer single(Options(folder_.Path(), 1));
        RawClient client(single.CredentialsFor(engine::NatsRole::matchmaker));
        ASSERT_EQ(client.Put("Android.single._", "1"), NATS_OK);
    }
    LocalNatsServer cluster(Options(folder_.Path(), 3));
    RawClient client(cluster.CredentialsFor(engine::NatsRole::operator_));
    ASSERT_EQ(client.Bound(), NATS_OK);
    EXPECT_EQ(client.Replicas(), 3);
    // The key was stored on the single node just before, so its absence here shows that the
    // cluster did not take over that store.
    EXPECT_EQ(client.Get("Android.single._"), std::nullopt);
}

TEST_F(LauncherTest, KilledNodeRestartsWithItsConfigurationAndStore) {
    LocalNatsServer server(Options(folder_.Path()));
    {
        // The block drops this client before the node is killed; the value is later read over a
        // new connection.
        RawClient client(server.CredentialsFor(engine::NatsRole::matchmaker));
        ASSERT_EQ(client.Put("MULTIPLAYER.games.g1.deck._", "AS,2H"), NATS_OK);
    }
    const pid_t before = server.Pid(0);
    const std::string url = server.ClientUrl(0);
    server.KillNode(0);
    EXPECT_TRUE(ProcessGone(before));
    EXPECT_FALSE(server.Running(0));
    // A killed node's pid is cleared to 0, so the old one has to be saved beforehand to check that
    // the process ended.
    EXPECT_EQ(server.Pid(0), 0);

    server.RestartNode(0);
    EXPECT_TRUE(server.Running(0));
    EXPECT_TRUE(Healthy(server, 0));
    // The address has to stay the same, since clients were given it before the kill.
    EXPECT_EQ(server.ClientUrl(0), url);
    RawClient client(server.CredentialsFor(engine::NatsRole::matchmaker));
    EXPECT_EQ(client.Get("MULTIPLAYER.games.g1.deck._"), "AS,2H");
}

// The node a client is on goes and comes back on its address, caught up with the others.
TEST_F(LauncherTest, ClusterNodeKilledAndRestarted) {
    LocalNatsServer server(Options(folder_.Path(), 3));
    RawClient client(server.CredentialsFor(engine::NatsRole::matchmaker));
    // The client may have joined any of the three nodes, so the one to kill is looked up from its
    // connection.
    const std::optional<int> node = server.NodeOfUrl(client.ConnectedUrl());
    ASSERT_TRUE(node.has_value()) << client.ConnectedUrl();
    const pid_t pid = server.Pid(*node);
    server.KillNode(*node);
    EXPECT_TRUE(ProcessGone(pid));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(server.Running(i), i != *node);
    // Written to the other two while it is away. Requests sent while the nodes elect new
    // leaders (up to about 10 s when it led) go unanswered: a new request may succeed.
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    // Starts as an error so that the loop runs at least once. A client that cannot bind leaves it
    // unchanged, and the next pass tries with a new client until the 30 s are over.
    natsStatus written = NATS_ERR;
    while (written != NATS_OK && std::chrono::steady_clock::now() < deadline) {
        RawClient writer(server.CredentialsFor(engine::NatsRole::matchmaker));
        if (writer.Bound() == NATS_OK)
            written = writer.Put("MULTIPLAYER.games.g1.moves.0._", "7-S");
    }
    ASSERT_EQ(written, NATS_OK);

    server.RestartNode(*node);
    EXPECT_TRUE(Healthy(server, *node));
    // Its copy of the bucket knows the leader and holds what the leader holds: before it has
    // heard from the leader, a restarted node answers healthy with its old copy.
    const auto copy = engine::ReadStreamReplica(server.Ports(*node).monitor, "KV_vorlin", 1s);
    ASSERT_TRUE(copy.has_value());
    EXPECT_NE(copy->leader, "");
    // Nothing is written between the two readings, so a copy that has caught up shows the same
    // sequence as the leader.
    EXPECT_EQ(copy->lastSequence, LeaderSequence(server));
    engine::NatsCredentials credentials = server.CredentialsFor(engine::NatsRole::matchmaker);
    // With the restarted node as the only server, the client cannot connect to one of the two that
    // stayed up.
    credentials.servers = {server.ClientUrl(*node)};
    RawClient reader(credentials);
    ASSERT_EQ(reader.Bound(), NATS_OK);
    EXPECT_EQ(reader.Get("MULTIPLAYER.games.g1.moves.0._"), "7-S");
}

TEST_F(LauncherTest, NodeOfUrlAndPort) {
    LocalNatsServer server(Options(folder_.Path(), 3));
    const int port = server.Ports(2).client;
    EXPECT_EQ(server.NodeOfUrl("nats://127.0.0.1:" + std::to_string(port)), 2);
    EXPECT_EQ(server.NodeOfUrl("127.0.0.1:" + std::to_string(port)), 2);
    EXPECT_EQ(server.NodeOfPort(port), 2);
    // Only client ports identify a node; its monitor port does not.
    EXPECT_EQ(server.NodeOfPort(server.Ports(2).monitor), std::nullopt);
    EXPECT_EQ(server.NodeOfUrl("nats://127.0.0.1:1"), std::nullopt);
    EXPECT_EQ(server.NodeOfUrl("nats://127.0.0.1"), std::nullopt);
    EXPECT_EQ(server.NodeOfUrl(""), std::nullopt);
}

// A program standing in for nats-server, answering --version as version does. It names itself
// in every process it runs (exec -a), so that ProcessesMentioning finds what is left of it.
std::filesystem::path FakeServer(const std::filesystem::path& folder, const std::string& body,
                                 const std::string& version = "nats-server: v2.10.27") {
    // Answers --version and exits before the body, so the body runs only when a node is really
    // started, and a version query leaves no trace of it.
    const auto program = folder / "fake-nats-server";
    std::ofstream(program) << "#!/bin/bash\n"
                           << "if [ \"$1\" = --version ]; then echo '" << version
                           << "'; exit 0; fi\n"
                           << body;
    // Gives the owner the execute bit, without which the script could not be started.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return program;
}

struct FailureCase {
    const char* name;
    const char* program;             // the fake's script
    std::chrono::milliseconds wait;  // for the node to answer healthy
    std::vector<const char*> said;   // what the error says
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class StartFailureTest : public LauncherTest, public ::testing::WithParamInterface<FailureCase> {};

// The error names the node and its log and quotes the log; nothing of the fake is left.
TEST_P(StartFailureTest, NamesTheNodeAndItsLogAndLeavesNoProcess) {
    // The fake lies in the test's folder, so its path, and with it the process name, mentions the
    // folder that is searched at the end.
    LocalNatsServerOptions options = Options(folder_.Path());
    options.program = FakeServer(folder_.Path(), GetParam().program);
    options.startTimeout = GetParam().wait;
    // Keeps the test short: the fake that ignores SIGTERM would otherwise use up the default wait
    // before it is killed.
    options.stopTimeout = 200ms;
    // Caught by hand rather than with EXPECT_THROW, because the message is examined.
    try {
        LocalNatsServer server(options);
        FAIL() << "started";
    } catch (const NatsServerError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("node n1"), std::string::npos) << message;
        EXPECT_NE(message.find((folder_.Path() / "single/n1/server.log").string()),
                  std::string::npos)
            << message;
        for (const char* said : GetParam().said) {
            EXPECT_NE(message.find(said), std::string::npos) << message;
        }
    }
    // The constructor threw, so no destructor of the server runs: the constructor itself must have
    // ended the process.
    EXPECT_EQ(ProcessesMentioning(folder_.Path()), std::vector<pid_t>{});
}

// The first fake exits with 3 long before its 20 s are over, so the error must come from noticing
// the exit and not from the time-out. The second gets 3 s, the number its message repeats, and
// sleeps for 30 s to outlast it. A signal ignored through trap stays ignored after exec, so the
// sleep is deaf to SIGTERM too.
INSTANTIATE_TEST_SUITE_P(
    Fakes, StartFailureTest,
    ::testing::Values(FailureCase{"exits at once",
                                  "echo 'fake: bad configuration' >&2\nexit 3\n",
                                  20s,
                                  {"exited with 3 while starting", "fake: bad configuration"}},
                      // Deaf to SIGTERM, so that only SIGKILL ends it.
                      FailureCase{"never healthy",
                                  "echo 'fake: starting'\ntrap '' TERM\nexec -a \"$0\" sleep 30\n",
                                  3s,
                                  {"did not answer healthy within 3 s", "fake: starting"}}));

// A port another program takes between its choice and the node's start: the node fails as
// nats-server does then, and is started again on new ports.
TEST_F(LauncherTest, PortTakenAtTheStartIsChosenAnew) {
    const std::string real = engine::FindNatsServerBinary().string();
    // The fake hands over to the real server on its second run, so the test needs one to be found.
    ASSERT_FALSE(real.empty());
    LocalNatsServerOptions options = Options(folder_.Path());
    // The first start leaves the file "tried", prints the error and exits with 1. The second finds
    // that file and becomes the real server through exec, with the same arguments and pid. The
    // --version query is answered before this part and does not use up the first try.
    options.program = FakeServer(folder_.Path(), R"(tried="$(dirname "$0")/tried"
if [ ! -e "$tried" ]; then
    touch "$tried"
    echo '[FTL] Error listening on port: 127.0.0.1:1, "bind: address already in use"'
    exit 1
fi
exec -a "$0" )" + real + " \"$@\"\n");
    LocalNatsServer server(options);
    EXPECT_TRUE(Healthy(server, 0));
    // The first try's line is still in the log after the successful start, so the retry did go
    // through the failure and kept its log.
    EXPECT_NE(engine::ReadText(server.LogFile(0)).text.find("address already in use"),
              std::string::npos);
    RawClient client(server.CredentialsFor(engine::NatsRole::operator_));
    EXPECT_EQ(client.Bound(), NATS_OK);
}

struct VersionCase {
    const char* name;
    const char* printed;  // what the program answers --version
    std::vector<const char*> said;
};

void PrintTo(const VersionCase& c, std::ostream* out) {
    *out << c.name;
}

class VersionTest : public LauncherTest, public ::testing::WithParamInterface<VersionCase> {};

// A server whose compare-and-set is not exact on a cluster is never started.
TEST_P(VersionTest, OlderOrUnknownServerIsRefusedBeforeAnythingStarts) {
    LocalNatsServerOptions options = Options(folder_.Path());
    // The body leaves the file "started" if the program is ever run as a node.
    options.program =
        FakeServer(folder_.Path(), "touch \"$(dirname \"$0\")/started\"\n", GetParam().printed);
    try {
        LocalNatsServer server(options);
        FAIL() << "started";
    } catch (const NatsServerError& error) {
        for (const char* said : GetParam().said) {
            EXPECT_NE(std::string(error.what()).find(said), std::string::npos) << error.what();
        }
    }
    // The program did run, to answer --version, but never as a node.
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "started"));
}

// 2.9.10 is older than 2.10.0 only when the parts are compared as numbers: as text, "9" sorts
// after "1". The last program prints no version, and the error must quote what it printed instead.
INSTANTIATE_TEST_SUITE_P(
    Versions, VersionTest,
    ::testing::Values(
        VersionCase{"Debian 12's", "nats-server: v2.9.10", {"2.9.10", "older than 2.10.0"}},
        VersionCase{"1.x", "nats-server: v1.4.1", {"1.4.1", "older than 2.10.0"}},
        VersionCase{"no version", "usage: something else", {"did not name", "something else"}}));

// Here even the version query cannot run; the error has to name the program.
TEST_F(LauncherTest, ProgramThatCannotRun) {
    LocalNatsServerOptions options = Options(folder_.Path());
    options.program = folder_.Path() / "absent";
    try {
        LocalNatsServer server(options);
        FAIL() << "started";
    } catch (const NatsServerError& error) {
        EXPECT_NE(std::string(error.what()).find("absent"), std::string::npos) << error.what();
    }
}

// Each case spoils one thing in options that are otherwise usable. A plain function pointer is
// enough, since the lambdas capture nothing.
struct BadOptions {
    const char* name;
    void (*change)(LocalNatsServerOptions&);
};

void PrintTo(const BadOptions& c, std::ostream* out) {
    *out << c.name;
}

class BadOptionsTest : public LauncherTest, public ::testing::WithParamInterface<BadOptions> {};

TEST_P(BadOptionsTest, AreRefusedBeforeAnythingStarts) {
    LocalNatsServerOptions options = Options(folder_.Path());
    GetParam().change(options);
    // Bad options give invalid_argument, unlike the NatsServerError of a failed start.
    EXPECT_THROW(LocalNatsServer server(options), std::invalid_argument);
    // The single node's folder is absent, so the options are checked before anything is written.
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "single"));
}

// The other tests start one node or three; two are refused. A dot separates tokens in NATS
// subjects, so it cannot be part of a bucket name. The last cases change users[1] and users[2] and
// so need at least three default users.
INSTANTIATE_TEST_SUITE_P(
    Options, BadOptionsTest,
    ::testing::Values(
        BadOptions{"two nodes", [](LocalNatsServerOptions& o) { o.nodes = 2; }},
        BadOptions{"dotted bucket", [](LocalNatsServerOptions& o) { o.bucket = "a.b"; }},
        BadOptions{"no operator",
                   [](LocalNatsServerOptions& o) { o.users.erase(o.users.begin()); }},
        BadOptions{"same name twice",
                   [](LocalNatsServerOptions& o) { o.users[2].name = o.users[1].name; }},
        BadOptions{"name with a slash",
                   [](LocalNatsServerOptions& o) { o.users[2].name = "../player"; }}));

}  // namespace
