#pragma once

// A local NATS server for tests: one node or a cluster of three on free loopback ports, in a
// fresh temporary folder, with the users "operator", "matchmaker" and "signin" (one of each
// role), the bucket made and the sign-in service answering for players, each of whom signs in
// as itself (Player("p1"), Player("p1", "g1") for a game). The nodes are stopped by their pids when
// the server object goes, and the test binary ends itself should a test outlive its time bound, so
// a hung test leaves no server behind either (the nodes hear SIGTERM when the process goes).
//
//     TEST_F(NatsClusterTest, Something) {
//         Client client(Nats().Player());           // servers, user, password, bucket
//         Nats().KillNode(*Nats().NodeOfUrl(url));   // the node the client is on
//         Nats().RestartNode(1);
//     }
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/natsserver/local_nats_server.h"

namespace testing::nats {

// Aborts the test binary when it is still running after limit. A test that waits forever on a
// server it broke would otherwise hold the whole suite.
class TimeBound {
  public:
    explicit TimeBound(std::chrono::seconds limit) : thread_([this, limit] { Watch(limit); }) {}
    ~TimeBound() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        thread_.join();
    }
    TimeBound(const TimeBound&) = delete;
    TimeBound& operator=(const TimeBound&) = delete;

  private:
    void Watch(std::chrono::seconds limit) {
        std::unique_lock lock(mutex_);
        if (ended_.wait_for(lock, limit, [this] { return done_; })) return;
        std::fprintf(stderr, "a test with a NATS server ran past its bound of %lld s: aborting\n",
                     static_cast<long long>(limit.count()));
        std::abort();
    }

    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread thread_;
};

// A fresh folder under the system's temporary folder, removed when it goes unless the test
// failed (then its nodes' logs stay for a look, and the folder is named on standard error).
class TemporaryFolder {
  public:
    explicit TemporaryFolder(const std::string& purpose) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("vorlin-" + purpose + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make " + pattern);
        path_ = pattern;
    }
    ~TemporaryFolder() {
        if (::testing::Test::HasFailure()) {
            std::fprintf(stderr, "kept %s for its logs\n", path_.c_str());
            return;
        }
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// A started server in a folder of its own. Throws engine::NatsServerError when it cannot start.
class NatsTestServer {
  public:
    struct Options {
        int nodes = 1;
        std::string bucket = "vorlin";
        // The whole life of the server, test included.
        std::chrono::seconds bound{120};
    };

    NatsTestServer() : NatsTestServer(Options{}) {}
    explicit NatsTestServer(Options options)
        : bound_(options.bound), folder_("nats"), server_(ServerOptions(options, folder_.Path())) {}

    engine::LocalNatsServer& Server() { return server_; }
    const std::filesystem::path& Folder() const { return folder_.Path(); }
    std::vector<std::string> Urls() const { return server_.ClientUrls(); }

    engine::NatsCredentials Operator() const {
        return server_.CredentialsFor(engine::NatsRole::operator_);
    }
    engine::NatsCredentials Matchmaker() const {
        return server_.CredentialsFor(engine::NatsRole::matchmaker);
    }
    engine::NatsCredentials Player() const {
        return server_.CredentialsFor(engine::NatsRole::player);
    }
    // How player signs in, for game when one is named (its secret is made once and kept).
    engine::NatsCredentials Player(const std::string& player, const std::string& game = "") const {
        return server_.PlayerSignIn(player, game);
    }
    // The credentials in a client's own settings type (engine::NatsSettings, say): its
    // servers, user, password and bucket are set, the rest keeps its defaults.
    template <class Settings>
    Settings SettingsFor(engine::NatsRole role) const {
        return SettingsOf<Settings>(server_.CredentialsFor(role));
    }
    // The same for a player of its own, for game when one is named.
    template <class Settings>
    Settings SettingsForPlayer(const std::string& player, const std::string& game = "") const {
        Settings settings = SettingsOf<Settings>(server_.PlayerSignIn(player));
        settings.game = game;
        return settings;
    }
    template <class Settings>
    static Settings SettingsOf(const engine::NatsCredentials& credentials) {
        Settings settings;
        settings.servers = credentials.servers;
        settings.user = credentials.user;
        settings.password = credentials.password;
        settings.bucket = credentials.bucket;
        return settings;
    }

    // kill -9 of one node (0-based), and its start with the same configuration and store.
    void KillNode(int node) { server_.KillNode(node); }
    void RestartNode(int node) { server_.RestartNode(node); }
    // The node a client's connected URL names.
    std::optional<int> NodeOfUrl(const std::string& url) const { return server_.NodeOfUrl(url); }

  private:
    static engine::LocalNatsServerOptions ServerOptions(const Options& options,
                                                        const std::filesystem::path& folder) {
        engine::LocalNatsServerOptions server;
        server.folder = folder;
        server.nodes = options.nodes;
        server.bucket = options.bucket;
        server.startTimeout = std::chrono::seconds(60);
        return server;
    }

    // Declared first, so that it watches the start and the stop too.
    TimeBound bound_;
    TemporaryFolder folder_;
    engine::LocalNatsServer server_;
};

// A test with its own server, started before the test and stopped after it.
template <int Nodes>
class NatsServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        try {
            server_ = std::make_unique<NatsTestServer>(NatsTestServer::Options{.nodes = Nodes});
        } catch (const std::exception& error) {
            FAIL() << error.what();
        }
    }
    void TearDown() override { server_.reset(); }

    NatsTestServer& Nats() { return *server_; }

  private:
    std::unique_ptr<NatsTestServer> server_;
};

using NatsSingleNodeTest = NatsServerTest<1>;
using NatsClusterTest = NatsServerTest<3>;

}  // namespace testing::nats
