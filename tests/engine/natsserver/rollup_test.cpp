// A put with a rollup header would remove every other key of the bucket, whatever the writer's
// permissions on keys: the bucket's stream refuses such puts, also a bucket made before it did.
#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "engine/natsserver/local_nats_server.h"
#include "raw_client.h"
#include "support/nats_fixture.h"

namespace {

using engine::NatsRole;
using natsserver_test::RawClient;
using testing::nats::TemporaryFolder;
using testing::nats::TimeBound;
using namespace std::chrono_literals;

// Keys of a game, a player's presence and the statistics; the player may write the last three.
const std::map<std::string, std::string> kKeys = {
    {"MULTIPLAYER.games.g1.playersIds._", "[\"p1\",\"p2\"]"},
    {"MULTIPLAYER.games.g1.moves.0._", "\"7-S\""},
    {"MULTIPLAYER.presence.p1._", "true"},
    {"Android.1_0_0.GAMES.STARTED.REGULAR._", "12"},
};
constexpr const char* kTarget = "MULTIPLAYER.presence.p1._";

// What the server answers a rollup on a stream that does not allow them.
constexpr jsErrCode kRollupNotPermitted = static_cast<jsErrCode>(10111);

void WriteKeys(const engine::NatsCredentials& matchmaker) {
    RawClient writer(matchmaker);
    ASSERT_EQ(writer.Bound(), NATS_OK);
    for (const auto& [key, value] : kKeys) ASSERT_EQ(writer.Put(key, value), NATS_OK) << key;
}

void ExpectEveryKeyKept(const engine::NatsCredentials& reader) {
    RawClient client(reader);
    ASSERT_EQ(client.Bound(), NATS_OK);
    for (const auto& [key, value] : kKeys) EXPECT_EQ(client.Get(key), value) << key;
}

struct RollupCase {
    NatsRole role;
    const char* rollup;  // the header's value: "all" (the stream) or "sub" (the subject)
};

void PrintTo(const RollupCase& c, std::ostream* out) {
    *out << engine::RoleName(c.role) << " rolls up " << c.rollup;
}

class RollupTest : public testing::nats::NatsClusterTest,
                   public ::testing::WithParamInterface<RollupCase> {};

TEST_P(RollupTest, IsRefusedAndEveryKeyStays) {
    WriteKeys(Nats().Matchmaker());
    ASSERT_TRUE(Nats().Server().WaitUntilCopiesCurrent(30s));
    // The player writes its own presence.
    RawClient writer(GetParam().role == NatsRole::player
                         ? Nats().Player("p1")
                         : Nats().Server().CredentialsFor(GetParam().role));
    ASSERT_EQ(writer.Bound(), NATS_OK);
    EXPECT_EQ(writer.AllowsRollups(), false);
    jsErrCode code{};
    EXPECT_NE(writer.PutWithHeader(kTarget, "false", "Nats-Rollup", GetParam().rollup, code),
              NATS_OK);
    EXPECT_EQ(code, kRollupNotPermitted);
    ExpectEveryKeyKept(Nats().Operator());
    // The same key is still written by an ordinary put.
    EXPECT_EQ(writer.Put(kTarget, "false"), NATS_OK);
}

INSTANTIATE_TEST_SUITE_P(Roles, RollupTest,
                         ::testing::Values(RollupCase{NatsRole::player, "all"},
                                           RollupCase{NatsRole::player, "sub"},
                                           RollupCase{NatsRole::matchmaker, "all"},
                                           RollupCase{NatsRole::matchmaker, "sub"}));

// A bucket whose stream accepts rollups, as the client library creates it and as earlier
// versions left it, refuses them from the next start on.
TEST(RollupOnStartTest, ExistingBucketIsMadeToRefuseThem) {
    TimeBound bound(120s);
    TemporaryFolder folder("nats-rollup");
    engine::LocalNatsServerOptions options;
    options.folder = folder.Path();
    {
        engine::LocalNatsServer server(options);
        RawClient owner(server.CredentialsFor(NatsRole::operator_));
        ASSERT_EQ(owner.Bound(), NATS_OK);
        ASSERT_EQ(owner.AllowRollups(), NATS_OK);
        ASSERT_EQ(owner.AllowsRollups(), true);
        WriteKeys(server.CredentialsFor(NatsRole::matchmaker));
    }
    engine::LocalNatsServer server(options);
    RawClient player(server.PlayerSignIn("p1"));
    ASSERT_EQ(player.Bound(), NATS_OK);
    EXPECT_EQ(player.AllowsRollups(), false);
    jsErrCode code{};
    EXPECT_NE(player.PutWithHeader(kTarget, "false", "Nats-Rollup", "all", code), NATS_OK);
    ExpectEveryKeyKept(server.CredentialsFor(NatsRole::operator_));
}

}  // namespace
