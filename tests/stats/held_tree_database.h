#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/db/tree_database.h"

namespace vorlin::test {

// A backend that holds each read until the test answers it, on a thread of its own as a real
// backend's worker would, and records the writes with the threads that started them.
class HeldTreeDatabase : public engine::TreeDatabase {
  public:
    struct Write {
        engine::NodePath path;
        engine::Json value;
        std::thread::id thread;
    };

    void Set(const engine::NodePath& path, engine::Json value, engine::WriteHandlers) override {
        std::lock_guard lock(mutex_);
        writes_.push_back({path, std::move(value), std::this_thread::get_id()});
    }
    void Get(const engine::NodePath& path, engine::ReadHandlers handlers) override {
        std::lock_guard lock(mutex_);
        readPaths_.push_back(path);
        reads_.push_back(std::move(handlers));
    }
    engine::ListenerId Listen(const engine::NodePath&, engine::ValueListener) override { return 0; }
    void Unlisten(engine::ListenerId) override {}
    void Complete(std::function<void()> work) override { std::thread(std::move(work)).join(); }
    void WaitUntilIdle() override {}

    // Answers the oldest read with value (null: absent), or fails it with error, on a new
    // thread; returns that thread's id.
    std::thread::id Answer(const engine::Json& value,
                           std::optional<engine::DatabaseError> error = std::nullopt) {
        engine::ReadHandlers handlers = TakeRead();
        std::thread worker([&] {
            if (error) {
                if (handlers.onFailure) handlers.onFailure(*error);
            } else if (handlers.onSuccess) {
                handlers.onSuccess(engine::Snapshot("", value));
            }
        });
        const std::thread::id id = worker.get_id();
        worker.join();
        return id;
    }

    std::vector<Write> Writes() const {
        std::lock_guard lock(mutex_);
        return writes_;
    }
    std::vector<engine::NodePath> ReadPaths() const {
        std::lock_guard lock(mutex_);
        return readPaths_;
    }

  private:
    engine::ReadHandlers TakeRead() {
        std::lock_guard lock(mutex_);
        engine::ReadHandlers handlers = std::move(reads_.front());
        reads_.pop_front();
        return handlers;
    }

    mutable std::mutex mutex_;
    std::deque<engine::ReadHandlers> reads_;
    std::vector<engine::NodePath> readPaths_;
    std::vector<Write> writes_;
};

}  // namespace vorlin::test
