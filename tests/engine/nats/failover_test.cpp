// A three-node cluster loses the node a client is on in the middle of a stream of writes: no
// acknowledged write is lost, every write is told once, writes resume, and the client's listener
// goes on hearing the changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <future>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/db/database.h"
#include "engine/nats/nats_tree_database.h"
#include "support/nats_fixture.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kWrites = 1000;
constexpr int kKillAfter = 300;  // writes told before the kill

// A few runs in every test run; the figures of many (VORLIN_FAILOVER_RUNS=20) are taken by hand.
int Runs() {
    if (const char* runs = std::getenv("VORLIN_FAILOVER_RUNS")) return std::atoi(runs);
#if defined(__SANITIZE_ADDRESS__)
    return 3;  // the sanitizer build is several times slower: fewer runs, the same checks
#else
    return 6;
#endif
}

// What the writes of one run were told, and when.
class Outcomes {
  public:
    void Told(int index, bool succeeded, const std::string& why = {}) {
        std::lock_guard lock(mutex_);
        if (!succeeded && failures_.size() < 5) {
            failures_.push_back(std::to_string(index) + ": " + why);
        }
        ++told_[static_cast<std::size_t>(index)];
        succeeded_[static_cast<std::size_t>(index)] = succeeded;
        if (succeeded) {
            ++successes_;
            if (killedAt_ && !resumedAt_) resumedAt_ = Clock::now();
        }
        ++count_;
        changed_.notify_all();
    }
    // Until count writes were told, whatever they were told.
    bool WaitForCount(int count, std::chrono::seconds bound) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, bound, [&] { return count_ >= count; });
    }
    bool WaitForAll(std::chrono::seconds bound) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, bound, [&] { return count_ >= kWrites; });
    }
    void Killed() {
        std::lock_guard lock(mutex_);
        killedAt_ = Clock::now();
    }
    // How long after the kill the first write succeeded.
    std::optional<Clock::duration> Pause() {
        std::lock_guard lock(mutex_);
        if (!killedAt_ || !resumedAt_) return std::nullopt;
        return *resumedAt_ - *killedAt_;
    }
    std::vector<int> Told() {
        std::lock_guard lock(mutex_);
        return told_;
    }
    std::vector<bool> Succeeded() {
        std::lock_guard lock(mutex_);
        return succeeded_;
    }
    // The first failures, for a look when a check fails.
    std::string Failures() {
        std::lock_guard lock(mutex_);
        std::string text;
        for (const std::string& failure : failures_) text += "\n  " + failure;
        return text;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int> told_ = std::vector<int>(kWrites, 0);
    std::vector<bool> succeeded_ = std::vector<bool>(kWrites, false);
    std::vector<std::string> failures_;
    int successes_ = 0;
    int count_ = 0;
    std::optional<Clock::time_point> killedAt_;
    std::optional<Clock::time_point> resumedAt_;
};

// The latest value a listener heard.
class Latest {
  public:
    ValueListener Listener() {
        return [this](const ValueChange& change) {
            if (change.error) return;
            std::lock_guard lock(mutex_);
            value_ = change.snapshot.Value();
            changed_.notify_all();
        };
    }
    bool WaitFor(const std::function<bool(const Json&)>& condition, std::chrono::seconds bound) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, bound, [&] { return condition(value_); });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    Json value_;
};

// Writes until a write succeeds or 30 s are up; answers the last failure, empty on success.
std::string WriteUntilDone(const Database& database, const std::string& path, const Json& value) {
    std::string failure = "no answer";
    for (const auto deadline = Clock::now() + 30s; Clock::now() < deadline;) {
        auto told = std::make_shared<std::promise<std::string>>();
        database.Root().Child(path).SetValue(
            value, [told] { told->set_value(""); },
            [told](const DatabaseError& error) { told->set_value(error.message); });
        auto outcome = told->get_future();
        if (outcome.wait_for(30s) != std::future_status::ready) return "no answer";
        failure = outcome.get();
        if (failure.empty()) return "";
        // A write refused at once (no responder while a leader is elected) is not sent again
        // back to back for the whole wait.
        std::this_thread::sleep_for(100ms);
    }
    return failure;
}

Json ReadBack(const Database& database, const std::string& path) {
    auto read = std::make_shared<std::promise<Json>>();
    database.Root().Child(path).GetValueOnce(
        [read](const Snapshot& snapshot) { read->set_value(snapshot.Value()); },
        [read](const DatabaseError& error) { read->set_value("failed: " + error.message); });
    auto value = read->get_future();
    if (value.wait_for(30s) != std::future_status::ready) return "no answer";
    return value.get();
}

