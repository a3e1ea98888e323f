#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/db/database.h"
#include "engine/db/embedded_tree_database.h"
#include "engine/prefs/prefs_store.h"
#include "multiplayer/mp_manager.h"
#include "stats/fb_database_manager.h"

namespace vorlin::test {

// The value at path (the whole tree for the empty path) as one read sees it.
inline engine::Json Read(const engine::Database& database, const std::string& path) {
    std::promise<engine::Json> read;
    const engine::DatabaseReference node =
        path.empty() ? database.Root() : database.Root().Child(path);
    node.GetValueOnce(
        [&](const engine::Snapshot& snapshot) { read.set_value(snapshot.Value()); },
        [&](const engine::DatabaseError& error) { read.set_value("failed: " + error.message); });
    return read.get_future().get();
}

// What the matchmaking callbacks received, from whichever thread.
class Heard {
  public:
    MPManager::GameIdCallback OnGameId() {
        return [this](const std::string& gameId) {
            std::lock_guard lock(mutex_);
            gameIds_.push_back(gameId);
        };
    }
    MPManager::Fallback OnFailure() {
        return [this](const engine::DatabaseError& error) {
            std::lock_guard lock(mutex_);
            errors_.push_back(error);
        };
    }
    std::vector<std::string> GameIds() const {
        std::lock_guard lock(mutex_);
        return gameIds_;
    }
    std::vector<engine::DatabaseError> Errors() const {
        std::lock_guard lock(mutex_);
        return errors_;
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> gameIds_;
    std::vector<engine::DatabaseError> errors_;
};

// 2023-11-14 22:13:20 UTC.
inline constexpr std::int64_t kStartSeconds = 1'700'000'000;

// The online mode on the embedded tree in memory, with fresh preferences and the presence's clock
// stopped at kStartSeconds until the test moves it.
class OnlineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        appDatabase.reference = database.Root();
        mpManager.SetClock([this] { return now_; });
    }
    void TearDown() override {
        mpManager.LeaveMatchmakingQueue();
        database.WaitUntilIdle();
        appDatabase.reference.reset();
    }

    // Only the main thread reads the clock: the presence is written from the calls.
    void SetSeconds(std::int64_t seconds) {
        now_ = std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
    }
    engine::Json At(const std::string& path) {
        database.WaitUntilIdle();
        return Read(database, path);
    }
    // The matchmaking service's write.
    void Write(const std::string& path, engine::Json value) {
        database.Root().Child(path).SetValue(std::move(value));
        database.WaitUntilIdle();
    }

    engine::Database database{std::make_shared<engine::EmbeddedTreeDatabase>()};
    // The app's statistics and online paths, on that database.
    FBDatabaseManager appDatabase;
    MPManager mpManager{appDatabase};

  private:
    std::chrono::system_clock::time_point now_{std::chrono::seconds(kStartSeconds)};
};

}  // namespace vorlin::test
