// The shared tree database on a local NATS server, one node or a cluster of three (replicas 3):
//   BM_PutToWatch/nodes: one device sets a node, another device's listener hears it; the time
//     from the set to the event, reported as its median and 99th percentile in microseconds. The
//     writer is idle when each set starts, as it is when a move comes.
//   BM_Increments/nodes/connections: counter transactions, each connection incrementing in turn
//     as fast as it can; items per second are increments.
//   BM_SubtreeRead/nodes/keys: one read of a node whose subtree holds that many keys (one leaf
//     per child). Up to 16 keys are read one by one, more by one watch: 16 and 17 show the two.
//   BM_ChildChange/children: one child of a node with that many children changes; the time from
//     the set to the event of a child listener of the node, on one node (median and p99 in us).
//   BM_NewLeaf: a set of a leaf not there before (it looks for leaves below it to replace).
// Each family starts its own server in a temporary folder and stops it at the end.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/db/database.h"
#include "engine/nats/nats_tree_database.h"
#include "engine/natsserver/local_nats_server.h"

namespace vorlin::bench {
namespace {

using Clock = std::chrono::steady_clock;

// A server for one benchmark family.
class BenchServer {
  public:
    explicit BenchServer(int nodes) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vorlin-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        folder_ = pattern;
        engine::LocalNatsServerOptions options;
        options.folder = folder_;
        options.nodes = nodes;
        server_ = std::make_unique<engine::LocalNatsServer>(options);
    }
    ~BenchServer() {
        server_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::shared_ptr<engine::NatsTreeDatabase> Device() const {
        return std::make_shared<engine::NatsTreeDatabase>(
            engine::SettingsOf(server_->CredentialsFor(engine::NatsRole::matchmaker)));
    }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::LocalNatsServer> server_;
};

// The value a listener heard last.
class Heard {
  public:
    engine::ValueListener Listener() {
        return [this](const engine::ValueChange& change) {
            std::lock_guard lock(mutex_);
            value_ = change.snapshot.Value();
            changed_.notify_all();
        };
    }
    bool WaitFor(const engine::Json& value) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return value_ == value; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    engine::Json value_;
};

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

void BM_PutToWatch(benchmark::State& state) {
    const BenchServer server(static_cast<int>(state.range(0)));
    engine::Database writer(server.Device());
    engine::Database reader(server.Device());
    const engine::DatabaseReference node = writer.Root().Child("bench/moves");
    Heard heard;
    const engine::ListenerId id =
        reader.Root().Child("bench/moves").AddValueListener(heard.Listener());
    heard.WaitFor(engine::Json());
    std::vector<double> micros;
    int value = 0;
    for (auto _ : state) {
        ++value;
        // As a move comes: the writer has nothing else to do.
        writer.WaitUntilIdle();
        const auto start = Clock::now();
        node.SetValue(value);
        if (!heard.WaitFor(value)) {
            state.SkipWithError("the listener did not hear the write");
            break;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    reader.Root().Child("bench/moves").RemoveValueListener(id);
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
}
BENCHMARK(BM_PutToWatch)->ArgName("nodes")->Arg(1)->Arg(3)->Iterations(1000)->UseRealTime();

void BM_Increments(benchmark::State& state) {
    const BenchServer server(static_cast<int>(state.range(0)));
    const int connections = static_cast<int>(state.range(1));
    std::vector<std::unique_ptr<engine::Database>> devices;
    for (int i = 0; i < connections; ++i) {
        devices.push_back(std::make_unique<engine::Database>(server.Device()));
    }
    const auto increment = [](const engine::Json& current) -> std::optional<engine::Json> {
        return current.is_null() ? 1 : current.get<int>() + 1;
    };
    constexpr int kPerConnection = 200;
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (auto& device : devices) {
            threads.emplace_back([&device, &increment] {
                const engine::DatabaseReference counter =
                    device->Root().Child("bench/GAMES/STARTED/REGULAR");
                for (int i = 0; i < kPerConnection; ++i) counter.RunTransaction(increment);
                device->WaitUntilIdle();
            });
        }
        for (std::thread& thread : threads) thread.join();
    }
    state.SetItemsProcessed(state.iterations() * connections * kPerConnection);
}
BENCHMARK(BM_Increments)
    ->ArgNames({"nodes", "connections"})
    ->Args({1, 1})
    ->Args({1, 4})
    ->Args({3, 1})
    ->Args({3, 4})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A node with one leaf per child, written once per benchmark.
engine::DatabaseReference FilledNode(const engine::Database& database, int children) {
    const engine::DatabaseReference node = database.Root().Child("bench/queue");
    engine::Json value = engine::Json::object();
    for (int i = 0; i < children; ++i) value["p" + std::to_string(i)] = "placeholder";
    node.SetValue(value);
    database.WaitUntilIdle();
    return node;
}

void BM_SubtreeRead(benchmark::State& state) {
    const BenchServer server(static_cast<int>(state.range(0)));
    engine::Database database(server.Device());
    const engine::DatabaseReference node = FilledNode(database, static_cast<int>(state.range(1)));
    for (auto _ : state) {
        std::size_t children = 0;
        node.GetValueOnce([&](const engine::Snapshot& read) { children = read.Value().size(); });
        database.WaitUntilIdle();
        if (children != static_cast<std::size_t>(state.range(1))) {
            state.SkipWithError("the read missed children");
            break;
        }
    }
}
BENCHMARK(BM_SubtreeRead)
    ->ArgNames({"nodes", "keys"})
    ->Args({1, 1000})
    ->Args({1, 16})
    ->Args({1, 17})
    ->Args({3, 16})
    ->Args({3, 17})
    ->Iterations(20)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The last value a child listener heard of one child.
class HeardChild {
  public:
    explicit HeardChild(std::string child) : child_(std::move(child)) {}
    engine::ChildListener Listener() {
        return [this](const engine::ChildChange& change) {
            std::lock_guard lock(mutex_);
            if (change.currentDone) current_ = true;
            if (change.key == child_) value_ = change.value;
            changed_.notify_all();
        };
    }
    bool WaitFor(const engine::Json& value) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30),
                                 [&] { return current_ && value_ == value; });
    }

