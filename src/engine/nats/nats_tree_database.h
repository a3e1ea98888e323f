#pragma once

#include <memory>
#include <thread>

#include "engine/db/tree_database.h"
#include "engine/nats/nats_settings.h"

namespace engine {

// The tree on a NATS JetStream key-value bucket, shared by every device that reaches the
// servers (key layout: KeyMapping). A replicated bucket on a cluster of three survives the loss
// of one server; the client moves to another by itself.
//
// Operations run in the order they were started, on one worker thread, which also calls their
// handlers; each listener has a thread of its own that calls its handler. A read of a subtree of
// more than a few keys is one watch of it, brought whole, rather than a get per key. Setting a node
// writes one key per leaf and deletes the keys it replaces, one after the other: a listener of a
// node with several leaves may see the writes land one by one. A write whose outcome is unknown
// (the servers did not answer in time) fails as unavailable; it may still have been applied.
class NatsTreeDatabase final : public TreeDatabase {
  public:
    // Starts connecting; never blocks for long when the servers cannot be reached: operations
    // fail as unavailable until they can.
    explicit NatsTreeDatabase(NatsSettings settings);
    // Carries out the writes still queued, reports the queued reads as cancelled, stops the
    // listeners, then closes the connection.
    ~NatsTreeDatabase() override;
    NatsTreeDatabase(const NatsTreeDatabase&) = delete;
    NatsTreeDatabase& operator=(const NatsTreeDatabase&) = delete;

    void Set(const NodePath& path, Json value, WriteHandlers handlers) override;
    void Get(const NodePath& path, ReadHandlers handlers) override;
    void Transact(const NodePath& path, TransactionUpdate update,
                  TransactionHandlers handlers) override;
    ListenerId Listen(const NodePath& path, ValueListener listener) override;
    // Each listener keeps the node's children itself: a change costs what its child costs.
    ListenerId ListenChildren(const NodePath& path, ChildListener listener) override;
    void Unlisten(ListenerId id) override;
    void Complete(std::function<void()> work) override;
    void WaitUntilIdle() override;
    bool WaitUntilIdleFor(std::chrono::milliseconds timeout) override;

    // The server the client is on now; empty while it has none.
    std::string ConnectedServer() const;

  private:
    class Core;
    std::shared_ptr<Core> core_;
    std::thread worker_;
};

}  // namespace engine
