// The service on a real server, as it runs beside the devices: two at once, one started again,
// and what a device can see of a pairing while it happens.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/matchmaker.h"
#include "core/tree_layout.h"
#include "device_view.h"
#include "engine/nats/nats_tree_database.h"
#include "node_watch.h"
#include "support/nats_fixture.h"
#include "tree_helpers.h"
#include "virtual_clock.h"

namespace vorlin::matchmaker {
namespace {

using engine::Json;
using namespace std::chrono_literals;
using testing::NodeWatch;
using testing::Read;
using testing::VirtualClock;
using testing::Write;

constexpr auto kBound = 60s;

std::string PlayerId(int index) {
    char id[8];
    std::snprintf(id, sizeof id, "p%02d", index);
    return id;
}

using testing::ChildOf;
using testing::DeviceView;
using testing::IsGameId;
using testing::PairingProblems;

// Whether the queue node's value has a game id in the entry of each of the first count players.
bool AllPaired(const Json& queue, int count) {
    for (int i = 0; i < count; ++i) {
        if (!IsGameId(ChildOf(queue, PlayerId(i)))) return false;
    }
    return true;
}

// Starts every matchmaker, then waits until each watches the queue.
bool StartAllWatching(std::initializer_list<Matchmaker*> services) {
    for (Matchmaker* service : services) service->Start();
    for (Matchmaker* service : services)
        if (!service->WaitUntilWatching(kBound)) return false;
    return true;
}

// A test with a server of its own (one node or three), whose connections sign in as a role.
template <class ServerTest>
class MatchmakerOnServer : public ServerTest {
  protected:
    engine::Database Connect(engine::NatsRole role) {
        return engine::Database(std::make_shared<engine::NatsTreeDatabase>(
            this->Nats().template SettingsFor<engine::NatsSettings>(role)));
    }
};

class MatchmakerOnNatsTest : public MatchmakerOnServer<::testing::nats::NatsSingleNodeTest> {
  protected:
    // Stands in for many devices at once: one connection writes the entries of many players,
    // which a player's own sign-in may not (what a player may do is tested with the roles).
    engine::Database Devices() { return Connect(engine::NatsRole::operator_); }

    // The clock stands still: whoever has been heard stays fresh.
    MatchmakerOptions Options() {
        MatchmakerOptions options;
        options.clock = clock_.Function();
        return options;
    }

    // As a device joins: its entry, then its presence.
    static void Join(const engine::Database& device, const std::string& player, int beat) {
        ASSERT_TRUE(Write(device, QueueEntryPath(player), "placeholder"));
        ASSERT_TRUE(Write(device, PresencePath(player), beat));
    }

