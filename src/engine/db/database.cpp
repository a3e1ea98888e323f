/*
 * Gives callers references to nodes of a tree and passes their operations to a shared
 * TreeDatabase. A reference is built up name by name from Root() and carries the first problem
 * found in its path. Each operation asks Refused first, which reports a bad path through the
 * backend and stops there, so the backend's own operations see accepted paths only. Closing is
 * bounded in time: a backend that stays busy is parked for the rest of the process instead of
 * being joined.
 */
#include "engine/db/database.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/db/embedded_tree_database.h"
#include "engine/db/tree_file.h"
#include "engine/db/tree_value.h"
#include "engine/platform/log.h"

namespace engine {

namespace {
// Backends left busy at the end of the process: never released, so never joined. Reachable
// from here, so not reported as leaked.
struct ParkedBackends {
    std::mutex mutex;
    std::vector<std::shared_ptr<TreeDatabase>> backends;
};

void Park(std::shared_ptr<TreeDatabase> backend) {
    // Allocated and not deleted, because a plain static object would be destroyed at exit, and the
    // busy backends in it would then be closed and waited for after all.
    static auto* const parked = new ParkedBackends();
    std::lock_guard lock(parked->mutex);
    parked->backends.push_back(std::move(backend));
}

}  // namespace

std::shared_ptr<TreeDatabase> Database::OpenEmbeddedAtDefaultPath() {
    std::filesystem::path file = DefaultDatabasePath();
    if (file.empty()) Log::Info("db: no HOME, so the statistics are kept in memory only");
    return std::make_shared<EmbeddedTreeDatabase>(std::move(file));
}

Database::Database(std::shared_ptr<TreeDatabase> backend) : backend_(std::move(backend)) {
    if (!backend_) throw std::invalid_argument("a database needs a backend");
}

bool Database::CloseWithin(std::shared_ptr<TreeDatabase> backend, std::chrono::milliseconds bound) {
    if (!backend) return true;
    const bool done = backend->WaitUntilIdleFor(bound);
    // Closing a busy backend would wait for it without a bound; its worker ends with the process.
    if (!done) Park(std::move(backend));
    return done;
}

void Database::EndProcessAtOnce(int code) {
    // std::_Exit runs no destructors or atexit handlers and need not write out buffered output, so
    // the open output streams are flushed first.
    std::fflush(nullptr);
    std::_Exit(code);
}

void Database::SetPersistenceEnabled(bool enabled) {
    backend_->SetPersistenceEnabled(enabled);
}

bool Database::IsPersistenceEnabled() const {
    return backend_->IsPersistenceEnabled();
}

DatabaseReference Database::Root() const {
    return DatabaseReference(backend_, {}, {});
}

void Database::WaitUntilIdle() const {
    backend_->WaitUntilIdle();
}

bool Database::WaitUntilIdleFor(std::chrono::milliseconds timeout) const {
    return backend_->WaitUntilIdleFor(timeout);
}

DatabaseReference::DatabaseReference(std::shared_ptr<TreeDatabase> backend, NodePath path,
                                     std::string problem)
    : backend_(std::move(backend)), path_(std::move(path)), problem_(std::move(problem)) {}

DatabaseReference DatabaseReference::Child(std::string_view path) const {
    DatabaseReference child = *this;
    // Runs once per name, and at least once: "a/b" adds a and b, while "" and the end of "a/" each
    // add an empty name, which is refused. Without a slash, substr takes all that is left.
    for (;;) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // Only the first problem is kept, and a child copied from a refused reference stays
        // refused. The names are still added, so that the error message can show the whole path.
        if (child.problem_.empty()) child.problem_ = NodeNameProblem(name);
        child.path_.emplace_back(name);
        // Checked after the name is added: a path of exactly kTreeDepthLimit names passes, one
        // more is refused.
        if (child.problem_.empty() && child.path_.size() > kTreeDepthLimit) {
            child.problem_ = "a path of more than " + std::to_string(kTreeDepthLimit) + " names";
        }
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return child;
}

std::string DatabaseReference::Key() const {
    return path_.empty() ? std::string() : path_.back();
}

std::string DatabaseReference::Path() const {
    return PathText(path_);
}

bool DatabaseReference::Refused(const std::function<void(const DatabaseError&)>& onFailure) const {
    // A default-constructed reference has no backend to report through, so using it for an
    // operation throws to the caller instead of calling onFailure.
    if (!backend_) throw std::logic_error("a database reference without a database");
    if (problem_.empty()) return false;
    // Nothing is written: a path with an empty name (a game's path while no game id is stored)
    // would otherwise land somewhere else in the tree.
    DatabaseError error{DatabaseErrorCode::invalidPath, "cannot use " + Path() + ": " + problem_};
    Log::Error("db: " + error.message);
    // Handed to the backend instead of called here, so the failure arrives where the other results
    // do and not inside the caller's own call.
    backend_->Complete([onFailure, error = std::move(error)] {
        if (onFailure) onFailure(error);
    });
    return true;
}

void DatabaseReference::SetValue(Json value, std::function<void()> onSuccess,
                                 std::function<void(const DatabaseError&)> onFailure) const {
    if (Refused(onFailure)) return;
    backend_->Set(path_, std::move(value), {std::move(onSuccess), std::move(onFailure)});
}

void DatabaseReference::GetValueOnce(std::function<void(const Snapshot&)> onSuccess,
                                     std::function<void(const DatabaseError&)> onFailure) const {
    if (Refused(onFailure)) return;
    backend_->Get(path_, {std::move(onSuccess), std::move(onFailure)});
}

void DatabaseReference::RunTransaction(TransactionUpdate update,
                                       std::function<void(const Snapshot&, bool written)> onSuccess,
                                       std::function<void(const DatabaseError&)> onFailure) const {
    if (Refused(onFailure)) return;
    backend_->Transact(path_, std::move(update), {std::move(onSuccess), std::move(onFailure)});
}

ListenerId DatabaseReference::AddValueListener(ValueListener listener) const {
    // Holds its own copy of the listener, since the original is moved into the backend when the
    // path is accepted.
    auto report = [listener](const DatabaseError& error) { listener(ValueChange{{}, error}); };
    if (Refused(report)) return 0;
    return backend_->Listen(path_, std::move(listener));
}

void DatabaseReference::RemoveValueListener(ListenerId id) const {
    // The path plays no part: the id alone picks the listener, so another reference on the same
    // database can remove it too. The 0 returned for a refused path is ignored.
    if (backend_ && id != 0) backend_->Unlisten(id);
}

ListenerId DatabaseReference::AddChildListener(ChildListener listener) const {
    auto report = [listener](const DatabaseError& error) { listener(ChildChange::Failed(error)); };
    if (Refused(report)) return 0;
    return backend_->ListenChildren(path_, std::move(listener));
}

void DatabaseReference::RemoveChildListener(ListenerId id) const {
    // ListenChildren passes on the id it got from Listen, so both kinds of listener are removed in
    // the same way.
    RemoveValueListener(id);
}

}  // namespace engine
