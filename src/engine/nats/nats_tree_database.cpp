#include "engine/nats/nats_tree_database.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/db/tree_value.h"
#include "engine/db/worker_thread.h"
#include "engine/nats/key_mapping.h"
#include "engine/nats/nats_client.h"
#include "engine/nats/nats_listener.h"
#include "engine/nats/tree_on_keys.h"
#include "engine/platform/log.h"

namespace engine {

namespace {

// How often a transaction reads and tries again when other writers keep getting in between.
constexpr int kTransactionAttempts = 64;
// A subtree of at most this many keys is read key by key, a larger one by one watch: a get costs
// about 0.2 ms, a watch 2 to 5 ms (measured on a loaded machine, one node and three).
constexpr std::size_t kKeysReadOneByOne = 16;

std::string KeyOf(const NodePath& path) {
    return path.empty() ? std::string() : path.back();
}

template <class T>
const DatabaseError* Failed(const NatsResult<T>& result) {
    return std::get_if<DatabaseError>(&result);
}

// The error of a result that is a temporary: a copy, which outlives it.
template <class T>
std::optional<DatabaseError> ErrorIn(const NatsResult<T>& result) {
    if (const DatabaseError* error = Failed(result)) return *error;
    return std::nullopt;
}

}  // namespace

// Everything the worker and the listeners share; held by the worker thread too, so that the last
// handle may go from inside a handler.
class NatsTreeDatabase::Core {
  public:
    explicit Core(NatsSettings settings)
        : settings_(settings), client_(std::make_shared<NatsClient>(std::move(settings))) {}