  private:
    const std::string child_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool current_ = false;
    engine::Json value_;
};

void BM_ChildChange(benchmark::State& state) {
    const BenchServer server(1);
    engine::Database writer(server.Device());
    engine::Database reader(server.Device());
    const engine::DatabaseReference node = FilledNode(writer, static_cast<int>(state.range(0)));
    HeardChild heard("p0");
    const engine::DatabaseReference listened = reader.Root().Child("bench/queue");
    const engine::ListenerId id = listened.AddChildListener(heard.Listener());
    if (!heard.WaitFor("placeholder")) state.SkipWithError("the listener heard no children");
    std::vector<double> micros;
    int value = 0;
    for (auto _ : state) {
        ++value;
        writer.WaitUntilIdle();
        const auto start = Clock::now();
        node.Child("p0").SetValue(value);
        if (!heard.WaitFor(value)) {
            state.SkipWithError("the listener did not hear the change");
            break;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    listened.RemoveChildListener(id);
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
}
BENCHMARK(BM_ChildChange)
    ->ArgName("children")
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(300)
    ->UseRealTime();

void BM_NewLeaf(benchmark::State& state) {
    const BenchServer server(1);
    engine::Database database(server.Device());
    const engine::DatabaseReference node = database.Root().Child("bench/leaves");
    int index = 0;
    for (auto _ : state) {
        node.Child("k" + std::to_string(index++)).SetValue(index);
        database.WaitUntilIdle();
    }
}
BENCHMARK(BM_NewLeaf)->Iterations(300)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vorlin::bench
