// Writes on one connection to a one-node local NATS server, each write waiting for the answer to
// the one before (writesInFlight 1, as the backend wrote before) against writes under way
// together (the default):
//   BM_LeafSets/writesInFlight/keys: 1,000 leaf sets started back to back, timed until the last
//     is told; keys 1 sets one key 1,000 times (a value replacing the value this connection just
//     wrote), keys 1000 sets 1,000 keys that already hold values, once each.
// Run with --benchmark_repetitions=N for the spread.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/nats/nats_tree_database.h"
#include "engine/natsserver/local_nats_server.h"

namespace vorlin::bench {
namespace {

constexpr int kSets = 1000;

// One server for the whole family, in a temporary folder removed at exit.
class WriteBenchServer {
  public:
    WriteBenchServer() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vorlin-write-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        folder_ = pattern;
        engine::LocalNatsServerOptions options;
        options.folder = folder_;
        options.nodes = 1;
        server_ = std::make_unique<engine::LocalNatsServer>(options);
    }
    ~WriteBenchServer() {
        server_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::unique_ptr<engine::NatsTreeDatabase> Connection(int writesInFlight) const {
        return std::make_unique<engine::NatsTreeDatabase>(
            engine::SettingsOf(server_->CredentialsFor(engine::NatsRole::matchmaker)),
            writesInFlight);
    }

    static const WriteBenchServer& Shared() {
        static const WriteBenchServer server;
        return server;
    }

  private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::LocalNatsServer> server_;
};

engine::NodePath KeyPath(int writesInFlight, int key) {
    return {"bench", "writes", "w" + std::to_string(writesInFlight), "k" + std::to_string(key)};
}

void BM_LeafSets(benchmark::State& state) {
    const int writesInFlight = static_cast<int>(state.range(0));
    const int keys = static_cast<int>(state.range(1));
    const auto connection = WriteBenchServer::Shared().Connection(writesInFlight);
    int failures = 0;
    const engine::WriteHandlers counted{{},
                                        [&failures](const engine::DatabaseError&) { ++failures; }};
    // Every key holds a value before the clock starts.
    for (int key = 0; key < keys; ++key) connection->Set(KeyPath(writesInFlight, key), -1, {});
    connection->WaitUntilIdle();
    int value = 0;
    for (auto _ : state) {
        for (int i = 0; i < kSets; ++i) {
            connection->Set(KeyPath(writesInFlight, i % keys), ++value, counted);
        }
        connection->WaitUntilIdle();
    }
    if (failures > 0) state.SkipWithError("some sets failed");
    state.SetItemsProcessed(state.iterations() * kSets);
}
BENCHMARK(BM_LeafSets)
    ->ArgNames({"writesInFlight", "keys"})
    ->Args({1, 1})
    ->Args({engine::NatsTreeDatabase::kWritesInFlight, 1})
    ->Args({1, kSets})
    ->Args({engine::NatsTreeDatabase::kWritesInFlight, kSets})
    ->Iterations(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorlin::bench
