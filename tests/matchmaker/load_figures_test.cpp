// What the load run reads off the servers, its log and this machine, and how it spreads the
// devices over connections.
#include <gtest/gtest.h>

#include <string>

#include "load/connection_plan.h"
#include "load/log_tally.h"
#include "load/node_figures.h"
#include "load/server_monitor.h"

namespace vorlin::matchmaker {
namespace {

// The parts of nats-server 2.10's reports that matter, with some of what surrounds them.
const std::string kJsz = R"({"server_id": "N1", "config": {"max_storage": 55216349184},
    "memory": 0, "storage": 19040, "accounts": 2, "api": {"total": 215, "errors": 0},
    "streams": 2, "consumers": 604, "messages": 10, "bytes": 19040})";
// The nested storage of 1 is a decoy for a reader that searches at any depth. Memory has a similar
// trap: it must come from mem here, not from the memory of 0 in kJsz.
const std::string kVarz = R"({"server_id": "N1", "mem": 197001216, "cpu": 12.5,
    "connections": 400, "jetstream": {"stats": {"storage": 1}}})";

TEST(NodeFiguresTest, ReadsConsumersMemoryAndStore) {
    const std::optional<NodeFigures> figures = ParseNodeFigures(kJsz, kVarz);
    ASSERT_TRUE(figures);
    EXPECT_EQ(figures->consumers, 604);
    EXPECT_EQ(figures->memoryBytes, 197001216);
    EXPECT_EQ(figures->storeBytes, 19040) << "the store is /jsz's, not /varz's nested one";

    // A report may call the figure store instead of storage. These minimal objects also show that
    // no surrounding field is required.
    const std::optional<NodeFigures> older =
        ParseNodeFigures(R"({"consumers": 3, "store": 77})", R"({"mem": 5})");
    ASSERT_TRUE(older);
    EXPECT_EQ(older->storeBytes, 77);
}

TEST(NodeFiguresTest, RefusesWhatIsNoReport) {
    // Each pair joins one bad report with a good one, so the refusal can only come from the bad
    // half.
    const std::pair<std::string, std::string> refused[] = {
        {"", kVarz},
        {kJsz, "<html>404</html>"},
        {R"({"storage": 1})", kVarz},                    // no consumers
        {R"({"consumers": 1})", kVarz},                  // no store
        {kJsz, R"({"mem": "a lot"})"},                   // not a number
        {R"([{"consumers": 1, "storage": 1}])", kVarz},  // not an object
    };
    for (const auto& [jsz, varz] : refused) {
        EXPECT_FALSE(ParseNodeFigures(jsz, varz)) << jsz << " | " << varz;
    }
}

TEST(NodeSeriesTest, KeepsTheStartEachFiguresPeakAndTheEnd) {
    NodeSeries series;
    // Samples are consumers, memory, store. The peaks come from three different samples, 900 from
    // the second, 500 from the third and 30 from the fourth, so the peak is a maximum per figure
    // and not a moment that ever occurred.
    AddSample(series, {4, 100, 10});
    AddSample(series, {900, 300, 20});
    AddSample(series, {700, 500, 15});
    AddSample(series, {4, 400, 30});
    EXPECT_EQ(series.samples, 4);
    EXPECT_EQ(series.start.consumers, 4);
    EXPECT_EQ(series.peak.consumers, 900);
    EXPECT_EQ(series.peak.memoryBytes, 500);
    EXPECT_EQ(series.peak.storeBytes, 30);
    EXPECT_EQ(series.end.consumers, 4);
    EXPECT_EQ(series.end.memoryBytes, 400);
    // With no samples the zeros in the series mean nothing, so the description must not print them
    // as figures.
    EXPECT_EQ(DescribeSeries("n1", NodeSeries{}), "n1: never answered");
}

TEST(WatchRestartTest, TellsTheListenersLinesApart) {
    // The first two lines end in the same words, so the kind has to come from what precedes them;
    // in the third the path splits the phrase.
    const std::pair<std::string, WatchRestart> lines[] = {
        {"db: cannot watch MULTIPLAYER.games.g1.moves.>: timeout; watching again",
         WatchRestart::notStarted},
        {"db: the watch of MULTIPLAYER.matchmaking.> brought nothing; watching again",
         WatchRestart::silent},
        {"db: the connection was disturbed; watching MULTIPLAYER.presence.> again",
         WatchRestart::disturbed},
        {"db: connected to the NATS servers", WatchRestart::none},
        {"matchmaker: game g1: p1 deals, p2 plays", WatchRestart::none},
        {"online: watching again", WatchRestart::none},  // not the listener's
    };
    for (const auto& [line, kind] : lines) EXPECT_EQ(WatchRestartIn(line), kind) << line;
}

TEST(ConnectionPlanTest, GivesOwnConnectionsAsFarAsTheyFit) {
    const DeviceCosts costs;  // 10 threads and 2 files a device of its own, 2 threads shared
    struct Case {
        const char* name;
        int devices;
        // Threads first, then files; the expected plan is own devices first, then shared
        // connections.
        ProcessRoom room;
        std::optional<int> cap;
        ConnectionPlan expected;
    };
    // "All fit" needs 200 + 1000 * 10 = 10200 threads, and "exactly" offers just that, so the
    // limit itself is allowed. An own device costs 8 more because it takes 10 threads but saves
    // the 2 of a shared one. With 1000 threads even full sharing does not fit, and the count stops
    // at 0 instead of going negative.
    const Case cases[] = {
        {"all fit", 1000, {20000, 20000}, {}, {1000, 0}},
        {"exactly", 1000, {200 + 10000, 20000}, {}, {1000, 0}},
        // 200 + 256 * 4 + 10000 * 2 = 21224 for all shared; each own device costs 8 more.
        {"threads bind", 10000, {21224 + 8 * 500, 1000000}, {}, {500, 256}},
        {"nothing fits", 10000, {1000, 1000000}, {}, {0, 256}},
        // 200 + 256 files shared; each own device 2.
        {"files bind", 10000, {1000000, 456 + 2 * 300}, {}, {300, 256}},
        {"a cap", 1000, {20000, 20000}, 100, {100, 256}},
        {"a cap above the devices", 10, {20000, 20000}, 50, {10, 0}},
    };
    for (const Case& c : cases) {
        // The 256 is the number of connections to share if some device must; when each device gets
        // its own, the plan holds 0 shared ones, as with a cap of 50 on 10 devices.
        const ConnectionPlan plan = PlanConnections(c.devices, 256, c.room, c.cap, costs);
        EXPECT_EQ(plan.ownDevices, c.expected.ownDevices) << c.name;
        EXPECT_EQ(plan.sharedConnections, c.expected.sharedConnections) << c.name;
    }
}

// The real figures differ from machine to machine, so only their being positive can be checked;
// the thread running the test already makes the last count at least 1.
TEST(ConnectionPlanTest, ThisMachineLeavesRoom) {
    const ProcessRoom room = ReadProcessRoom();
    EXPECT_GT(room.threads, 0);
    EXPECT_GT(room.files, 0);
    EXPECT_GT(ThreadsOfThisProcess(), 0);
}

}  // namespace
}  // namespace vorlin::matchmaker
