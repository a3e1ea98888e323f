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
// handlers, in the same order; each listener has a thread of its own that calls its handler.
// A read of a subtree of more than a few keys is one watch of it, brought whole, rather than a
// get per key. Setting a node writes one key per leaf and deletes the keys it replaces: a
// listener of a node with several leaves may see the writes land one by one. Writes do not wait
// for the server's answer to the writes before them (up to writesInFlight unanswered at once):
// they land in the order sent, and an operation is told once every write of it, and every
// operation before it, has been answered. A read, a transaction, and a set that must read what a
// node holds first wait for the writes under way at the node, below it or above it (the leaf sets
// queued next have their node's own value read ahead while none is). A write whose outcome is
// unknown (the servers did not answer in time) fails as unavailable; it may still have been
// applied. A write that fails does not stop the ones after it.
class NatsTreeDatabase final : public TreeDatabase {
  public:
    static constexpr int kWritesInFlight = 256;

    // Starts connecting; never blocks for long when the servers cannot be reached: operations
    // fail as unavailable until they can. With writesInFlight 1, each write waits for its
    // answer before the next one goes, through the library's own key-value calls.
    explicit NatsTreeDatabase(NatsSettings settings, int writesInFlight = kWritesInFlight);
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
