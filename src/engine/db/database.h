#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/db/tree_database.h"

namespace engine {

class DatabaseReference;

// A handle on one tree database. Copies share the same backend.
class Database {
  public:
    explicit Database(std::shared_ptr<TreeDatabase> backend);

    // The embedded tree saved at DefaultDatabasePath(); in memory only without a home.
    static std::shared_ptr<TreeDatabase> OpenEmbeddedAtDefaultPath();
    // The end of the process: waits at most `bound` for everything the backend has started
    // (WaitUntilIdleFor), then lets go of it, so that with no other handle left it closes here
    // and not among the statics at exit. A backend still busy at the bound is kept open until
    // the process ends instead, so that nothing waits for it any longer; answers false then.
    static bool CloseWithin(std::shared_ptr<TreeDatabase> backend, std::chrono::milliseconds bound);
    // After CloseWithin answered false: ends the process here, with standard output and error
    // flushed, without the normal end, which would tear down the libraries and statics the busy
    // backend's threads are still using.
    [[noreturn]] static void EndProcessAtOnce(int code);

    // A hosted client's offline disk cache; the embedded tree saves to its own file either way.
    void SetPersistenceEnabled(bool enabled);
    bool IsPersistenceEnabled() const;

    DatabaseReference Root() const;
    // Blocks until everything started so far has completed (shutdown, tests).
    void WaitUntilIdle() const;
    // The same for at most timeout; answers whether everything completed in time
    // (TreeDatabase::WaitUntilIdleFor).
    bool WaitUntilIdleFor(std::chrono::milliseconds timeout) const;

    const std::shared_ptr<TreeDatabase>& Backend() const { return backend_; }

  private:
    std::shared_ptr<TreeDatabase> backend_;
};

// A node of the tree, by its path. Cheap to copy; the node need not exist. Every operation
// ends on the backend's completion thread; operations on a reference with a refused node name
// fail there with DatabaseErrorCode::invalidPath.
class DatabaseReference {
  public:
    DatabaseReference() = default;

    // "a" or "a/b/c": one child per "/"-separated name. An empty name, as in "a//b", is
    // refused like any other bad name.
    DatabaseReference Child(std::string_view path) const;

    // The node's own name; empty for the root.
    std::string Key() const;
    // The names from the root, joined by "/".
    std::string Path() const;
    // Empty when every name on the path is accepted.
    const std::string& Problem() const { return problem_; }

    // A text, an integer, a boolean, or an object of children; null removes the node.
    void SetValue(Json value, std::function<void()> onSuccess = {},
                  std::function<void(const DatabaseError&)> onFailure = {}) const;
    void GetValueOnce(std::function<void(const Snapshot&)> onSuccess,
                      std::function<void(const DatabaseError&)> onFailure = {}) const;

    // Replaces the node's value by update(current) as one change, retried when another writer
    // got in between (TreeDatabase::Transact). onSuccess gets the value after it and whether
    // this transaction wrote it.
    void RunTransaction(TransactionUpdate update,
                        std::function<void(const Snapshot&, bool written)> onSuccess = {},
                        std::function<void(const DatabaseError&)> onFailure = {}) const;

    // The listener receives the node's current value soon after, then one event per change;
    // on a refused path, one event carrying the error. Keep the id to stop listening.
    ListenerId AddValueListener(ValueListener listener) const;
    void RemoveValueListener(ListenerId id) const;
    // The node's children one by one as they are, then one event per child that changes
    // (TreeDatabase::ListenChildren); on a refused path, one event carrying the error.
    ListenerId AddChildListener(ChildListener listener) const;
    void RemoveChildListener(ListenerId id) const;

  private:
    friend class Database;
    DatabaseReference(std::shared_ptr<TreeDatabase> backend, NodePath path, std::string problem);

    bool Refused(const std::function<void(const DatabaseError&)>& onFailure) const;

    std::shared_ptr<TreeDatabase> backend_;
    NodePath path_;
    std::string problem_;
};

}  // namespace engine
