#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/db/tree_database.h"

namespace engine {

// The tree kept in this process and saved to one local file. One worker thread applies the
// operations in the order they were started and calls their handlers; writes that arrive
// together are saved together, and a write's success is reported only once it is on disk. The
// file is replaced atomically, so a crash or a kill leaves either the old tree or the new one.
// A transaction's update runs on the worker between the operations started before and after it,
// so it runs exactly once and never meets another writer; its node may have children. One
// instance per file at a time.
class EmbeddedTreeDatabase final : public TreeDatabase {
  public:
    // Opens the tree saved at file; an unreadable or damaged file is set aside (logged) and the
    // tree starts empty. An empty path keeps the tree in memory only.
    explicit EmbeddedTreeDatabase(std::filesystem::path file = {});
    // Carries out the writes and transactions still queued, reports the queued reads as
    // cancelled, drops the listeners and joins the worker.
    ~EmbeddedTreeDatabase() override;
    EmbeddedTreeDatabase(const EmbeddedTreeDatabase&) = delete;
    EmbeddedTreeDatabase& operator=(const EmbeddedTreeDatabase&) = delete;

    void Set(const NodePath& path, Json value, WriteHandlers handlers) override;
    void Get(const NodePath& path, ReadHandlers handlers) override;
    void Transact(const NodePath& path, TransactionUpdate update,
                  TransactionHandlers handlers) override;
    ListenerId Listen(const NodePath& path, ValueListener listener) override;
    void Unlisten(ListenerId id) override;
    void Complete(std::function<void()> work) override;
    void WaitUntilIdle() override;
    bool WaitUntilIdleFor(std::chrono::milliseconds timeout) override;

    const std::filesystem::path& File() const;

  private:
    class Core;
    std::shared_ptr<Core> core_;
    std::thread worker_;
};

}  // namespace engine
