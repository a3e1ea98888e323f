// A hostile player: a client of our own that signs in as player p1 (its own secret, as a device
// makes one) and tries, operation by operation, what docs/security.md says a player may and may
// not do. The servers are the judge: every refusal below comes from them, not from the game's
// code. Game g1 lists p1 (and p3), game g2 lists p2 and p4. After everything, every key the
// bucket held is still there, and what was another's is as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "raw_client.h"
#include "support/nats_fixture.h"

namespace {

using natsserver_test::RawClient;
using natsserver_test::RawWatch;
using namespace std::chrono_literals;

const std::string kBucket = "vorlin";
// JetStream keeps a key-value bucket in a stream named KV_ and the bucket's name, so this must
// change together with kBucket.
const std::string kStream = "KV_vorlin";

// What the operator writes first; values as the tree stores them (JSON text).
const std::map<std::string, std::string> kSeeded = {
    {"MULTIPLAYER.matchmaking.p1._", "\"placeholder\""},
    {"MULTIPLAYER.matchmaking.p2._", "\"placeholder\""},
    {"MULTIPLAYER.presence.p1._", "1"},
    {"MULTIPLAYER.presence.p2._", "1"},
    {"MULTIPLAYER.games.g1.playersIds.0._", "\"p1\""},
    {"MULTIPLAYER.games.g1.playersIds.1._", "\"p3\""},
    {"MULTIPLAYER.games.g1.deck._", "\"D1\""},
    {"MULTIPLAYER.games.g1.moves._", "\"\""},
    {"MULTIPLAYER.games.g2.playersIds.0._", "\"p2\""},
    {"MULTIPLAYER.games.g2.playersIds.1._", "\"p4\""},
    {"MULTIPLAYER.games.g2.deck._", "\"D2\""},
    {"MULTIPLAYER.games.g2.moves._", "\"\""},
    {"Android.1_0.GAMES.STARTED.REGULAR._", "5"},
    {"MULTIPLAYER.claims.p1._", "\"g5 p2\""},
    {"MULTIPLAYER.claims.p2._", "\"g5 p1\""},
};
// Keys an allowed operation below may change; every other seeded key keeps its value.
const std::vector<std::string> kPlayersOwn = {
    "MULTIPLAYER.matchmaking.p1._", "MULTIPLAYER.presence.p1._", "MULTIPLAYER.games.g1.deck._",
    "MULTIPLAYER.games.g1.moves._", "Android.1_0.GAMES.STARTED.REGULAR._"};

// Gives the NATS subject under which the bucket stores a key: "Other._" becomes
// "$KV.vorlin.Other._". Wildcards pass through unchanged, so Key("MULTIPLAYER.>") is a filter over
// that whole branch.
std::string Key(const std::string& key) {
    return "$KV." + kBucket + "." + key;
}

// A consumer of the bucket made the way the app makes one: the API subject names a filter, and
// so does the request's body (the server holds them to be the same).
std::string ConsumerConfig(const std::string& filter) {
    // The name must be the one MayWatch puts into its request subjects. Messages go below
    // _INBOX.p1, the inbox p1 may listen to, so a refusal is not owed to the delivery subject. The
    // threshold is in nanoseconds: the server drops a consumer left unused for 5 s.
    return R"({"stream_name":")" + kStream + R"(","config":{"name":"hostile","deliver_subject":)" +
           R"("_INBOX.p1.hostile","deliver_policy":"last_per_subject","ack_policy":"none",)" +
           R"("filter_subject":")" + Key(filter) + R"(","mem_storage":true,)" +
           R"("num_replicas":1,"inactive_threshold":5000000000}})";
}
// Asks the server for a consumer with a raw API request, so that the filter in the subject and the
// one in the body can differ. No answer and an answer that holds an error both count as refused;
// the consumer's messages are not read.
bool MayWatch(RawClient& client, const std::string& subjectFilter, const std::string& bodyFilter) {
    const auto answer =
        client.Request("$JS.API.CONSUMER.CREATE." + kStream + ".hostile." + Key(subjectFilter),
                       ConsumerConfig(bodyFilter));
    const bool made = answer && answer->find("\"error\"") == std::string::npos;
    // Each call uses the same consumer name, so one left behind would still be there when the next
    // row asks for its own. The answer is ignored: a failed delete does not change what this row
    // found out.
    if (made) client.Request("$JS.API.CONSUMER.DELETE." + kStream + ".hostile", "");
    return made;
}

// The value differs from every seeded one, so a write that gets through to another's key also
// shows in the comparison at the end of the test.
bool MayPut(RawClient& client, const std::string& key) {
    return client.Put(key, "\"written\"") == NATS_OK;
}
// A missing key reads as no value too, so a refusal means something only for a key that exists.
// The refused reads in the table all name keys from kSeeded.
bool MayRead(RawClient& client, const std::string& key) {
    return client.Get(key).has_value();
}
// A rollup header makes the server drop older messages once the new one is stored: "sub" drops
// those of the same subject, "all" those of the whole stream. The table uses p1's own queue entry,
// which it may write, so what is refused there is the header and not the key.
bool MayRollUp(RawClient& client, const std::string& key, const std::string& rollup) {
    jsErrCode code{};
    return client.PutWithHeader(key, "\"rolled\"", "Nats-Rollup", rollup, code) == NATS_OK;
}
// Takes the last message of the key's subject through the stream API instead of the bucket's get.
// This is a second way to the same value, with a request subject of its own, so refusing the
// ordinary read does not by itself close it.
bool MayGetFromTheLeader(RawClient& client, const std::string& key) {
    natsMsg* message = nullptr;
    jsOptions options;
    jsOptions_Init(&options);
    // In milliseconds. A request the server refuses to pass on gets no reply, so this is how long
    // a refusal takes.
    options.Wait = 1000;
    jsErrCode code{};
    const natsStatus status = js_GetLastMsg(&message, client.JetStream(), kStream.c_str(),
                                            Key(key).c_str(), &options, &code);
    if (message != nullptr) natsMsg_Destroy(message);
    return status == NATS_OK;
}
// Asks for the stream's information with a subjects filter; without one the server leaves the
// subjects out of its reply. What comes back is names and message counts, not values.
bool MayListKeys(RawClient& client) {
    jsOptions options;
    jsOptions_Init(&options);
    options.Wait = 1000;
    // The options keep only the pointer, so the string has to live until the call returns.
    const std::string filter = Key("MULTIPLAYER.>");
    options.Stream.Info.SubjectsFilter = filter.c_str();
    jsStreamInfo* info = nullptr;
    jsErrCode code{};
    const natsStatus status =
        js_GetStreamInfo(&info, client.JetStream(), kStream.c_str(), &options, &code);
    // Success alone is not enough: the reply may carry no subjects. The seed puts keys below
    // MULTIPLAYER, so a permitted listing has a count above zero. The status is tested first,
    // because info may still be null after a failure.
    const bool listed =
        status == NATS_OK && info->State.Subjects != nullptr && info->State.Subjects->Count > 0;
    if (info != nullptr) jsStreamInfo_Destroy(info);
    return listed;
}

// The rights of p1 depend on how it signed in, so p1 without a game and p1 signed in for g1 are
// separate cases.
enum class Who { p1, p1InGameOne, matchmaker };

// One row of the table. The attempt returns whether the operation succeeded, not whether that is
// right; the test compares it with allowed. The text is worded to follow "may" or "may not" in the
// failure message.
struct Operation {
    const char* what;
    Who who;
    bool allowed;
    std::function<bool(RawClient&)> attempt;
};

// Runs against the cluster fixture, whose data is seeded by the operator before any row starts. As
// gives the credentials for a row's own client, and SignsIn tries others on a separate connection.
class PlayerRightsTest : public testing::nats::NatsClusterTest {
  protected:
    // The seed has to come before the first row: signing in for g1 depends on the playersIds
    // entries that list p1, and the refused reads need keys that are there.
    void SetUp() override {
        testing::nats::NatsClusterTest::SetUp();
        // An ASSERT that fails in the base SetUp returns only from that function, so without this
        // check the seeding would go on with servers that may not have started.
        if (HasFatalFailure()) return;
        RawClient op(Nats().Operator());
        ASSERT_EQ(op.Bound(), NATS_OK);
        for (const auto& [key, value] : kSeeded) ASSERT_EQ(op.Put(key, value), NATS_OK) << key;
        // A read refused must be told from a copy that has not applied the seed yet.
        ASSERT_TRUE(Nats().Server().WaitUntilCopiesCurrent(30s));
    }

