#pragma once

#include <atomic>
#include <memory>

#include "engine/db/embedded_tree_database.h"

namespace vorlin::test {

// The embedded tree in memory, answering before each call returns: every operation, and the
// handlers it runs, is over when the caller goes on. A screen on a virtual clock then sees the
// database's answers in its next frame, whatever the threads do. Transactions can be made to
// fail, as a lost connection makes them.
class SettlingTreeDatabase : public engine::TreeDatabase {
  public:
    void Set(const engine::NodePath& path, engine::Json value,
             engine::WriteHandlers handlers) override {
        tree_.Set(path, std::move(value), std::move(handlers));
        tree_.WaitUntilIdle();
    }
    void Get(const engine::NodePath& path, engine::ReadHandlers handlers) override {
        tree_.Get(path, std::move(handlers));
        tree_.WaitUntilIdle();
    }
    void Transact(const engine::NodePath& path, engine::TransactionUpdate update,
                  engine::TransactionHandlers handlers) override {
        if (landedTransactionsFail > 0) {
            // The write lands, but its answer is lost: the caller is told it failed.
            --landedTransactionsFail;
            tree_.Transact(
                path, std::move(update),
                {[](const engine::Snapshot&, bool) {}, [](const engine::DatabaseError&) {}});
            tree_.Complete([onFailure = std::move(handlers.onFailure)] {
                if (onFailure) onFailure({engine::DatabaseErrorCode::unavailable, "no answer"});
            });
        } else if (failTransactions) {
            tree_.Complete([onFailure = std::move(handlers.onFailure)] {
                if (onFailure) {
                    onFailure({engine::DatabaseErrorCode::unavailable, "no connection"});
                }
            });
        } else {
            tree_.Transact(path, std::move(update), std::move(handlers));
        }
        tree_.WaitUntilIdle();
    }
    engine::ListenerId Listen(const engine::NodePath& path,
                              engine::ValueListener listener) override {
        const engine::ListenerId id = tree_.Listen(path, std::move(listener));
        tree_.WaitUntilIdle();
        return id;
    }
    void Unlisten(engine::ListenerId id) override { tree_.Unlisten(id); }
    void Complete(std::function<void()> work) override {
        tree_.Complete(std::move(work));
        tree_.WaitUntilIdle();
    }
    void WaitUntilIdle() override { tree_.WaitUntilIdle(); }

    std::atomic<bool> failTransactions{false};
    // How many of the next transactions land and are told as failed, as after a time-out.
    std::atomic<int> landedTransactionsFail{0};

  private:
    engine::EmbeddedTreeDatabase tree_;
};

}  // namespace vorlin::test
