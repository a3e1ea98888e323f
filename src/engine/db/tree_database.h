#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/db/database_error.h"
#include "engine/db/node_path.h"
#include "engine/db/snapshot.h"

namespace engine {

// How an operation reports its end. Either handler may be empty; exactly one of them is called,
// once, on the backend's completion thread (never on the caller's thread inside the call).
struct WriteHandlers {
    std::function<void()> onSuccess;
    std::function<void(const DatabaseError&)> onFailure;
};
struct ReadHandlers {
    std::function<void(const Snapshot&)> onSuccess;
    std::function<void(const DatabaseError&)> onFailure;
};

// A transaction's step: the node's new value from its current one (null when absent), or nothing
// to leave the node as it is. It may run more than once, when another writer got in between.
using TransactionUpdate = std::function<std::optional<Json>(const Json& current)>;
struct TransactionHandlers {
    // The node's value after the transaction, and whether this transaction wrote it.
    std::function<void(const Snapshot& value, bool written)> onSuccess;
    std::function<void(const DatabaseError&)> onFailure;
};

using ValueListener = std::function<void(const ValueChange&)>;
using ChildListener = std::function<void(const ChildChange&)>;
using ListenerId = std::uint64_t;

// A tree database backend: the embedded tree in this process, or a hosted one reached over the
// network. Paths reach it already checked. Safe to call from any thread, including from inside
// its own handlers.
class TreeDatabase {
  public:
    virtual ~TreeDatabase() = default;

    // A value that is null removes the node.
    virtual void Set(const NodePath& path, Json value, WriteHandlers handlers) = 0;
    virtual void Get(const NodePath& path, ReadHandlers handlers) = 0;
    // Replaces the node's value by update(current) as one change, even with other writers at
    // the same time: when one changed the node between the read and the write, update runs
    // again on the newer value, a bounded number of times (then the transaction fails with
    // DatabaseErrorCode::conflict). Transactions are meant for counters and markers: on a node
    // with children update gets the subtree, and a backend may refuse to write a node with
    // children (DatabaseErrorCode::invalidValue); a leaf written there replaces them.
    virtual void Transact(const NodePath& path, TransactionUpdate update,
                          TransactionHandlers handlers) = 0;
    // The listener gets the node's current value soon after, then one event per change.
    virtual ListenerId Listen(const NodePath& path, ValueListener listener) = 0;
    // The listener gets each child the node has soon after (in no set order), then the mark
    // that they are all in (also when there are none), then one event per child whose value
    // changed, with its new value. A node holding a leaf has no children. What a listener of
    // many children costs per change does not grow with their number where the backend keeps
    // the children itself; this one tells the differences between the node's values.
    virtual ListenerId ListenChildren(const NodePath& path, ChildListener listener);
    // Stops either kind of listener. No event starts after this returns (one already running
    // may still finish).
    virtual void Unlisten(ListenerId id) = 0;
    // Runs work on the completion thread, in order with the operations' handlers.
    virtual void Complete(std::function<void()> work) = 0;
    // Blocks until every operation started so far, and any they started, has completed.
    // Does nothing on the completion thread itself.
    virtual void WaitUntilIdle() = 0;
    // WaitUntilIdle for at most timeout; answers whether everything had completed, and every
    // write been saved, in time. Answers at once when nothing is pending. On the completion
    // thread it does not wait and answers false: the handler it is called from is still running.
    // A backend that cannot bound its wait answers false at once.
    virtual bool WaitUntilIdleFor(std::chrono::milliseconds /*timeout*/) { return false; }

    // A hosted client's offline disk cache. The embedded tree keeps only the switch: it always
    // saves to its own file.
    virtual void SetPersistenceEnabled(bool enabled) { persistenceEnabled_ = enabled; }
    bool IsPersistenceEnabled() const { return persistenceEnabled_; }

  private:
    std::atomic<bool> persistenceEnabled_{true};
};

}  // namespace engine
