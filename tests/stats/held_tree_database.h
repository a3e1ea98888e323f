#pragma once

#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/db/tree_database.h"

namespace vorlin::test {

// A backend that holds each transaction until the test answers it, on a thread of its own as a
// real backend's worker would, and records the writes with the threads that made them. Reads
// are recorded and never answered.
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
    void Get(const engine::NodePath& path, engine::ReadHandlers) override {
        std::lock_guard lock(mutex_);
        readPaths_.push_back(path);
    }
    void Transact(const engine::NodePath& path, engine::TransactionUpdate update,
                  engine::TransactionHandlers handlers) override {
        std::lock_guard lock(mutex_);
        transactionPaths_.push_back(path);
        transactions_.push_back({path, std::move(update), std::move(handlers)});
    }
    engine::ListenerId Listen(const engine::NodePath&, engine::ValueListener) override { return 0; }
    void Unlisten(engine::ListenerId) override {}
    void Complete(std::function<void()> work) override { std::thread(std::move(work)).join(); }
    void WaitUntilIdle() override {}

    // Answers the oldest transaction on a new thread. Its update runs on each value of seen in
    // turn (null: absent), as if another writer had changed the node after every read but the
    // last; what the last run gives is recorded as a write and reported. With error, the
    // transaction fails with it after those runs instead. Returns the thread's id.
    std::thread::id AnswerTransaction(std::vector<engine::Json> seen,
                                      std::optional<engine::DatabaseError> error = std::nullopt) {
        Transaction transaction = TakeTransaction();
        std::thread worker([&] {
            std::optional<engine::Json> next;
            for (const engine::Json& current : seen) next = transaction.update(current);
            const engine::TransactionHandlers& handlers = transaction.handlers;
            const std::string key = transaction.path.empty() ? "" : transaction.path.back();
            if (error) {
                if (handlers.onFailure) handlers.onFailure(*error);
            } else if (next) {
                {
                    std::lock_guard lock(mutex_);
                    writes_.push_back({transaction.path, *next, std::this_thread::get_id()});
                }
                if (handlers.onSuccess) handlers.onSuccess(engine::Snapshot(key, *next), true);
            } else if (handlers.onSuccess) {
                handlers.onSuccess(engine::Snapshot(key, seen.back()), false);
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
    // Of every transaction started so far, answered or not.
    std::vector<engine::NodePath> TransactionPaths() const {
        std::lock_guard lock(mutex_);
        return transactionPaths_;
    }

  private:
    struct Transaction {
        engine::NodePath path;
        engine::TransactionUpdate update;
        engine::TransactionHandlers handlers;
    };

    Transaction TakeTransaction() {
        std::lock_guard lock(mutex_);
        Transaction transaction = std::move(transactions_.front());
        transactions_.pop_front();
        return transaction;
    }

    mutable std::mutex mutex_;
    std::deque<Transaction> transactions_;
    std::vector<engine::NodePath> transactionPaths_;
    std::vector<engine::NodePath> readPaths_;
    std::vector<Write> writes_;
};

}  // namespace vorlin::test
