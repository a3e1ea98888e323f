/*
 * Keeps a tree of values in memory, and in a file if it has one, with a single worker thread doing
 * the work. Public calls only queue operations. The worker takes the whole queue as one batch,
 * applies it in order, saves once if there was a write and then runs the handlers, so they hear
 * how the save went. The tree belongs to the worker, while the queue, the listeners and the state
 * flags are shared under mutex_. Closing lets the worker finish what is queued, but cancels the
 * reads it has not yet taken up.
 */
#include "engine/db/embedded_tree_database.h"

#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "engine/db/tree_file.h"
#include "engine/db/tree_value.h"
#include "engine/db/worker_thread.h"
#include "engine/platform/log.h"
#include "engine/prefs/atomic_file.h"
#include "engine/prefs/unsaved_writes.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// The operations own their path, value and handlers, because the caller may have moved on long
// before the worker reaches them.
struct SetOperation {
    NodePath path;
    Json value;
    WriteHandlers handlers;
};
struct GetOperation {
    NodePath path;
    ReadHandlers handlers;
};
struct TransactOperation {
    NodePath path;
    TransactionUpdate update;
    TransactionHandlers handlers;
};
// Carries only the id: the listener waits in listeners_ and may be removed before the worker gets
// here.
struct ListenOperation {
    ListenerId id;
};
struct WorkOperation {
    std::function<void()> work;
};
using Operation =
    std::variant<SetOperation, GetOperation, TransactOperation, ListenOperation, WorkOperation>;

// What the worker calls once a batch is applied and saved.
struct WriteDone {
    WriteHandlers handlers;
};
struct ReadDone {
    ReadHandlers handlers;
    std::optional<Snapshot> snapshot;  // absent: cancelled
};
struct TransactionDone {
    TransactionHandlers handlers;
    Snapshot value;
    bool written;
};
// Names the listener by id, not by handler, so that one removed before the delivery is no longer
// called.
struct ValueEvent {
    ListenerId id;
    Snapshot snapshot;
};
using Delivery = std::variant<WriteDone, ReadDone, TransactionDone, ValueEvent, WorkOperation>;

std::string KeyOf(const NodePath& path) {
    return path.empty() ? std::string() : path.back();
}

}  // namespace

// Everything the worker touches; shared with the worker thread so that the last handle can be
// released from inside a handler.
class EmbeddedTreeDatabase::Core {
  public:
    // Loading happens here, before the worker runs, so it needs no lock. An empty path means a
    // tree in memory only.
    explicit Core(fs::path file) : file_(std::move(file)) {
        if (!file_.empty()) Load();
    }

    const fs::path& File() const { return file_; }