    void Enqueue(std::function<void(bool closing)> operation) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(operation));
        }
        wake_.notify_one();
    }

    // The worker: operations in order until stopped and drained.
    void Run() {
        worker_ = std::this_thread::get_id();
        for (;;) {
            std::function<void(bool)> operation;
            bool closing = false;
            {
                std::unique_lock lock(mutex_);
                if (queue_.empty()) {
                    busy_ = false;
                    idle_.notify_all();
                }
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (queue_.empty()) return;
                operation = std::move(queue_.front());
                queue_.pop_front();
                busy_ = true;
                closing = stopping_;
            }
            try {
                operation(closing);
            } catch (const std::exception& failure) {
                Log::Error(std::string("db: a completion handler failed: ") + failure.what());
            }
        }
    }

    std::string ConnectedServer() const { return client_->ConnectedUrl(); }

    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        StopListeners();
    }

    bool OnWorker() const { return worker_.load() == std::this_thread::get_id(); }

    void WaitUntilIdle() {
        if (OnWorker()) return;
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }

    bool WaitUntilIdleFor(std::chrono::milliseconds timeout) {
        if (OnWorker()) return false;
        std::unique_lock lock(mutex_);
        return idle_.wait_for(lock, timeout, [this] { return queue_.empty() && !busy_; });
    }

    ListenerId AddListener(const NodePath& path, ListenerHandler handler) {
        std::lock_guard lock(listenersMutex_);
        const ListenerId id = nextListenerId_++;
        listeners_[id] =
            NatsListener::Start(client_, path, std::move(handler), settings_.watchRenewal);
        return id;
    }

    void RemoveListener(ListenerId id) {
        std::shared_ptr<NatsListener> listener;
        {
            std::lock_guard lock(listenersMutex_);
            const auto found = listeners_.find(id);
            if (found == listeners_.end()) return;
            listener = std::move(found->second);
            listeners_.erase(found);
            // Kept until the database closes, which waits for its thread: a thread left running
            // would close the connection after the caller had gone, at exit under its feet.
            std::erase_if(retired_, [](const auto& gone) { return gone->HasEnded(); });
            retired_.push_back(listener);
        }
        listener->Stop();
    }

    // --- the operations, on the worker ---

    // Replaces the node's subtree: the new leaves are written first, so that a listener hears
    // them at once; then the old leaves that are not among them go, and a leaf on the way up
    // (which a node replaces). A reader in between sees the new leaves beside what they replace.
    std::optional<DatabaseError> SetNow(const NodePath& path, const Json& value) {
        const NormalizedValue normalized = NormalizeValue(value, path.size());
        if (!normalized.problem.empty()) {
            return DatabaseError{DatabaseErrorCode::invalidValue,
                                 "cannot set " + PathText(path) + " to " + normalized.problem};
        }
        const StoredLeaves leaves = LeavesOf(path, normalized.value);
        if (!normalized.value.is_object()) {
            // A node that holds a value has no children: replacing a value needs no listing.
            auto own = OwnLeaf(path);
            if (const DatabaseError* error = Failed(own)) return *error;
            if (std::get<std::optional<std::string>>(own)) return SetLeafNow(path, leaves);
        }
        for (const auto& [key, stored] : leaves) {
            if (auto error = ErrorIn(client_->Put(key, stored))) return error;
        }
        auto old = ReadLeaves(path);
        if (const DatabaseError* error = Failed(old)) return *error;
        for (const auto& [key, stored] : std::get<StoredLeaves>(old)) {
            if (leaves.contains(key)) continue;
            if (auto error = ErrorIn(client_->Delete(key))) return error;
        }
        return RemoveLeavesAbove(path);
    }

    NatsResult<Json> GetNow(const NodePath& path) {
        auto own = OwnLeaf(path);
        if (const DatabaseError* error = Failed(own)) return *error;
        if (const auto& stored = std::get<std::optional<std::string>>(own)) {
            return KeyMapping::DecodeValue(*stored).value_or(Json());
        }
        auto leaves = ReadLeaves(path);
        if (const DatabaseError* error = Failed(leaves)) return *error;
        return ValueFromLeaves(path, std::get<StoredLeaves>(leaves));
    }

    // Compare-and-set on the node's own key, read again after every revision it lost to.
    NatsResult<std::pair<Json, bool>> TransactNow(const NodePath& path,
                                                  const TransactionUpdate& update) {
        const std::string key = KeyMapping::LeafKey(path);
        auto own = OwnLeaf(path);
        if (const DatabaseError* error = Failed(own)) return *error;
        // A node that holds a value has no children, and nothing above it holds one.
        if (!std::get<std::optional<std::string>>(own)) {
            auto below = ReadLeaves(path);
            if (const DatabaseError* error = Failed(below)) return *error;
            for (const auto& [found, stored] : std::get<StoredLeaves>(below)) {
                if (found != key) {
                    return DatabaseError{DatabaseErrorCode::invalidValue,
                                         "a transaction needs a node without children: " +
                                             PathText(path) + " has some"};
                }
            }
            if (auto error = RemoveLeavesAbove(path)) return *error;
        }
        for (int attempt = 0; attempt < kTransactionAttempts; ++attempt) {
            // Any copy may answer, an old one too: a write at the revision read finds out.
            auto read = client_->Get(key);
            if (const DatabaseError* error = Failed(read)) return *error;
            const std::optional<StoredEntry>& entry = std::get<std::optional<StoredEntry>>(read);
            const Json current =
                entry ? KeyMapping::DecodeValue(entry->value).value_or(Json()) : Json();
            std::optional<Json> next;
            try {
                next = update(current);
            } catch (const std::exception& failure) {
                return DatabaseError{
                    DatabaseErrorCode::invalidValue,
                    "the transaction on " + PathText(path) + " failed: " + failure.what()};
            }
            if (!next) {
                // Nothing to write, decided on what was read: the same value written back at its
                // revision shows that it was the latest (a read of no value has no revision).
                if (!entry) return std::pair(current, false);
                const auto confirmed = client_->Update(key, entry->value, entry->revision);
                const DatabaseError* error = Failed(confirmed);
                if (error == nullptr) return std::pair(current, false);
                if (error->code != DatabaseErrorCode::conflict) return *error;
                continue;
            }
            const NormalizedValue normalized = NormalizeValue(*next, path.size());
            if (!normalized.problem.empty() || normalized.value.is_object()) {
                return DatabaseError{
                    DatabaseErrorCode::invalidValue,
                    "a transaction on " + PathText(path) + " may write only a leaf"};
            }
            const std::string stored = KeyMapping::EncodeValue(normalized.value);
            NatsResult<std::uint64_t> written =
                normalized.value.is_null() ? NatsResult<std::uint64_t>(std::uint64_t{0})
                : entry                    ? client_->Update(key, stored, entry->revision)
                                           : client_->Create(key, stored);
            if (normalized.value.is_null() && entry) {
                const auto removed = client_->Delete(key);
                if (const DatabaseError* error = Failed(removed)) return *error;
            }
            const DatabaseError* error = Failed(written);
            if (error == nullptr) return std::pair(normalized.value, true);
            if (error->code != DatabaseErrorCode::conflict) return *error;
        }
        return DatabaseError{DatabaseErrorCode::conflict, "the transaction on " + PathText(path) +
                                                              " kept meeting other writers"};
    }

  private:
    // The node's own value as stored, when it holds one.
    NatsResult<std::optional<std::string>> OwnLeaf(const NodePath& path) {
        const std::string key = KeyMapping::LeafKey(path);
        auto found = client_->Get(key);
        if (const DatabaseError* error = Failed(found)) return *error;
        if (const auto& entry = std::get<std::optional<StoredEntry>>(found)) return entry->value;
        return std::optional<std::string>();
    }

    // A node that holds a value gets another one, or none: its own key is all there is, since
    // nothing below it or above it holds one.
    std::optional<DatabaseError> SetLeafNow(const NodePath& path, const StoredLeaves& leaves) {
        if (leaves.empty()) return ErrorIn(client_->Delete(KeyMapping::LeafKey(path)));
        for (const auto& [key, stored] : leaves) {
            if (auto error = ErrorIn(client_->Put(key, stored))) return error;
        }
        return std::nullopt;
    }

    // The live leaves of the node's subtree, with their stored values. The listing of its keys
    // is one request, which answers most reads (a write of a new leaf looks for leaves below it);
    // a few keys are then read one by one, more by one watch of the subtree, whose consumer
    // costs the cluster more than a few gets but far less than many. A consumer is placed by the
    // cluster's metadata leader, which may not answer for a while after a fail-over when every
    // copy already answers gets: the read then goes key by key.
    NatsResult<StoredLeaves> ReadLeaves(const NodePath& path) {
        auto keys = client_->Keys(KeyMapping::SubtreePattern(path));
        if (const DatabaseError* error = Failed(keys)) return *error;
        const std::vector<std::string>& listed = std::get<std::vector<std::string>>(keys);
        if (listed.size() > kKeysReadOneByOne) {
            auto watched = WatchLeaves(path);
            const DatabaseError* error = Failed(watched);
            if (error == nullptr || error->code != DatabaseErrorCode::unavailable) return watched;
            Log::Info("db: " + error->message + "; reading key by key");
        }
        return GetLeaves(listed);
    }

    NatsResult<StoredLeaves> GetLeaves(const std::vector<std::string>& keys) {
        StoredLeaves leaves;
        for (const std::string& key : keys) {
            auto found = client_->Get(key);
            if (const DatabaseError* error = Failed(found)) return *error;
            if (const auto& entry = std::get<std::optional<StoredEntry>>(found)) {
                leaves[key] = entry->value;
            }
        }
        return leaves;
    }

    // The current values of one watch of the subtree. A read that brings nothing for the
    // operation's time-out fails; one that keeps bringing values, however many, goes on.
    NatsResult<StoredLeaves> WatchLeaves(const NodePath& path) {
        const std::string pattern = KeyMapping::SubtreePattern(path);
        auto started = client_->Watch(pattern, /*keysOnly=*/false);
        if (const DatabaseError* error = Failed(started)) return *error;
        const std::unique_ptr<KvWatch>& watch = std::get<std::unique_ptr<KvWatch>>(started);
        StoredLeaves leaves;
        for (;;) {
            auto next = watch->Next(settings_.operationTimeout);
            if (const DatabaseError* error = Failed(next)) return *error;
            const WatchEvent& event = std::get<WatchEvent>(next);
            if (const auto* put = std::get_if<WatchedPut>(&event)) {
                leaves[put->key] = put->value;
            } else if (const auto* removed = std::get_if<WatchedDelete>(&event)) {
                leaves.erase(removed->key);
            } else if (std::holds_alternative<CurrentValuesDone>(event)) {
                return leaves;
            } else {
                return DatabaseError{DatabaseErrorCode::unavailable,
                                     "cannot read " + pattern + ": nothing came in time"};
            }
        }
    }

    // A leaf above the node would hold it: it goes, as the tree replaces a leaf by a node.
    std::optional<DatabaseError> RemoveLeavesAbove(const NodePath& path) {
        for (std::size_t depth = 0; depth < path.size(); ++depth) {
            const std::string key =
                KeyMapping::LeafKey(NodePath(path.begin(), path.begin() + depth));
            auto found = client_->Get(key);
            if (const DatabaseError* error = Failed(found)) return *error;
            if (!std::get<std::optional<StoredEntry>>(found)) continue;
            if (auto error = ErrorIn(client_->Delete(key))) return error;
        }
        return std::nullopt;
    }

    void StopListeners() {
        std::map<ListenerId, std::shared_ptr<NatsListener>> listeners;
        std::vector<std::shared_ptr<NatsListener>> retired;
        {
            std::lock_guard lock(listenersMutex_);
            listeners.swap(listeners_);
            retired.swap(retired_);
        }
        for (auto& [id, listener] : listeners) listener->Stop();
        for (auto& [id, listener] : listeners) listener->WaitUntilEnded();
        for (auto& listener : retired) listener->WaitUntilEnded();
    }

    const NatsSettings settings_;
    const std::shared_ptr<NatsClient> client_;

    std::atomic<std::thread::id> worker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void(bool)>> queue_;
    bool busy_ = false;
    bool stopping_ = false;

    std::mutex listenersMutex_;
    std::map<ListenerId, std::shared_ptr<NatsListener>> listeners_;
    std::vector<std::shared_ptr<NatsListener>> retired_;  // removed, their threads maybe running
    ListenerId nextListenerId_ = 1;
};

