#pragma once

#include <future>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/db/database.h"

namespace engine::testing {

// Writes what each handler received as one line ("w ok", "r = 41", "l = absent",
// "w failed invalidPath"), in the order the handlers ran, with the threads they ran on.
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

// Reads the node and waits for the answer: its value, or null when absent or failed.
inline Json ReadNow(const DatabaseReference& node) {
    auto answer = std::make_shared<std::promise<Json>>();
    node.GetValueOnce([answer](const Snapshot& snapshot) { answer->set_value(snapshot.Value()); },
                      [answer](const DatabaseError&) { answer->set_value(Json()); });
    return answer->get_future().get();
}

}  // namespace engine::testing
