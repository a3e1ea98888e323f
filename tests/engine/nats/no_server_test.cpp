// With no server to reach, the backend starts at once and every operation fails as unavailable
// within its time-out: an app whose server is down must not freeze at start.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

#include "engine/db/database.h"
#include "engine/nats/nats_tree_database.h"
#include "engine/natsserver/node_ports.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

TEST(NoServer, TheBackendStartsAtOnceAndOperationsFailAsUnavailable) {
    NatsSettings settings;
    settings.servers = {"nats://127.0.0.1:" + std::to_string(ChoosePorts(1, {}).front().client)};
    settings.user = "player";
    settings.password = "secret";
    settings.operationTimeout = 500ms;

    auto started = std::async(std::launch::async,
                              [&] { return std::make_shared<NatsTreeDatabase>(settings); });
    ASSERT_EQ(started.wait_for(10s), std::future_status::ready) << "creating the backend blocked";
    const Database database(started.get());

    auto failed = std::make_shared<std::promise<DatabaseError>>();
    database.Root()
        .Child("Android/x")
        .GetValueOnce(
            [failed](const Snapshot&) {
                failed->set_value({DatabaseErrorCode::storage, "read"});
            },
            [failed](const DatabaseError& error) { failed->set_value(error); });
    auto outcome = failed->get_future();
    ASSERT_EQ(outcome.wait_for(10s), std::future_status::ready) << "the read never ended";
    EXPECT_EQ(outcome.get().code, DatabaseErrorCode::unavailable);
}

}  // namespace
}  // namespace engine
