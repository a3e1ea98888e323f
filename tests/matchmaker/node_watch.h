#pragma once

// A test's listener of one node: its latest value, a check run on every event, and a wait for
// a condition that an event or another callback (Poke) makes true.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string_view>

#include "engine/db/database.h"

namespace vorlin::matchmaker::testing {

class NodeWatch {
  public:
    using Check = std::function<void(const engine::Json& value)>;

    NodeWatch(const engine::Database& database, std::string_view path, Check check = {})
        : node_(database.Root().Child(path)), check_(std::move(check)) {
        id_ = node_.AddValueListener([this](const engine::ValueChange& change) {
            if (change.error) return;
            {
                std::lock_guard lock(mutex_);
                value_ = change.snapshot.Value();
                if (check_) check_(value_);
            }
            Poke();
        });
    }
    ~NodeWatch() { node_.RemoveValueListener(id_); }
    NodeWatch(const NodeWatch&) = delete;
    NodeWatch& operator=(const NodeWatch&) = delete;

    // Whether holds(latest value) became true within bound; holds runs under the watch's lock.
    bool WaitUntil(const std::function<bool(const engine::Json&)>& holds,
                   std::chrono::seconds bound) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, bound, [&] { return holds(value_); });
    }
    // Something WaitUntil's condition reads has changed.
    void Poke() {
        { std::lock_guard lock(mutex_); }
        changed_.notify_all();
    }

  private:
    engine::DatabaseReference node_;
    Check check_;
    engine::ListenerId id_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    engine::Json value_;
};

}  // namespace vorlin::matchmaker::testing