    void Enqueue(Operation operation) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(operation));
        }
        wake_.notify_one();
    }

    ListenerId AddListener(const NodePath& path, ValueListener listener) {
        ListenerId id = 0;
        {
            std::lock_guard lock(mutex_);
            id = nextListenerId_++;
            // Registered without a last value, so writes queued earlier cause no event for it. Its
            // events begin when the worker reaches the ListenOperation queued below.
            listeners_[id] = {path, std::make_shared<ValueListener>(std::move(listener)), {}};
        }
        Enqueue(ListenOperation{id});
        return id;
    }

    void RemoveListener(ListenerId id) {
        std::lock_guard lock(mutex_);
        // The worker may have fetched the handler just before this, so one last call can still run
        // during or after the removal.
        listeners_.erase(id);
    }

    // Leaves the queue alone: writes already queued are still applied and saved. With the
    // listeners gone, value events not yet delivered find no handler. The flag is set under
    // mutex_, otherwise the worker could check it, miss the change and then sleep through the
    // wake-up.
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            listeners_.clear();
        }
        wake_.notify_one();
    }

    void WaitUntilIdle() {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return Idle(); });
    }

    bool WaitUntilIdleFor(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        return idle_.wait_for(lock, timeout, [this] { return Idle(); });
    }

    // The worker: batches of operations until stopped and drained.
    void Run() {
        for (;;) {
            std::vector<Operation> batch;
            bool closing = false;
            {
                std::unique_lock lock(mutex_);
                // The only place where the worker reports itself idle: the previous batch has been
                // delivered and destroyed, and its handlers queued nothing more.
                if (queue_.empty()) {
                    busy_ = false;
                    idle_.notify_all();
                }
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                // The wait also ends on stopping_, so an empty queue here means stopped and
                // drained.
                if (queue_.empty()) return;
                batch.swap(queue_);
                // Set under the same lock that empties the queue; in a gap between the two, Idle()
                // would answer true with a whole batch still to run.
                busy_ = true;
                // Read once per batch, so a Stop that comes while a batch runs does not cancel
                // that batch's reads.
                closing = stopping_;
            }
            RunBatch(std::move(batch), closing);
        }
    }

  private:
    struct Listener {
        NodePath path;
        std::shared_ptr<ValueListener> handler;
        std::optional<Json> last;  // absent until the first event
    };

    // Under mutex_. The worker turns idle only between batches: a handler's own operations are
    // queued before its batch ends, and the batch's handlers, with what they hold, are gone.
    bool Idle() const { return queue_.empty() && !busy_; }

    void Load() {
        RemoveLeftoverTemporaries(file_);
        TreeFileRead read = ReadTreeFile(file_);
        // No file yet is no error: the tree starts empty and saving stays on.
        if (read.missing) return;
        if (read.denied) {
            // Not damaged, only out of reach: a write would replace what could not be read.
            Log::Error("db: " + read.error +
                       "; left as it is, the statistics are kept in memory only");
            saving_ = false;
            UnsavedWrites::Note();
            return;
        }
        if (!read.error.empty()) {
            // Unlike the case above, saving_ stays true, so the next write saves the new tree
            // under the same path.
            SetAside(read.error);
            return;
        }
        tree_ = std::move(read.tree);
    }

    void SetAside(const std::string& reason) {
        SetAsideDamagedFile(file_, reason, "db", "starting with an empty tree");
    }

    // Applies every operation, saves once, then reports in the order of the operations.
    void RunBatch(std::vector<Operation> batch, bool closing) {
        std::vector<Delivery> deliveries;
        bool written = false;
        for (Operation& operation : batch) {
            if (auto* set = std::get_if<SetOperation>(&operation)) {
                Apply(*set, deliveries);
                written = true;
            } else if (auto* transaction = std::get_if<TransactOperation>(&operation)) {
                if (Apply(*transaction, deliveries)) written = true;
            } else if (auto* get = std::get_if<GetOperation>(&operation)) {
                std::optional<Snapshot> snapshot;
                // Taken at the operation's place in the queue: with set 1, get, set 2 in one
                // batch, the get reports 1, although its handler runs after both sets are applied.
                if (!closing) snapshot = Snapshot(KeyOf(get->path), ValueAt(tree_, get->path));
                deliveries.emplace_back(ReadDone{std::move(get->handlers), std::move(snapshot)});
            } else if (auto* listen = std::get_if<ListenOperation>(&operation)) {
                FirstEvent(listen->id, deliveries);
            } else {
                deliveries.emplace_back(std::get<WorkOperation>(std::move(operation)));
            }
        }
        // One save covers the batch, so ten queued sets replace the file once. If it fails, each
        // write applied in the batch reports the failure, while the tree in memory keeps the new
        // values.
        const std::string saveError = written ? Save() : std::string();
        for (Delivery& delivery : deliveries) Deliver(delivery, saveError);
    }

    void Apply(SetOperation& set, std::vector<Delivery>& deliveries) {
        NormalizedValue normalized = NormalizeValue(set.value, set.path.size());
        if (!normalized.problem.empty()) {
            Fail(std::move(set.handlers.onFailure), InvalidValue(set.path, normalized.problem),
                 deliveries);
            return;
        }
        SetValueAt(tree_, set.path, std::move(normalized.value));
        // Queued before the WriteDone, so listeners hear of the change before the writer hears of
        // its success.
        ChangeEvents(deliveries);
        deliveries.emplace_back(WriteDone{std::move(set.handlers)});
    }

    // The worker is the only writer, so reading, updating and writing here is one change.
    // Answers whether the tree changed.
    bool Apply(TransactOperation& transaction, std::vector<Delivery>& deliveries) {
        const NodePath& path = transaction.path;
        Json current = ValueAt(tree_, path);
        std::optional<Json> next;
        // The update is the caller's code running on the worker thread, without mutex_ held. An
        // exception leaving it would end the process, so it becomes a failure of this transaction
        // alone.
        try {
            next = transaction.update(current);
        } catch (const std::exception& failure) {
            Fail(std::move(transaction.handlers.onFailure), UpdateFailed(path, failure.what()),
                 deliveries);
            return false;
        } catch (...) {
            Fail(std::move(transaction.handlers.onFailure),
                 UpdateFailed(path, "it threw something that is not an exception"), deliveries);
            return false;
        }
        // An update that returns nothing declines to write. That counts as success, reported with
        // the current value and written as false.
        if (!next) {
            deliveries.emplace_back(TransactionDone{
                std::move(transaction.handlers), Snapshot(KeyOf(path), std::move(current)), false});
            return false;
        }
        NormalizedValue normalized = NormalizeValue(*next, path.size());
        if (!normalized.problem.empty()) {
            Fail(std::move(transaction.handlers.onFailure), InvalidValue(path, normalized.problem),
                 deliveries);
            return false;
        }
        SetValueAt(tree_, path, std::move(normalized.value));
        ChangeEvents(deliveries);
        deliveries.emplace_back(TransactionDone{std::move(transaction.handlers),
                                                Snapshot(KeyOf(path), ValueAt(tree_, path)), true});
        return true;
    }

    static DatabaseError InvalidValue(const NodePath& path, const std::string& problem) {
        return {DatabaseErrorCode::invalidValue, "cannot set " + PathText(path) + " to " + problem};
    }
    static DatabaseError UpdateFailed(const NodePath& path, const std::string& why) {
        return {DatabaseErrorCode::invalidValue,
                "the transaction on " + PathText(path) + " failed in its update: " + why};
    }

    // A failure reported in its place among the batch's deliveries: it wrote nothing, so a
    // failed save does not concern it.
    static void Fail(std::function<void(const DatabaseError&)> onFailure, DatabaseError error,
                     std::vector<Delivery>& deliveries) {
        deliveries.emplace_back(
            WorkOperation{[onFailure = std::move(onFailure), error = std::move(error)] {
                if (onFailure) onFailure(error);
            }});
    }

    // An event for every listener whose node now differs from what it last reported.
    void ChangeEvents(std::vector<Delivery>& deliveries) {
        std::lock_guard lock(mutex_);
        for (auto& [id, listener] : listeners_) {
            // Its ListenOperation is still queued, and the first event will carry the value as it
            // is then.
            if (!listener.last) continue;
            Json now = ValueAt(tree_, listener.path);
            if (now == *listener.last) continue;
            listener.last = now;
            deliveries.emplace_back(ValueEvent{id, Snapshot(KeyOf(listener.path), std::move(now))});
        }
    }

    void FirstEvent(ListenerId id, std::vector<Delivery>& deliveries) {
        std::lock_guard lock(mutex_);
        const auto found = listeners_.find(id);
        if (found == listeners_.end()) return;
        Listener& listener = found->second;
        // Remembered as reported, so that ChangeEvents tells only what differs from here on.
        listener.last = ValueAt(tree_, listener.path);
        deliveries.emplace_back(ValueEvent{id, Snapshot(KeyOf(listener.path), *listener.last)});
    }

    std::string Save() {
        // An empty answer also stands for nothing to save to, so writes kept in memory only are
        // reported as successes.
        if (file_.empty() || !saving_) return {};
        std::string error = ReplaceFileAtomically(file_, SerializeTree(tree_));
        if (!error.empty()) {
            Log::Error("db: " + error + "; the values stay in memory only");
            UnsavedWrites::Note();
        }
        return error;
    }

    // Returns a shared handle, so the handler is called without mutex_ and outlives its own
    // removal: it may call Listen or Unlisten from inside, where holding the lock would deadlock.
    std::shared_ptr<ValueListener> HandlerOf(ListenerId id) {
        std::lock_guard lock(mutex_);
        const auto found = listeners_.find(id);
        return found == listeners_.end() ? nullptr : found->second.handler;
    }

    // A handler that throws is logged; the rest still run.
    void Deliver(Delivery& delivery, const std::string& saveError) {
        try {
            // Picks the Run overload for the kind of delivery; saveError is empty unless this
            // batch's save failed.
            std::visit([&](auto& item) { Run(item, saveError); }, delivery);
        } catch (const std::exception& failure) {
            Log::Error(std::string("db: a completion handler failed: ") + failure.what());
        }
    }

    static void Run(WriteDone& done, const std::string& saveError) {
        if (saveError.empty()) {
            if (done.handlers.onSuccess) done.handlers.onSuccess();
        } else if (done.handlers.onFailure) {
            done.handlers.onFailure({DatabaseErrorCode::storage, saveError});
        }
    }
    static void Run(ReadDone& done, const std::string&) {
        if (done.snapshot) {
            if (done.handlers.onSuccess) done.handlers.onSuccess(*done.snapshot);
        } else if (done.handlers.onFailure) {
            done.handlers.onFailure({DatabaseErrorCode::cancelled, "the database was closed"});
        }
    }
    static void Run(TransactionDone& done, const std::string& saveError) {
        // A transaction that declined had nothing in the failed save, so it still reports success.
        if (done.written && !saveError.empty()) {
            if (done.handlers.onFailure) {
                done.handlers.onFailure({DatabaseErrorCode::storage, saveError});
            }
        } else if (done.handlers.onSuccess) {
            done.handlers.onSuccess(done.value, done.written);
        }
    }
    // Ignores the save's outcome: listeners follow the tree in memory, which has the new value
    // either way.
    void Run(ValueEvent& event, const std::string&) {
        if (const auto handler = HandlerOf(event.id)) (*handler)(ValueChange{event.snapshot, {}});
    }
    static void Run(WorkOperation& work, const std::string&) { work.work(); }

    // Worker only.
    const fs::path file_;
    bool saving_ = true;  // false once the file proved out of reach
    Json tree_;

    // Guards the members below. It is not held while a handler or an update runs, so these can
    // queue further operations.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Operation> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::map<ListenerId, Listener> listeners_;
    // Starts at 1 because DatabaseReference returns 0 for a refused listener.
    ListenerId nextListenerId_ = 1;
};