namespace {
void Fail(const std::function<void(const DatabaseError&)>& onFailure, const DatabaseError& error) {
    if (onFailure) onFailure(error);
}

const DatabaseError kClosed{DatabaseErrorCode::cancelled, "the database was closed"};
}  // namespace

NatsTreeDatabase::NatsTreeDatabase(NatsSettings settings)
    : core_(std::make_shared<Core>(std::move(settings))),
      worker_([core = core_] { core->Run(); }) {}

NatsTreeDatabase::~NatsTreeDatabase() {
    core_->Stop();
    JoinUnlessSelf(worker_);
}

void NatsTreeDatabase::Set(const NodePath& path, Json value, WriteHandlers handlers) {
    core_->Enqueue(
        [core = core_.get(), path, value = std::move(value), handlers = std::move(handlers)](bool) {
            if (const auto error = core->SetNow(path, value)) {
                Fail(handlers.onFailure, *error);
            } else if (handlers.onSuccess) {
                handlers.onSuccess();
            }
        });
}

void NatsTreeDatabase::Get(const NodePath& path, ReadHandlers handlers) {
    core_->Enqueue([core = core_.get(), path, handlers = std::move(handlers)](bool closing) {
        if (closing) return Fail(handlers.onFailure, kClosed);
        auto read = core->GetNow(path);
        if (const DatabaseError* error = Failed(read)) return Fail(handlers.onFailure, *error);
        if (handlers.onSuccess) handlers.onSuccess(Snapshot(KeyOf(path), std::get<Json>(read)));
    });
}

