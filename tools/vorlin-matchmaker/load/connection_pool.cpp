/*
 * Opens many database connections in parallel and counts those that reached a server. Up to
 * sixteen threads draw indexes from one atomic counter, and each builds the backend for its index
 * and waits on it until the deadline. Once the threads are joined, the backends are wrapped as
 * databases in the order of the settings and counted with the same test that callers can use on a
 * single database.
 */
#include "load/connection_pool.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/nats/nats_tree_database.h"

namespace vorlin::matchmaker {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Sign-ins waiting for the service at once; more only lengthen its queue.
constexpr int kMakersAtOnce = 16;
constexpr auto kPoll = std::chrono::milliseconds(50);

}  // namespace

bool IsConnected(const engine::Database& database) {
    // A database on another kind of backend gives a null cast and counts as not connected.
    const auto* nats = dynamic_cast<const engine::NatsTreeDatabase*>(database.Backend().get());
    return nats != nullptr && !nats->ConnectedServer().empty();
}

MadeConnections MakeConnections(const std::vector<engine::NatsSettings>& settings,
                                SteadyClock::time_point deadline) {
    const auto start = SteadyClock::now();
    std::vector<std::shared_ptr<engine::NatsTreeDatabase>> backends(settings.size());
    std::atomic<std::size_t> next = 0;
    std::vector<std::thread> makers;
    const auto count = std::min<std::size_t>(kMakersAtOnce, settings.size());
    for (std::size_t i = 0; i < count; ++i) {
        makers.emplace_back([&] {
            // Each index is handed out once and the vector already has its full size, so the
            // threads write separate slots without a lock.
            for (std::size_t at = next++; at < settings.size(); at = next++) {
                // The first connection is tried here, sign-in included; a refused or slow one is
                // tried again in the background.
                backends[at] = std::make_shared<engine::NatsTreeDatabase>(settings[at]);
                // After the deadline this wait ends at once, but the remaining backends are still
                // made, so the result has one database for each setting.
                while (backends[at]->ConnectedServer().empty() && SteadyClock::now() < deadline) {
                    std::this_thread::sleep_for(kPoll);
                }
            }
        });
    }
    for (std::thread& maker : makers) maker.join();
    MadeConnections made;
    for (auto& backend : backends) made.databases.emplace_back(std::move(backend));
    made.connected = static_cast<std::size_t>(
        std::count_if(made.databases.begin(), made.databases.end(), IsConnected));
    made.took = SteadyClock::now() - start;
    return made;
}

}  // namespace vorlin::matchmaker
