#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/db/database.h"

namespace engine::testing {

// Writes what each handler received as one line ("w ok", "r = 41", "l = absent",
// "t = 42 written", "t = 41 kept", "w failed invalidPath"), in the order the handlers ran, with
// the threads they ran on.
class Recorder {
  public:
    std::function<void()> Success(std::string label) {
        return [this, label] { Add(label + " ok"); };
    }
    std::function<void(const DatabaseError&)> Failure(std::string label) {
        return [this, label](const DatabaseError& error) {
            Add(label + " failed " + CodeName(error.code));
        };
    }
    std::function<void(const Snapshot&)> Read(std::string label) {
        return [this, label](const Snapshot& snapshot) { Add(label + " = " + Shown(snapshot)); };
    }
    std::function<void(const Snapshot&, bool)> Transaction(std::string label) {
        return [this, label](const Snapshot& snapshot, bool written) {
            Add(label + " = " + Shown(snapshot) + (written ? " written" : " kept"));
        };
    }
    ValueListener Listener(std::string label) {
        return [this, label](const ValueChange& change) {
            Add(label + (change.error ? " failed " + CodeName(change.error->code)
                                      : " = " + Shown(change.snapshot)));
        };
    }

    std::vector<std::string> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }
    std::set<std::thread::id> Threads() const {
        std::lock_guard lock(mutex_);
        return threads_;
    }

    static std::string Shown(const Snapshot& snapshot) {
        return snapshot.Exists() ? snapshot.Value().dump() : "absent";
    }
    static std::string CodeName(DatabaseErrorCode code) {
        switch (code) {
            case DatabaseErrorCode::cancelled:
                return "cancelled";
            case DatabaseErrorCode::invalidPath:
                return "invalidPath";
            case DatabaseErrorCode::invalidValue:
                return "invalidValue";
            case DatabaseErrorCode::storage:
                return "storage";
            case DatabaseErrorCode::conflict:
                return "conflict";
            case DatabaseErrorCode::unavailable:
                return "unavailable";
            case DatabaseErrorCode::permission:
                return "permission";
        }
        return "?";
    }

  private:
    void Add(std::string line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
        threads_.insert(std::this_thread::get_id());
    }

    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::set<std::thread::id> threads_;
};

// Holds a backend's worker: Hold() is work that, once the worker runs it, blocks until Open(),
// or until a generous deadline, so that a test that goes wrong ends instead of hanging.
// Everything started after HoldNow() waits behind it: the worker saves a batch's writes before
// it runs the batch's handlers, so work queued together with the hold would not be held.
// Opens itself when destroyed; declare it after the database it holds.
class Gate {
  public:
    static constexpr std::chrono::seconds kDeadline{30};

    ~Gate() { Open(); }

    // Queues the hold on backend and returns once the worker is held.
    void HoldNow(TreeDatabase& backend) {
        auto held = std::make_shared<std::promise<void>>();
        backend.Complete([held, opened = opened_] {
            held->set_value();
            opened.wait_for(kDeadline);
        });
        held->get_future().wait_for(kDeadline);
    }
    void Open() {
        std::call_once(once_, [this] { open_.set_value(); });
    }

  private:
    std::promise<void> open_;
    std::shared_future<void> opened_ = open_.get_future().share();
    std::once_flag once_;
};

// Reads the node and waits for the answer: its value, or null when absent or failed.
inline Json ReadNow(const DatabaseReference& node) {
    auto answer = std::make_shared<std::promise<Json>>();
    node.GetValueOnce([answer](const Snapshot& snapshot) { answer->set_value(snapshot.Value()); },
                      [answer](const DatabaseError&) { answer->set_value(Json()); });
    return answer->get_future().get();
}

}  // namespace engine::testing