void NatsTreeDatabase::Transact(const NodePath& path, TransactionUpdate update,
                                TransactionHandlers handlers) {
    core_->Enqueue([core = core_.get(), path, update = std::move(update),
                    handlers = std::move(handlers)](bool) {
        auto done = core->TransactNow(path, update);
        if (const DatabaseError* error = Failed(done)) return Fail(handlers.onFailure, *error);
        auto& [value, written] = std::get<std::pair<Json, bool>>(done);
        if (handlers.onSuccess) handlers.onSuccess(Snapshot(KeyOf(path), value), written);
    });
}

ListenerId NatsTreeDatabase::Listen(const NodePath& path, ValueListener listener) {
    return core_->AddListener(path, std::move(listener));
}

ListenerId NatsTreeDatabase::ListenChildren(const NodePath& path, ChildListener listener) {
    return core_->AddListener(path, std::move(listener));
}

void NatsTreeDatabase::Unlisten(ListenerId id) {
    core_->RemoveListener(id);
}

void NatsTreeDatabase::Complete(std::function<void()> work) {
    core_->Enqueue([work = std::move(work)](bool) { work(); });
}

void NatsTreeDatabase::WaitUntilIdle() {
    core_->WaitUntilIdle();
}

bool NatsTreeDatabase::WaitUntilIdleFor(std::chrono::milliseconds timeout) {
    return core_->WaitUntilIdleFor(timeout);
}

std::string NatsTreeDatabase::ConnectedServer() const {
    return core_->ConnectedServer();
}

}  // namespace engine
