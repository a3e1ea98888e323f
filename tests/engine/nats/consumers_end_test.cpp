// Every watch is a consumer of the bucket's stream on some node of the cluster: when its listener
// or its read ends, the consumer goes too, on every node, also for a listener removed before its
// current values were in, and for those still running when the database closes.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/db/database.h"
#include "engine/nats/nats_tree_database.h"
#include "engine/natsserver/health_check.h"
#include "support/nats_fixture.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// The consumers of the bucket's stream each node holds, as its monitoring port reports them;
// -1 for a node that does not answer.
std::vector<long> ConsumersPerNode(testing::nats::NatsTestServer& nats, int nodes) {
    std::vector<long> counts;
    for (int node = 0; node < nodes; ++node) {
        const HttpAnswer answer =
            HttpGet(nats.Server().Ports(node).monitor, "/jsz?streams=true", 2s);
        const Json report = Json::parse(answer.body, nullptr, /*allow_exceptions=*/false);
        long count = answer.status == 200 ? 0 : -1;
        if (report.is_object()) {
            for (const Json& account : report.value("account_details", Json::array())) {
                for (const Json& stream : account.value("stream_detail", Json::array())) {
                    if (stream.value("name", "") != "KV_vorlin") continue;
                    count += stream.value("state", Json::object()).value("consumer_count", 0L);
                }
            }
        }
        counts.push_back(count);
    }
    return counts;
}

// Polls until every node holds as many consumers as expected, at most bound.
bool ConsumersReturnTo(testing::nats::NatsTestServer& nats, const std::vector<long>& expected,
                       std::chrono::seconds bound, std::vector<long>& last) {
    for (const auto deadline = std::chrono::steady_clock::now() + bound;;) {
        last = ConsumersPerNode(nats, static_cast<int>(expected.size()));
        if (last == expected) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(100ms);
    }
}

std::string Text(const std::vector<long>& counts) {
    std::string text;
    for (const long count : counts) text += std::to_string(count) + " ";
    return text;
}

// Counts the first events of the listeners that heard one.
class FirstEvents {
  public:
    void Heard() {
        std::lock_guard lock(mutex_);
        ++count_;
        arrived_.notify_all();
    }
    bool WaitFor(int count) {
        std::unique_lock lock(mutex_);
        return arrived_.wait_for(lock, 30s, [&] { return count_ >= count; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    int count_ = 0;
};

using ConsumersEnd = testing::nats::NatsClusterTest;

TEST_F(ConsumersEnd, WithTheirListenersOnEveryNode) {
    constexpr int kNodes = 3;
    const std::vector<long> before = ConsumersPerNode(Nats(), kNodes);
    ASSERT_EQ(before.size(), 3u);
    for (const long count : before) ASSERT_GE(count, 0) << Text(before);

    std::optional<Database> database(
        std::make_shared<NatsTreeDatabase>(Nats().SettingsFor<NatsSettings>(NatsRole::matchmaker)));
    DatabaseReference queue = database->Root().Child("MULTIPLAYER/matchmaking");
    for (int i = 0; i < 20; ++i) queue.Child("p" + std::to_string(i)).SetValue("placeholder");
    database->WaitUntilIdle();

    // Listeners of both kinds: half removed at once, before their current values can be in, the
    // other half once they heard their first event.
    auto heard = std::make_shared<FirstEvents>();
    std::vector<std::pair<DatabaseReference, ListenerId>> kept;
    for (int i = 0; i < 40; ++i) {
        const DatabaseReference node = i % 4 < 2 ? queue : queue.Child("p" + std::to_string(i));
        ListenerId id = 0;
        if (i % 2 == 0) {
            id = node.AddValueListener([heard, told = false](const ValueChange&) mutable {
                if (!std::exchange(told, true)) heard->Heard();
            });
        } else {
            id = node.AddChildListener([heard](const ChildChange& change) {
                if (change.currentDone) heard->Heard();
            });
        }
        if (i < 20) {
            node.RemoveValueListener(id);
        } else {
            kept.emplace_back(node, id);
        }
    }
    ASSERT_TRUE(heard->WaitFor(20)) << "the listeners kept did not all hear their first event";
    // The report counts them: otherwise the checks below would prove nothing.
    long listening = 0;
    for (const long count : ConsumersPerNode(Nats(), kNodes)) listening += count;
    long started = 0;
    for (const long count : before) started += count;
    EXPECT_GE(listening, started + 20);
    // Reads of a subtree watch it too.
    for (int i = 0; i < 5; ++i) queue.GetValueOnce([](const Snapshot&) {});
    database->WaitUntilIdle();
    for (const auto& [node, id] : kept) node.RemoveValueListener(id);

    std::vector<long> last;
    EXPECT_TRUE(ConsumersReturnTo(Nats(), before, 20s, last))
        << "before: " << Text(before) << "after: " << Text(last);

    // Those still listening when the database closes go with it.
    for (int i = 0; i < 10; ++i) queue.AddValueListener([](const ValueChange&) {});
    // The references hold the backend too.
    kept.clear();
    queue = DatabaseReference();
    database.reset();
    EXPECT_TRUE(ConsumersReturnTo(Nats(), before, 20s, last))
        << "before: " << Text(before) << "after closing: " << Text(last);
}

}  // namespace
}  // namespace engine
