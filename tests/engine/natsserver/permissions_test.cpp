// What each role may do with the bucket, tried with the NATS library's own calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "engine/nats/nats_client.h"
#include "engine/natsserver/nats_roles.h"
#include "raw_client.h"
#include "support/nats_fixture.h"

namespace {

using engine::NatsRole;
using natsserver_test::RawClient;
using natsserver_test::RawWatch;
using namespace std::chrono_literals;

// Has to equal the bucket in the fixture's credentials, which RawClient binds to: the subjects and
// stream names expected below are built from it, such as "$KV.vorlin.AndroidX.y._".
const std::string kBucket = "vorlin";

engine::NatsCredentials As(testing::nats::NatsTestServer& nats, NatsRole role) {
    return nats.Server().CredentialsFor(role);
}

// Game g1 lists p1 and p2: written before anyone signs in for it.
void MakeGameOne(testing::nats::NatsTestServer& nats) {
    RawClient op(nats.Operator());
    ASSERT_EQ(op.Bound(), NATS_OK);
    ASSERT_EQ(op.Put("MULTIPLAYER.games.g1.playersIds.0._", "\"p1\""), NATS_OK);
    ASSERT_EQ(op.Put("MULTIPLAYER.games.g1.playersIds.1._", "\"p2\""), NATS_OK);
}

bool Contains(const std::vector<std::string>& items, const std::string& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

// A player signs in as p1, for a game when one is named.
struct PutCase {
    NatsRole role;
    std::string key;
    bool allowed;
    std::string game = "";
};

void PrintTo(const PutCase& c, std::ostream* out) {
    *out << (c.role == NatsRole::player ? "p1" : engine::RoleName(c.role))
         << (c.game.empty() ? "" : " in " + c.game) << " puts " << c.key
         << (c.allowed ? " (allowed)" : " (refused)");
}

class KeyPutTest : public testing::nats::NatsSingleNodeTest,
                   public ::testing::WithParamInterface<PutCase> {};

// A refused put does not fail fast: it times out after the JetStream wait (1 s here), and the
// cause reaches only the error handler.
TEST_P(KeyPutTest, WritesOnlyTheKeysOfItsRole) {
    const PutCase& c = GetParam();
    MakeGameOne(Nats());
    RawClient writer(c.role == NatsRole::player ? Nats().Player("p1", c.game) : As(Nats(), c.role));
    ASSERT_EQ(writer.Bound(), NATS_OK);
    const natsStatus status = writer.Put(c.key, "written");
    RawClient reader(Nats().Operator());
    ASSERT_EQ(reader.Bound(), NATS_OK);
    if (c.allowed) {
        EXPECT_EQ(status, NATS_OK);
        EXPECT_EQ(reader.Get(c.key), "written");
        EXPECT_EQ(writer.AsyncErrors(), std::vector<std::string>{});
    } else {
        EXPECT_NE(status, NATS_OK);
        EXPECT_TRUE(writer.HeardViolationOn("$KV." + kBucket + "." + c.key, 2s))
            << ::testing::PrintToString(writer.AsyncErrors());
        EXPECT_NE(reader.Get(c.key), "written");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Roles, KeyPutTest,
    ::testing::Values(
        PutCase{NatsRole::player, "Android.x._", true},
        PutCase{NatsRole::player, "Android.devices.d1.model._", true},
        PutCase{NatsRole::player, "MULTIPLAYER.matchmaking.p1._", true},
        PutCase{NatsRole::player, "MULTIPLAYER.matchmaking.p2._", false},
        PutCase{NatsRole::player, "MULTIPLAYER.presence.p1._", true},
        PutCase{NatsRole::player, "MULTIPLAYER.games.g1.deck._", false},
        PutCase{NatsRole::player, "MULTIPLAYER.games.g1.deck._", true, "g1"},
        PutCase{NatsRole::player, "MULTIPLAYER.games.g1.moves.3.card._", true, "g1"},
        PutCase{NatsRole::player, "MULTIPLAYER.games.g1.playersIds.0._", false, "g1"},
        PutCase{NatsRole::player, "MULTIPLAYER.games.g1.playersIds._", false, "g1"},
        // Neither another part of a game, nor a key that only starts like an allowed one.
        PutCase{NatsRole::player, "MULTIPLAYER.games.g1.winner._", false, "g1"},
        PutCase{NatsRole::player, "AndroidX.y._", false},
        // A player's own entry is below the queue's node, not the node itself.
        PutCase{NatsRole::player, "MULTIPLAYER.matchmaking._", false},
        PutCase{NatsRole::player, "MULTIPLAYER._", false},
        PutCase{NatsRole::matchmaker, "MULTIPLAYER.games.g1.playersIds.0._", true},
        PutCase{NatsRole::matchmaker, "MULTIPLAYER.games.g1.winner._", true},
        PutCase{NatsRole::matchmaker, "Anything.at.all._", true}));

class ReaderTest : public testing::nats::NatsSingleNodeTest,
                   public ::testing::WithParamInterface<NatsRole> {};

// Everything a get and a watch need is granted: nothing on the way is refused. The service
// watches with the library's own watch, whose consumer names its filter in the request's body.
TEST_P(ReaderTest, GetsAndWatchesTheWholeBucket) {
    // The matchmaker writes the data because a player may not put playersIds. Both puts come
    // before the watches start, so they arrive as current values and not as changes.
    RawClient matchmaker(Nats().Matchmaker());
    ASSERT_EQ(matchmaker.Bound(), NATS_OK);
    ASSERT_EQ(matchmaker.Put("MULTIPLAYER.games.g1.playersIds.0._", "p1"), NATS_OK);
    ASSERT_EQ(matchmaker.Put("Android.count._", "7"), NATS_OK);

    // A request refused would time out; a slow machine must not look like one.
    RawClient reader(As(Nats(), GetParam()), 5000);
    ASSERT_EQ(reader.Bound(), NATS_OK);
    // A lambda, because the errors must be collected when a check fails, not here, where the list
    // would still be incomplete. GoogleTest evaluates the streamed message only on failure.
    const auto heard = [&reader] { return ::testing::PrintToString(reader.AsyncErrors()); };
    EXPECT_EQ(reader.Get("MULTIPLAYER.games.g1.playersIds.0._"), "p1");
    // Get gives none for a failed request as well as for a missing key; the check at the end that
    // no error was heard tells the two apart.
    EXPECT_EQ(reader.Get("Missing._"), std::nullopt);
    {
        // The three watches cover the whole bucket, one subtree and a single key. The inner block
        // destroys them before the final checks, which need the deletion of their consumers to
        // have been requested already.
        RawWatch everything(reader, ">");
        RawWatch game(reader, "MULTIPLAYER.games.g1.>");
        RawWatch one(reader, "Android.count._");
        ASSERT_EQ(everything.Started(), NATS_OK);
        ASSERT_EQ(game.Started(), NATS_OK);
        ASSERT_EQ(one.Started(), NATS_OK);
        // CurrentKeys reads up to the marker after the initial values. Each watch has to be read
        // that far before NextChange, which would otherwise return an initial value, or none on
        // meeting the marker.
        const auto all = everything.CurrentKeys(5s);
        ASSERT_TRUE(all.has_value()) << heard();
        EXPECT_TRUE(Contains(*all, "MULTIPLAYER.games.g1.playersIds.0._"));
        EXPECT_TRUE(Contains(*all, "Android.count._"));
        EXPECT_EQ(game.CurrentKeys(5s),
                  std::optional(std::vector<std::string>{"MULTIPLAYER.games.g1.playersIds.0._"}))
            << heard();
        EXPECT_EQ(one.CurrentKeys(5s), std::optional(std::vector<std::string>{"Android.count._"}))
            << heard();

        // Each put matches only one of the two narrow watches. The first change "one" hears must
        // therefore be Android.count._=8, which shows that the move before it was not delivered
        // there, while "everything" hears both in the order they were put.
        ASSERT_EQ(matchmaker.Put("MULTIPLAYER.games.g1.moves.0._", "7-S"), NATS_OK);
        ASSERT_EQ(matchmaker.Put("Android.count._", "8"), NATS_OK);
        EXPECT_EQ(everything.NextChange(5s), "MULTIPLAYER.games.g1.moves.0._=7-S") << heard();
        EXPECT_EQ(everything.NextChange(5s), "Android.count._=8");
        EXPECT_EQ(game.NextChange(5s), "MULTIPLAYER.games.g1.moves.0._=7-S");
        EXPECT_EQ(one.NextChange(5s), "Android.count._=8");
    }
    // The watches' consumers are deleted as they go: that must be allowed too.
    std::string error;
    // A refusal comes back asynchronously, after the call that caused it. The flush waits for the
    // server to answer what was sent, so a refused consumer deletion would be known before the
    // errors are read.
    EXPECT_EQ(reader.ErrorAfterFlush(error), NATS_OK) << error;
    EXPECT_EQ(reader.AsyncErrors(), std::vector<std::string>{});
}

// What a player may read is tried operation by operation in player_rights_test.cpp.
INSTANTIATE_TEST_SUITE_P(Roles, ReaderTest, ::testing::Values(NatsRole::matchmaker));

using BigWatchTest = testing::nats::NatsSingleNodeTest;

// Past about a megabyte the server asks a watch for flow control, and waits for the answer: a
// player's watch (the app's own consumer) answers it.
TEST_F(BigWatchTest, PlayerWatchesMoreThanTheFlowControlWindow) {
    constexpr int kValues = 2000;
    RawClient matchmaker(Nats().Matchmaker());
    ASSERT_EQ(matchmaker.Bound(), NATS_OK);
    const std::string value(1000, 'x');
    for (int i = 0; i < kValues; ++i) {
        ASSERT_EQ(matchmaker.Put("Android.k" + std::to_string(i) + "._", value), NATS_OK);
    }
    engine::NatsClient player(Nats().SettingsForPlayer<engine::NatsSettings>("p1"));
    auto started = player.Watch("Android.>", /*keysOnly=*/false);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<engine::KvWatch>>(started))
        << std::get<engine::DatabaseError>(started).message;
    auto& watch = *std::get<std::unique_ptr<engine::KvWatch>>(started);
    int puts = 0;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    for (bool done = false; !done && std::chrono::steady_clock::now() < deadline;) {
        auto next = watch.Next(1s);
        ASSERT_TRUE(std::holds_alternative<engine::WatchEvent>(next))
            << std::get<engine::DatabaseError>(next).message;
        const auto& event = std::get<engine::WatchEvent>(next);
        puts += std::holds_alternative<engine::WatchedPut>(event) ? 1 : 0;
        done = std::holds_alternative<engine::CurrentValuesDone>(event);
    }
    EXPECT_EQ(puts, kValues);
}

// PrintTo uses these values as indexes, so their order matters.
enum class StreamChange { deleteBucket, deleteStream, purgeStream };

struct StreamChangeCase {
    NatsRole role;
    StreamChange change;
};

void PrintTo(const StreamChangeCase& c, std::ostream* out) {
    // In the order of StreamChange: purgeStream is 2 and picks "purges its stream". A new
    // enumerator needs its text at the same position, or the index runs past the end.
    const char* names[] = {"deletes the bucket", "deletes its stream", "purges its stream"};
    *out << engine::RoleName(c.role) << " " << names[static_cast<int>(c.change)];
}

// The bucket is deleted through the key-value call, while the other two address the stream beneath
// it, KV_vorlin, directly. A role must be kept from both ways.
natsStatus Apply(RawClient& client, StreamChange change) {
    switch (change) {
        case StreamChange::deleteBucket:
            return client.DeleteBucket(kBucket);
        case StreamChange::deleteStream:
            return client.DeleteStream(kBucket);
        case StreamChange::purgeStream:
            return client.PurgeStream(kBucket);
    }
    // Reached only by a value outside the enumeration, since each case returns.
    return NATS_ERR;
}

class StreamChangeTest : public testing::nats::NatsSingleNodeTest,
                         public ::testing::WithParamInterface<StreamChangeCase> {};

TEST_P(StreamChangeTest, OnlyTheOperatorChangesTheStream) {
    RawClient op(Nats().Operator());
    ASSERT_EQ(op.Bound(), NATS_OK);
    ASSERT_EQ(op.Put("MULTIPLAYER.games.g1.deck._", "kept"), NATS_OK);

    RawClient client(GetParam().role == NatsRole::player ? Nats().Player("p1")
                                                         : As(Nats(), GetParam().role));
    ASSERT_EQ(client.Bound(), NATS_OK);
    EXPECT_NE(Apply(client, GetParam().change), NATS_OK);
    EXPECT_FALSE(client.AsyncErrors().empty());

    RawClient after(Nats().Operator());
    ASSERT_EQ(after.Bound(), NATS_OK) << "the bucket is gone";
    EXPECT_EQ(after.Get("MULTIPLAYER.games.g1.deck._"), "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Roles, StreamChangeTest,
    ::testing::Values(StreamChangeCase{NatsRole::player, StreamChange::deleteBucket},
                      StreamChangeCase{NatsRole::player, StreamChange::deleteStream},
                      StreamChangeCase{NatsRole::player, StreamChange::purgeStream},
                      StreamChangeCase{NatsRole::matchmaker, StreamChange::deleteBucket},
                      StreamChangeCase{NatsRole::matchmaker, StreamChange::deleteStream},
                      StreamChangeCase{NatsRole::matchmaker, StreamChange::purgeStream}));

using OperatorTest = testing::nats::NatsSingleNodeTest;

// The counterpart of StreamChangeTest: the call refused to the other roles works for the operator,
// so those refusals are not due to the call itself. The second client still signs in but finds no
// bucket to bind to.
TEST_F(OperatorTest, MayDeleteTheBucket) {
    RawClient op(Nats().Operator());
    ASSERT_EQ(op.Bound(), NATS_OK);
    EXPECT_EQ(op.DeleteBucket(kBucket), NATS_OK);
    RawClient after(Nats().Operator());
    EXPECT_NE(after.Bound(), NATS_OK);
}

// The password is checked: a wrong one, or none, does not sign in; a player's secret is the one
// its first sign-in brought.
using SignInTest = testing::nats::NatsSingleNodeTest;

TEST_F(SignInTest, NeedsTheUsersPassword) {
    engine::NatsCredentials matchmaker = Nats().Matchmaker();
    EXPECT_EQ(RawClient(matchmaker).Bound(), NATS_OK);
    matchmaker.password = Nats().Operator().password;
    EXPECT_EQ(RawClient(matchmaker).Connected(), NATS_CONNECTION_AUTH_FAILED);

    engine::NatsCredentials player = Nats().Player("p1");
    EXPECT_EQ(RawClient(player).Bound(), NATS_OK);
    player.password = Nats().Player("p2").password;
    EXPECT_EQ(RawClient(player).Connected(), NATS_CONNECTION_AUTH_FAILED);
    player.password.clear();
    EXPECT_EQ(RawClient(player).Connected(), NATS_CONNECTION_AUTH_FAILED);
    EXPECT_EQ(RawClient(Nats().Player("p1")).Bound(), NATS_OK);
}

}  // namespace
