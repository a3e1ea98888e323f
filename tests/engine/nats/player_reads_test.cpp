// What a player may read through the tree database, a large subtree (read by a watch) included:
// a read it may not make fails as refused, not as unavailable, and one it may make reads back.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>

#include "engine/db/database.h"
#include "engine/nats/nats_tree_database.h"
#include "support/nats_fixture.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// The value read, or "refused", or the failure's message.
Json ReadAs(const Database& database, const std::string& path) {
    auto read = std::make_shared<std::promise<Json>>();
    database.Root().Child(path).GetValueOnce(
        [read](const Snapshot& snapshot) { read->set_value(snapshot.Value()); },
        [read](const DatabaseError& error) {
            read->set_value(error.code == DatabaseErrorCode::permission ? Json("refused")
                                                                        : Json(error.message));
        });
    auto value = read->get_future();
    if (value.wait_for(20s) != std::future_status::ready) return "no answer";
    return value.get();
}

using PlayerReads = testing::nats::NatsSingleNodeTest;

TEST_F(PlayerReads, ARefusedReadFailsAsRefused) {
    Database matchmaker(
        std::make_shared<NatsTreeDatabase>(Nats().SettingsFor<NatsSettings>(NatsRole::matchmaker)));
    Json own = Json::object();
    for (int i = 0; i < 40; ++i) own["k" + std::to_string(i)] = i;
    Json queue = {{"p1", own}, {"p2", "placeholder"}};
    std::promise<void> written;
    matchmaker.Root().Child("MULTIPLAYER/matchmaking").SetValue(queue, [&] {
        written.set_value();
    });
    ASSERT_EQ(written.get_future().wait_for(20s), std::future_status::ready);

    Database player(
        std::make_shared<NatsTreeDatabase>(Nats().SettingsForPlayer<NatsSettings>("p1")));
    const struct {
        const char* path;
        Json expected;
    } cases[] = {
        {"MULTIPLAYER/matchmaking/p1", own},  // its own entry, more keys than are read one by one
        {"MULTIPLAYER/matchmaking/p2", "refused"},
        {"MULTIPLAYER/matchmaking", "refused"},  // the whole queue
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ReadAs(player, c.path), c.expected);
    }
}

}  // namespace
}  // namespace engine