    engine::NatsCredentials As(Who who) {
        switch (who) {
            case Who::p1:
                return Nats().Player("p1");
            case Who::p1InGameOne:
                return Nats().Player("p1", "g1");
            case Who::matchmaker:
                return Nats().Matchmaker();
        }
        // Each enumerator returns inside the switch; this covers a value outside the enumeration.
        return Nats().Player("p1");
    }

    // The client is a temporary, gone when the function returns. Failing to connect and failing to
    // reach the bucket both come out as false.
    bool SignsIn(engine::NatsCredentials credentials) {
        return RawClient(credentials).Bound() == NATS_OK;
    }
};

// Each row runs with a new client, and its outcome is compared with the table. All rows share one
// bucket and run in order, so later rows see what earlier ones wrote. The operator then checks the
// seeded keys, which catches damage that an attempt's own result would not show.
TEST_F(PlayerRightsTest, EveryOperationIsAllowedOrRefusedAsTheTableSays) {
    // The first row only returns true, because the loop has already asserted that its client
    // signed in. The other sign-in rows ignore the client they are given and open their own
    // through SignsIn.
    const std::vector<Operation> operations = {
        // Signing in.
        {"sign in with its own secret", Who::p1, true, [](RawClient&) { return true; }},
        {"sign in as p1 with another secret", Who::p1, false,
         [this](RawClient&) {
             // Both the name and the password belong to real players; only the pair is wrong.
             engine::NatsCredentials other = Nats().Player("p1");
             other.password = Nats().Player("p2").password;
             return SignsIn(other);
         }},
        {"sign in under a name that is a pattern", Who::p1, false,
         [this](RawClient&) {
             // In a NATS subject > matches all remaining tokens, so a name like this, set into a
             // permission, would act as a wildcard. The password stays p1's own.
             engine::NatsCredentials pattern = Nats().Player("p1");
             pattern.user = "p1.>";
             return SignsIn(pattern);
         }},
        {"sign in for a game that does not list it", Who::p1, false,
         [this](RawClient&) { return SignsIn(Nats().Player("p1", "g2")); }},
        {"sign in for a game that does not exist", Who::p1, false,
         [this](RawClient&) { return SignsIn(Nats().Player("p1", "gNone")); }},
        {"sign in for a game named by a pattern", Who::p1, false,
         [this](RawClient&) { return SignsIn(Nats().Player("p1", "*")); }},
        // Writing.
        {"write its own queue entry", Who::p1, true,
         [](RawClient& c) { return MayPut(c, "MULTIPLAYER.matchmaking.p1._"); }},
        {"write another player's queue entry", Who::p1, false,
         [](RawClient& c) { return MayPut(c, "MULTIPLAYER.matchmaking.p2._"); }},
        {"delete another player's queue entry", Who::p1, false,
         [](RawClient& c) { return c.Delete("MULTIPLAYER.matchmaking.p2._") == NATS_OK; }},
        {"write its own presence", Who::p1, true,
         [](RawClient& c) { return MayPut(c, "MULTIPLAYER.presence.p1._"); }},
        {"write another player's presence", Who::p1, false,
         [](RawClient& c) { return MayPut(c, "MULTIPLAYER.presence.p2._"); }},
        {"write a counter of the statistics", Who::p1, true,
         [](RawClient& c) { return c.Put("Android.1_0.GAMES.STARTED.REGULAR._", "6") == NATS_OK; }},
        {"write the moves of its game without signing in for it", Who::p1, false,
         [](RawClient& c) { return MayPut(c, "MULTIPLAYER.games.g1.moves._"); }},
        {"write who plays a game", Who::p1, false,
         [](RawClient& c) { return MayPut(c, "MULTIPLAYER.games.g2.playersIds.0._"); }},
        {"write a key outside the tree's parts", Who::p1, false,
         [](RawClient& c) { return MayPut(c, "Other._"); }},
        {"roll the bucket up from its own queue entry", Who::p1, false,
         [](RawClient& c) { return MayRollUp(c, "MULTIPLAYER.matchmaking.p1._", "all"); }},
        {"purge its own queue entry's history with a rollup", Who::p1, false,
         [](RawClient& c) { return MayRollUp(c, "MULTIPLAYER.matchmaking.p1._", "sub"); }},
        {"purge the bucket's stream", Who::p1, false,
         [](RawClient& c) { return c.PurgeStream(kBucket) == NATS_OK; }},
        {"delete the bucket", Who::p1, false,
         [](RawClient& c) { return c.DeleteBucket(kBucket) == NATS_OK; }},
        {"write the deck of the game it signed in for", Who::p1InGameOne, true,
         [](RawClient& c) { return MayPut(c, "MULTIPLAYER.games.g1.deck._"); }},
        {"write the moves of the game it signed in for", Who::p1InGameOne, true,
         [](RawClient& c) { return MayPut(c, "MULTIPLAYER.games.g1.moves._"); }},
        {"write the moves of another game", Who::p1InGameOne, false,
         [](RawClient& c) { return MayPut(c, "MULTIPLAYER.games.g2.moves._"); }},
        {"write who plays the game it signed in for", Who::p1InGameOne, false,
         [](RawClient& c) { return MayPut(c, "MULTIPLAYER.games.g1.playersIds.1._"); }},
        // Reading.
        {"read its own queue entry", Who::p1, true,
         [](RawClient& c) { return MayRead(c, "MULTIPLAYER.matchmaking.p1._"); }},
        {"read another player's queue entry", Who::p1, false,
         [](RawClient& c) { return MayRead(c, "MULTIPLAYER.matchmaking.p2._"); }},
        {"read who plays a game", Who::p1, true,
         [](RawClient& c) { return MayRead(c, "MULTIPLAYER.games.g2.playersIds.0._"); }},
        {"read the deck of its game without signing in for it", Who::p1, false,
         [](RawClient& c) { return MayRead(c, "MULTIPLAYER.games.g1.deck._"); }},
        {"read the deck of the game it signed in for", Who::p1InGameOne, true,
         [](RawClient& c) { return MayRead(c, "MULTIPLAYER.games.g1.deck._"); }},
        {"read the deck of another game", Who::p1InGameOne, false,
         [](RawClient& c) { return MayRead(c, "MULTIPLAYER.games.g2.deck._"); }},
        {"read another game's deck from the stream's leader", Who::p1InGameOne, false,
         [](RawClient& c) { return MayGetFromTheLeader(c, "MULTIPLAYER.games.g2.deck._"); }},
        {"read a counter of the statistics", Who::p1, true,
         [](RawClient& c) { return MayRead(c, "Android.1_0.GAMES.STARTED.REGULAR._"); }},
        // Watching.
        {"watch its own queue entry", Who::p1, true,
         [](RawClient& c) {
             // Subject and body name the same filter here. This is the allowed counterpart of the
             // row below that names p1's entry in the subject and another game in the body.
             return MayWatch(c, "MULTIPLAYER.matchmaking.p1.>", "MULTIPLAYER.matchmaking.p1.>");
         }},
        {"watch another player's queue entry", Who::p1, false,
         [](RawClient& c) {
             return MayWatch(c, "MULTIPLAYER.matchmaking.p2.>", "MULTIPLAYER.matchmaking.p2.>");
         }},
        {"watch the moves of the game it signed in for", Who::p1InGameOne, true,
         [](RawClient& c) {
             return MayWatch(c, "MULTIPLAYER.games.g1.moves.>", "MULTIPLAYER.games.g1.moves.>");
         }},
        {"watch the moves of its game without signing in for it", Who::p1, false,
         [](RawClient& c) {
             // The same request as in the row above; only the sign-in differs, so the refusal
             // comes from the missing game.
             return MayWatch(c, "MULTIPLAYER.games.g1.moves.>", "MULTIPLAYER.games.g1.moves.>");
         }},
        {"watch another game, its own entry named in the request's subject", Who::p1, false,
         [](RawClient& c) {
             // The subject alone is one p1 may use, as its own queue watch shows, so permissions
             // on subjects let the request through. The refusal has to come from the server
             // comparing the two filters.
             return MayWatch(c, "MULTIPLAYER.matchmaking.p1.>", "MULTIPLAYER.games.g2.deck.>");
         }},
        {"watch its own entry through a request that names no filter", Who::p1, false,
         [](RawClient& c) {
             // The library's own watch names its filter only in the body, where permissions on
             // subjects cannot see it. It is refused even for p1's own entry, whether the start
             // fails or no current keys arrive within 2 s.
             RawWatch watch(c, "MULTIPLAYER.matchmaking.p1.>");
             return watch.Started() == NATS_OK && watch.CurrentKeys(2s).has_value();
         }},
        // Listening.
        {"listen to every inbox", Who::p1, false,
         [](RawClient& c) { return c.MaySubscribe("_INBOX.>"); }},
        {"listen to another player's inbox", Who::p1, false,
         [](RawClient& c) { return c.MaySubscribe("_INBOX.p2.>"); }},
        {"listen to every write of the bucket", Who::p1, false,
         [](RawClient& c) { return c.MaySubscribe(Key(">")); }},
        {"listen to its own inbox", Who::p1, true,
         [](RawClient& c) { return c.MaySubscribe("_INBOX.p1.mine"); }},
        // Not closed: the names of the keys (not their values) can be listed.
        {"list the names of the bucket's keys", Who::p1, true,
         [](RawClient& c) { return MayListKeys(c); }},
        // The matchmakers' claims: no player reads or writes one, not even its own.
        {"read its own claim", Who::p1, false,
         [](RawClient& c) { return MayRead(c, "MULTIPLAYER.claims.p1._"); }},
        {"read another player's claim", Who::p1InGameOne, false,
         [](RawClient& c) { return MayRead(c, "MULTIPLAYER.claims.p2._"); }},
        {"watch the claims", Who::p1, false,
         [](RawClient& c) {
             // The claim carries p1's own name and the filters agree, so the refusal is about the
             // claims branch itself.
             return MayWatch(c, "MULTIPLAYER.claims.p1.>", "MULTIPLAYER.claims.p1.>");
         }},
        {"write its own claim", Who::p1, false,
         [](RawClient& c) { return MayPut(c, "MULTIPLAYER.claims.p1._"); }},
        {"release another player's claim", Who::p1InGameOne, false,
         [](RawClient& c) { return c.Put("MULTIPLAYER.claims.p2._", "\"\"") == NATS_OK; }},
        {"delete its own claim", Who::p1, false,
         [](RawClient& c) { return c.Delete("MULTIPLAYER.claims.p1._") == NATS_OK; }},
        // The matchmaker.
        {"write who plays a game", Who::matchmaker, true,
         [](RawClient& c) { return MayPut(c, "MULTIPLAYER.games.g3.playersIds.0._"); }},
        {"delete the bucket", Who::matchmaker, false,
         [](RawClient& c) { return c.DeleteBucket(kBucket) == NATS_OK; }},
        {"claim a player", Who::matchmaker, true,
         [](RawClient& c) { return MayPut(c, "MULTIPLAYER.claims.p4._"); }},
        {"read a claim", Who::matchmaker, true,
         [](RawClient& c) { return MayRead(c, "MULTIPLAYER.claims.p1._"); }},
    };

    int allowed = 0;
    int refused = 0;
    for (const Operation& operation : operations) {
        SCOPED_TRACE(operation.what);
        // A new connection for each row keeps the rights of one sign-in from reaching the next.
        // The wait is 1000 ms, which a refused JetStream request uses up before it fails.
        RawClient client(As(operation.who), 1000);
        // Without this stop, a client that never signed in would fail every attempt, and the rows
        // expecting a refusal would pass for the wrong reason.
        ASSERT_EQ(client.Bound(), NATS_OK);
        const bool done = operation.attempt(client);
        EXPECT_EQ(done, operation.allowed)
            << (operation.who == Who::matchmaker ? "the matchmaker" : "p1") << " may "
            << (operation.allowed ? "" : "not ") << operation.what;
        (done ? allowed : refused) += 1;
    }
    // The counts are of what happened, not of what the table expects, so a wrong outcome shifts
    // them too.
    std::printf("%zu operations: %d allowed, %d refused\n", operations.size(), allowed, refused);

    // The operator reads here, so a key that does not come back is truly missing and not merely
    // hidden from a player.
    RawClient op(Nats().Operator());
    ASSERT_EQ(op.Bound(), NATS_OK);
    for (const auto& [key, value] : kSeeded) {
        const auto stored = op.Get(key);
        EXPECT_TRUE(stored.has_value()) << key << " is gone";
        // A key in kPlayersOwn may hold a new value but must still exist, since no allowed row
        // deletes anything. Keys the matchmaker adds, such as the claim for p4, are not in the
        // seed and are not looked at.
        const bool own =
            std::find(kPlayersOwn.begin(), kPlayersOwn.end(), key) != kPlayersOwn.end();
        if (!own) {
            EXPECT_EQ(stored, value) << key << " is another's and changed";
        }
    }
}

}  // namespace