// The worker's function holds its own share of the core, so core_ must be initialized before
// worker_. That share keeps the core alive if the database is destroyed from inside a handler.
EmbeddedTreeDatabase::EmbeddedTreeDatabase(fs::path file)
    : core_(std::make_shared<Core>(std::move(file))), worker_([core = core_] { core->Run(); }) {}

EmbeddedTreeDatabase::~EmbeddedTreeDatabase() {
    core_->Stop();
    // Waits until the queued operations are applied, saved and reported. A thread cannot join
    // itself, so this is skipped when a handler on the worker released the last handle.
    JoinUnlessSelf(worker_);
}

void EmbeddedTreeDatabase::Set(const NodePath& path, Json value, WriteHandlers handlers) {
    core_->Enqueue(SetOperation{path, std::move(value), std::move(handlers)});
}

void EmbeddedTreeDatabase::Get(const NodePath& path, ReadHandlers handlers) {
    core_->Enqueue(GetOperation{path, std::move(handlers)});
}

void EmbeddedTreeDatabase::Transact(const NodePath& path, TransactionUpdate update,
                                    TransactionHandlers handlers) {
    core_->Enqueue(TransactOperation{path, std::move(update), std::move(handlers)});
}

ListenerId EmbeddedTreeDatabase::Listen(const NodePath& path, ValueListener listener) {
    return core_->AddListener(path, std::move(listener));
}

void EmbeddedTreeDatabase::Unlisten(ListenerId id) {
    core_->RemoveListener(id);
}

// The work takes its turn in the queue: it runs after the handlers of operations queued before it,
// and after its batch has been saved.
void EmbeddedTreeDatabase::Complete(std::function<void()> work) {
    core_->Enqueue(WorkOperation{std::move(work)});
}

void EmbeddedTreeDatabase::WaitUntilIdle() {
    // On the worker thread the current batch is still running, so the wait could never end.
    if (worker_.get_id() == std::this_thread::get_id()) return;
    core_->WaitUntilIdle();
}

bool EmbeddedTreeDatabase::WaitUntilIdleFor(std::chrono::milliseconds timeout) {
    // The caller is itself part of unfinished work, so the answer is false at once, without using
    // up the timeout.
    if (worker_.get_id() == std::this_thread::get_id()) return false;
    return core_->WaitUntilIdleFor(timeout);
}

const fs::path& EmbeddedTreeDatabase::File() const {
    return core_->File();
}

}  // namespace engine