    VirtualClock clock_;
};

std::string Text(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Each entry's game id is in exactly one other entry, that game lists exactly those two, and no
// other game is left.
void ExpectEachPlayerInOneGame(const Json& queue, const Json& games, int players) {
    std::map<std::string, std::set<std::string>> byGame;
    for (int i = 0; i < players; ++i) byGame[Text(ChildOf(queue, PlayerId(i)))].insert(PlayerId(i));
    EXPECT_EQ(byGame.size(), static_cast<std::size_t>(players / 2));
    std::set<std::string> made;
    for (const auto& [game, entries] : byGame) {
        made.insert(game);
        const Json ids = ChildOf(ChildOf(games, game), "playersIds");
        EXPECT_EQ((std::set<std::string>{Text(ChildOf(ids, "0")), Text(ChildOf(ids, "1"))}),
                  entries)
            << game;
    }
    std::set<std::string> left;
    for (const auto& [game, value] : games.items()) left.insert(game);
    EXPECT_EQ(left, made) << "a dropped game was left behind";
}

TEST_F(MatchmakerOnNatsTest, TwoMatchmakersAtOncePairTwentyPlayersIntoTenGames) {
    constexpr int kPlayers = 20;
    const engine::Database devices[] = {Devices(), Devices()};
    NodeWatch queue(devices[0], kQueueNode);
    std::mutex resultsMutex;
    std::vector<PairingResult> results;
    int paired = 0;
    MatchmakerOptions options = Options();
    options.onPairing = [&](const PairingResult& result) {
        {
            std::lock_guard lock(resultsMutex);
            results.push_back(result);
            if (result.outcome == PairingOutcome::paired) ++paired;
        }
        queue.Poke();
    };
    Matchmaker first(Connect(engine::NatsRole::matchmaker), options);
    Matchmaker second(Connect(engine::NatsRole::matchmaker), options);
    ASSERT_TRUE(StartAllWatching({&first, &second}));

    for (int i = 0; i < kPlayers; ++i) {
        const engine::DatabaseReference root = devices[i % 2].Root();
        root.Child(QueueEntryPath(PlayerId(i))).SetValue("placeholder");
        root.Child(PresencePath(PlayerId(i))).SetValue(1);
    }
    ASSERT_TRUE(queue.WaitUntil(
        [&](const Json& value) {
            std::lock_guard lock(resultsMutex);
            return AllPaired(value, kPlayers) && paired >= kPlayers / 2;
        },
        kBound));
    first.Stop();
    second.Stop();

    const Json entries = Read(devices[1], kQueueNode);
    ExpectEachPlayerInOneGame(entries, Read(devices[1], kGamesNode), kPlayers);
    std::set<std::string> pairedOnce;
    int dropped = 0;
    for (const PairingResult& result : results) {
        if (result.outcome != PairingOutcome::paired) {
            ++dropped;
            continue;
        }
        for (const std::string& player : {result.pair.dealer, result.pair.other}) {
            EXPECT_TRUE(pairedOnce.insert(player).second) << player << " paired twice";
            EXPECT_EQ(entries.at(player), result.gameId) << player;
        }
    }
    EXPECT_EQ(pairedOnce.size(), static_cast<std::size_t>(kPlayers));
    RecordProperty("pairings dropped for the other matchmaker", dropped);
}

TEST_F(MatchmakerOnNatsTest, AStartedAgainServicePairsAPlayerWhoWaitedThroughTheRestart) {
    const engine::Database device = Devices();
    NodeWatch queue(device, kQueueNode);
    {
        Matchmaker before(Connect(engine::NatsRole::matchmaker), Options());
        before.Start();
        ASSERT_TRUE(before.WaitUntilWatching(kBound));
        Join(device, "amy", 1);
    }
    // While no service runs: bob joins, amy goes on waiting.
    Join(device, "bob", 1);
    ASSERT_TRUE(Write(device, PresencePath("amy"), 2));

    Matchmaker after(Connect(engine::NatsRole::matchmaker), Options());
    after.Start();
    ASSERT_TRUE(after.WaitUntilWatching(kBound));
    EXPECT_EQ(Read(device, QueueEntryPath("amy")), "placeholder") << "a presence of before";
    ASSERT_TRUE(Write(device, PresencePath("amy"), 3));
    ASSERT_TRUE(Write(device, PresencePath("bob"), 2));
    ASSERT_TRUE(queue.WaitUntil(
        [](const Json& value) {
            return IsGameId(ChildOf(value, "amy")) && IsGameId(ChildOf(value, "bob"));
        },
        kBound));
    const std::string game = Read(device, QueueEntryPath("amy"));
    EXPECT_EQ(Read(device, QueueEntryPath("bob")), game);
    EXPECT_EQ(Read(device, PlayersIdsPath(game)), (Json{{"0", "amy"}, {"1", "bob"}}));
}

// The device reads playersIds as soon as it hears its game id: the tree as any listener sees it,
// change by change, never has an entry holding a game id whose players are not written yet.
TEST_F(MatchmakerOnNatsTest, PlayersIdsAreWrittenBeforeTheGameIdReachesAnEntry) {
    constexpr int kPlayers = 10;
    const engine::Database device = Devices();
    std::mutex seenMutex;  // the listener goes on telling while the test reads
    std::vector<std::string> early;
    int gameIdsSeen = 0;
    NodeWatch tree(device, "MULTIPLAYER", [&](const Json& value) {
        std::lock_guard lock(seenMutex);
        const Json queue = ChildOf(value, "matchmaking");
        if (!queue.is_object()) return;
        for (const auto& [player, entry] : queue.items()) {
            if (!IsGameId(entry)) continue;
            ++gameIdsSeen;
            const Json ids = ChildOf(ChildOf(ChildOf(value, "games"), Text(entry)), "playersIds");
            const bool listed = !ChildOf(ids, "0").is_null() && !ChildOf(ids, "1").is_null() &&
                                (ChildOf(ids, "0") == player || ChildOf(ids, "1") == player);
            if (!listed) early.push_back(player + " got " + entry.dump() + " with " + ids.dump());
        }
    });
    Matchmaker service(Connect(engine::NatsRole::matchmaker), Options());
    service.Start();
    ASSERT_TRUE(service.WaitUntilWatching(kBound));
    for (int i = 0; i < kPlayers; ++i) Join(device, PlayerId(i), 1);
    ASSERT_TRUE(tree.WaitUntil(
        [&](const Json& value) { return AllPaired(ChildOf(value, "matchmaking"), kPlayers); },
        kBound));
    std::lock_guard lock(seenMutex);
    EXPECT_EQ(early, std::vector<std::string>{});
    EXPECT_GT(gameIdsSeen, 0);
}

// Whether no claim is held in the MULTIPLAYER node's value.
bool NoClaimHeld(const Json& multiplayer) {
    const Json claims = ChildOf(multiplayer, "claims");
    if (!claims.is_object()) return true;
    for (const auto& [player, claim] : claims.items()) {
        if (claim != "") return false;
    }
    return true;
}

using MatchmakerOnClusterTest = MatchmakerOnServer<::testing::nats::NatsClusterTest>;

// Two matchmakers on three nodes and many players joining at once, over a few connections: each
// player is sent to one game, which lists it, and never before both of its players are claimed;
// no claim and no unused game is left.
TEST_F(MatchmakerOnClusterTest, TwoMatchmakersPairManyPlayersEachOnceAndNoDeviceIsSentNowhere) {
    constexpr int kPlayers = 100;
    std::vector<engine::Database> devices;
    for (int i = 0; i < 4; ++i) devices.push_back(Connect(engine::NatsRole::operator_));
    DeviceView view(devices[0]);
    VirtualClock clock;
    MatchmakerOptions options;
    options.clock = clock.Function();
    Matchmaker first(Connect(engine::NatsRole::matchmaker), options);
    Matchmaker second(Connect(engine::NatsRole::matchmaker), options);
    ASSERT_TRUE(StartAllWatching({&first, &second}));

    std::set<std::string> players;
    for (int i = 0; i < kPlayers; ++i) {
        players.insert(PlayerId(i));
        const engine::DatabaseReference root = devices[i % devices.size()].Root();
        root.Child(QueueEntryPath(PlayerId(i))).SetValue("placeholder");
        root.Child(PresencePath(PlayerId(i))).SetValue(1);
    }
    Json latest;
    const bool settled = view.WaitUntil(
        [&](const Json& value) {
            latest = value;
            return AllPaired(ChildOf(value, "matchmaking"), kPlayers) && NoClaimHeld(value);
        },
        kBound);
    first.Stop();
    second.Stop();
    ASSERT_TRUE(settled) << latest.dump();
    EXPECT_EQ(PairingProblems(view, latest, players), std::vector<std::string>{});
    EXPECT_EQ(first.GamesMade() + second.GamesMade(), static_cast<std::uint64_t>(kPlayers / 2));
    RecordProperty("games made by the first", static_cast<int>(first.GamesMade()));
}

}  // namespace
}  // namespace vorlin::matchmaker