class Failover : public ::testing::Test {
  protected:
    // A cluster of three for the whole stream of runs, each of which takes seconds.
    testing::nats::NatsTestServer& Nats() { return server_; }

  private:
    testing::nats::NatsTestServer server_{{.nodes = 3, .bound = std::chrono::seconds(900)}};
};

TEST_F(Failover, KillingTheNodeAClientIsOnLosesNoAcknowledgedWrite) {
    NatsSettings settings = Nats().SettingsFor<NatsSettings>(NatsRole::matchmaker);
    settings.watchRenewal = 5s;
    auto backend = std::make_shared<NatsTreeDatabase>(settings);
    Database client(backend);
    // Another device checks what the cluster kept.
    Database checker(
        std::make_shared<NatsTreeDatabase>(Nats().SettingsFor<NatsSettings>(NatsRole::matchmaker)));

    std::vector<long long> pauses;
    for (int run = 0; run < Runs(); ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const std::string prefix = "faults/r" + std::to_string(run);
        Latest heard;
        const DatabaseReference listened = client.Root().Child(prefix);
        const ListenerId listener = listened.AddValueListener(heard.Listener());
        ASSERT_TRUE(heard.WaitFor([](const Json& value) { return value.is_null(); }, 10s));

        // One write after the other, each started once the previous one was told; after the
        // first kKillAfter the stream waits for the kill, then goes on.
        Outcomes outcomes;
        std::promise<void> killed;
        std::thread writer([&client, &outcomes, &prefix, gone = killed.get_future()] {
            for (int i = 0; i < kWrites; ++i) {
                if (i == kKillAfter) gone.wait();
                auto told = std::make_shared<std::promise<void>>();
                client.Root()
                    .Child(prefix + "/k" + std::to_string(i))
                    .SetValue(
                        i,
                        [&outcomes, told, i] {
                            outcomes.Told(i, true);
                            told->set_value();
                        },
                        [&outcomes, told, i](const DatabaseError& error) {
                            outcomes.Told(i, false, error.message);
                            told->set_value();
                        });
                told->get_future().wait();
            }
        });
        const bool streaming = outcomes.WaitForCount(kKillAfter, 60s);
        const std::optional<int> node = Nats().NodeOfUrl(backend->ConnectedServer());
        if (streaming && node) {
            outcomes.Killed();
            Nats().KillNode(*node);
        }
        killed.set_value();
        writer.join();
        ASSERT_TRUE(streaming);
        ASSERT_TRUE(node.has_value()) << backend->ConnectedServer();
        ASSERT_TRUE(outcomes.WaitForAll(1s));

        const std::vector<int> told = outcomes.Told();
        for (int i = 0; i < kWrites; ++i) ASSERT_EQ(told[i], 1) << "write " << i;
        const std::optional<Clock::duration> pause = outcomes.Pause();
        ASSERT_TRUE(pause.has_value())
            << "no write succeeded after the kill" << outcomes.Failures();
        pauses.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(*pause).count());
        EXPECT_LT(*pause, 10s)
            << std::chrono::duration_cast<std::chrono::milliseconds>(*pause).count() << " ms";

        ASSERT_TRUE(Nats().Server().WaitUntilCopiesCurrent(30s));
        const Json kept = ReadBack(checker, prefix);
        const std::vector<bool> succeeded = outcomes.Succeeded();
        for (int i = 0; i < kWrites; ++i) {
            if (!succeeded[i]) continue;
            ASSERT_EQ(kept.value("k" + std::to_string(i), Json()), i)
                << "acknowledged write " << i << " lost";
        }

        // The listener went through the fail-over with its client and hears what comes later
        // (a write that failed while the cluster settled is written again, as a caller would).
        ASSERT_EQ(WriteUntilDone(client, prefix + "/done", true), "");
        EXPECT_TRUE(heard.WaitFor(
            [](const Json& value) { return value.is_object() && value.value("done", false); }, 30s))
            << "the listener went deaf";
        listened.RemoveValueListener(listener);
        Nats().RestartNode(*node);
    }
    std::sort(pauses.begin(), pauses.end());
    if (!pauses.empty()) {
        std::cout << "writes resumed after " << pauses.front() << " to " << pauses.back()
                  << " ms (median " << pauses[pauses.size() / 2] << " ms) in " << pauses.size()
                  << " runs\n";
    }
}

}  // namespace
}  // namespace engine
