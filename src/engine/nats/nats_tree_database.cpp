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
// How long a write that no server took waits before it goes again: a new leader is being elected.
constexpr std::chrono::milliseconds kNotTakenPause{50};
// The library answers every write within the operation time-out. Should one stay unanswered this
// much longer, it is given up, so that neither the handlers nor a closing database wait forever.
constexpr std::chrono::seconds kAnswerGrace{2};
// How many of the sets queued next have their node's own value read ahead, at most.
constexpr std::size_t kReadsAhead = 64;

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

// What a transaction decides on when the node's own key holds bytes that are no leaf's value
// (another client's, as "null" or a container): no value, said in the log, since the write that
// follows replaces them.
Json TransactionValueOf(const NodePath& path, const std::string& stored) {
    if (std::optional<Json> value = KeyMapping::DecodeValue(stored)) return std::move(*value);
    constexpr std::size_t kQuotedLength = 60;
    std::string quoted =
        Json(stored.substr(0, kQuotedLength)).dump(-1, ' ', true, Json::error_handler_t::replace);
    if (stored.size() > kQuotedLength) quoted += "...";
    Log::Error("db: " + PathText(path) + " holds " + quoted +
               ", which is no value: the transaction takes it for none");
    return Json();
}
}  // namespace

// Everything the worker and the listeners share; held by the worker thread too, so that the last
// handle may go from inside a handler.
class NatsTreeDatabase::Core {
  public:
    Core(NatsSettings settings, int writesInFlight)
        : settings_(settings),
          client_(std::make_shared<NatsClient>(std::move(settings))),
          writesInFlight_(static_cast<std::size_t>(
              std::clamp(writesInFlight, 1, NatsClient::kMaxWritesUnanswered))) {}

    // ownLeaf: the node whose own value the operation will read first, if any.
    void Enqueue(std::function<void(bool closing)> operation,
                 std::optional<NodePath> ownLeaf = std::nullopt) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back({std::move(operation), std::move(ownLeaf)});
        }
        wake_.notify_one();
    }

    // The worker: operations in order until stopped and drained, and their ends in the same
    // order as their writes are answered.
    void Run() {
        worker_ = std::this_thread::get_id();
        std::unique_lock lock(mutex_);
        for (;;) {
            TellEnded(lock);
            SendAgainNotTaken(lock);
            if (queue_.empty()) {
                if (ends_.empty()) {
                    busy_ = false;
                    idle_.notify_all();
                    if (stopping_) return;
                }
                WaitForChange(lock, [this] {
                    return !queue_.empty() || FirstEnded() || !notTaken_.empty() ||
                           (stopping_ && ends_.empty());
                });
                continue;
            }
            SendReadsAhead(lock);
            std::function<void(bool)> operation = std::move(queue_.front().run);
            queue_.pop_front();
            busy_ = true;
            const bool closing = stopping_;
            lock.unlock();
            try {
                operation(closing);
            } catch (const std::exception& failure) {
                Log::Error(std::string("db: a completion handler failed: ") + failure.what());
            }
            lock.lock();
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

    // An operation's end, told once the writes it sent have been answered and every earlier
    // operation's end has been told.
    struct PendingEnd {
        std::function<void(const std::optional<DatabaseError>&)> tell;
        bool sealed = false;  // the operation has sent all it will
        int sent = 0;
        int unanswered = 0;
        // The failure of the first of its writes, in the order sent, that failed.
        std::optional<std::pair<int, DatabaseError>> failure;
    };
    using EndHandle = std::shared_ptr<PendingEnd>;

    EndHandle BeginEnd(std::function<void(const std::optional<DatabaseError>&)> tell) {
        auto end = std::make_shared<PendingEnd>();
        end->tell = std::move(tell);
        std::lock_guard lock(mutex_);
        ends_.push_back(end);
        return end;
    }

    void Seal(const EndHandle& end) {
        std::lock_guard lock(mutex_);
        end->sealed = true;
    }

    // A failure of the operation after the writes it has sent so far.
    void Fail(const EndHandle& end, const DatabaseError& error) {
        std::lock_guard lock(mutex_);
        NoteFailure(*end, end->sent, error);
    }

    // Ends an operation that sends no write of its own (a read, a transaction, a completion):
    // told in its turn, after the writes before it have been answered.
    void EndWith(std::function<void()> tell) {
        const EndHandle end =
            BeginEnd([tell = std::move(tell)](const std::optional<DatabaseError>&) { tell(); });
        Seal(end);
    }

    // Replaces the node's subtree: the new leaves are sent first, so that a listener hears them
    // at once; then the deletes of the old leaves that are not among them, and of a leaf on the
    // way up (which a node replaces). None waits for the one before: the server stores them in
    // the order sent. A reader in between sees the new leaves beside what they replace.
    void SetNow(const NodePath& path, const Json& value, const EndHandle& end) {
        const NormalizedValue normalized = NormalizeValue(value, path.size());
        if (!normalized.problem.empty()) {
            return Fail(
                end, DatabaseError{DatabaseErrorCode::invalidValue,
                                   "cannot set " + PathText(path) + " to " + normalized.problem});
        }
        const StoredLeaves leaves = LeavesOf(path, normalized.value);
        // A node that holds a value has no children and nothing above it holds one: replacing
        // a value needs no listing, and no reading when this connection's last write there
        // gave it one.
        const bool leaf = !normalized.value.is_object();
        const std::shared_ptr<LeafRead> readAhead = TakeReadAhead(path);
        if (leaf && HoldsValueAfterWritesUnderWay(path)) return SetLeafNow(path, leaves, end);
        // What the node holds now includes this connection's writes still under way.
        WaitForWritesTouching(path);
        if (leaf) {
            auto own = readAhead ? OwnLeafReadAhead(path, *readAhead) : OwnLeaf(path);
            if (const DatabaseError* error = Failed(own)) return Fail(end, *error);
            if (std::get<std::optional<std::string>>(own)) return SetLeafNow(path, leaves, end);
        }
        // A write that could not even be sent (no server) stops the set, as a read would.
        for (const auto& [key, stored] : leaves) {
            if (!Send(end, key, stored)) return;
        }
        auto old = ReadLeaves(path);
        if (const DatabaseError* error = Failed(old)) return Fail(end, *error);
        for (const auto& [key, stored] : std::get<StoredLeaves>(old)) {
            if (!leaves.contains(key) && !Send(end, key, std::nullopt)) return;
        }
        auto above = LeavesAbove(path);
        if (const DatabaseError* error = Failed(above)) return Fail(end, *error);
        for (const std::string& key : std::get<std::vector<std::string>>(above)) {
            if (!Send(end, key, std::nullopt)) return;
        }
    }

    NatsResult<Json> GetNow(const NodePath& path) {
        WaitForWritesTouching(path);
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
        // It decides on what this connection wrote before it.
        WaitForWritesTouching(path);
        {
            std::lock_guard lock(mutex_);
            MarkReadsAheadStale(path);
        }
        const std::string key = KeyMapping::LeafKey(path);
        auto below = ChildrenOfTransaction(path);
        if (const DatabaseError* error = Failed(below)) return *error;
        const StoredLeaves& children = std::get<StoredLeaves>(below);
        const Json subtree = ValueFromLeaves(path, children);
        for (int attempt = 0; attempt < kTransactionAttempts; ++attempt) {
            // Any copy may answer, an old one too: a write at the revision read finds out.
            auto read = client_->Get(key);
            if (const DatabaseError* error = Failed(read)) return *error;
            const std::optional<StoredEntry>& entry = std::get<std::optional<StoredEntry>>(read);
            const Json current = entry ? TransactionValueOf(path, entry->value) : subtree;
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
            if (error == nullptr) {
                if (auto removed = DeleteLeaves(children)) return *removed;
                return std::pair(normalized.value, true);
            }
            if (error->code != DatabaseErrorCode::conflict) return *error;
        }
        return DatabaseError{DatabaseErrorCode::conflict, "the transaction on " + PathText(path) +
                                                              " kept meeting other writers"};
    }

  private:
    // The children a transaction decides on. A node that holds a value has none, and nothing
    // above it holds one. A node whose own key holds nothing may have some (another client set a
    // counter to an object): the update gets them while the own key stays empty, and the leaf it
    // writes replaces them. The compare-and-set is on the own key, so of two transactions over
    // the same children only one writes from them. A leaf above the node goes first, as a set
    // would replace it.
    NatsResult<StoredLeaves> ChildrenOfTransaction(const NodePath& path) {
        auto own = OwnLeaf(path);
        if (const DatabaseError* error = Failed(own)) return *error;
        if (std::get<std::optional<std::string>>(own)) return StoredLeaves();
        auto below = ReadLeaves(path);
        if (const DatabaseError* error = Failed(below)) return *error;
        StoredLeaves children = std::move(std::get<StoredLeaves>(below));
        children.erase(KeyMapping::LeafKey(path));
        if (auto error = RemoveLeavesAbove(path)) return *error;
        return children;
    }

    std::optional<DatabaseError> DeleteLeaves(const StoredLeaves& leaves) {
        for (const auto& [key, stored] : leaves) {
            if (auto error = ErrorIn(client_->Delete(key))) return error;
        }
        return std::nullopt;
    }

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
    void SetLeafNow(const NodePath& path, const StoredLeaves& leaves, const EndHandle& end) {
        if (leaves.empty()) {
            Send(end, KeyMapping::LeafKey(path), std::nullopt);
            return;
        }
        for (const auto& [key, stored] : leaves) {
            if (!Send(end, key, stored)) return;
        }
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
        auto above = LeavesAbove(path);
        if (const DatabaseError* error = Failed(above)) return *error;
        for (const std::string& key : std::get<std::vector<std::string>>(above)) {
            if (auto error = ErrorIn(client_->Delete(key))) return error;
        }
        return std::nullopt;
    }

    // The keys of the leaves above the node that hold a value.
    NatsResult<std::vector<std::string>> LeavesAbove(const NodePath& path) {
        std::vector<std::string> keys;
        for (std::size_t depth = 0; depth < path.size(); ++depth) {
            const std::string key =
                KeyMapping::LeafKey(NodePath(path.begin(), path.begin() + depth));
            auto found = client_->Get(key);
            if (const DatabaseError* error = Failed(found)) return *error;
            if (std::get<std::optional<StoredEntry>>(found)) keys.push_back(key);
        }
        return keys;
    }

    // --- writes under way ---

    // A write sent and not yet answered.
    struct WriteInFlight {
        std::string key;
        std::optional<std::string> value;
        NodePath leaf;
        EndHandle end;
        int index = 0;  // among its operation's writes
        std::chrono::steady_clock::time_point firstSent;
        std::uint64_t number = 0;  // in the order sent, among all
        std::chrono::steady_clock::time_point sent;
    };

    static void NoteFailure(PendingEnd& end, int index, const DatabaseError& error) {
        if (!end.failure || end.failure->first > index) end.failure.emplace(index, error);
    }

    // Whether the write went out (else it has failed already).
    bool Send(const EndHandle& end, const std::string& key, std::optional<std::string> value) {
        if (writesInFlight_ == 1) return WriteNow(end, key, value);
        WriteInFlight write{key,
                            std::move(value),
                            KeyMapping::PathOfLeafKey(key).value_or(NodePath()),
                            end,
                            0,
                            std::chrono::steady_clock::now(),
                            0,
                            {}};
        {
            std::unique_lock lock(mutex_);
            WaitUntil(lock, [this] { return inFlight_.size() < writesInFlight_; });
            write.index = end->sent++;
            ++end->unanswered;
        }
        return SendNow(std::move(write));
    }

    // One write at a time, each waiting for its answer, as the library's own calls do.
    bool WriteNow(const EndHandle& end, const std::string& key,
                  const std::optional<std::string>& value) {
        const std::optional<DatabaseError> error =
            value ? ErrorIn(client_->Put(key, *value)) : ErrorIn(client_->Delete(key));
        std::lock_guard lock(mutex_);
        const int index = end->sent++;
        if (error) NoteFailure(*end, index, *error);
        return !error;
    }

    // Sends the write under the next number; again, in place of its earlier sending.
    bool SendNow(WriteInFlight write) {
        std::uint64_t number = 0;
        {
            std::lock_guard lock(mutex_);
            if (write.number != 0) inFlight_.erase(write.number);
            number = ++lastSent_;
            write.number = number;
            MarkReadsAheadStale(write.leaf);
            write.sent = std::chrono::steady_clock::now();
            inFlight_.emplace(number, write);
        }
        return client_->SendWrite(
            write.key, write.value,
            [this, number](const WriteAnswer& answer) { Answered(number, answer); });
    }

    // On a library thread, or on the worker when the write could not be sent.
    void Answered(std::uint64_t number, const WriteAnswer& answer) {
        {
            std::lock_guard lock(mutex_);
            auto found = inFlight_.find(number);
            if (found == inFlight_.end()) return;
            const WriteInFlight& write = found->second;
            // Sent again only while nothing was sent after it, so that the writes still land in
            // the order they were started. Until then it stays under way: readers wait for it.
            if (answer.notTaken && number == lastSent_ &&
                std::chrono::steady_clock::now() - write.firstSent < settings_.operationTimeout) {
                notTaken_.push_back(number);
            } else {
                if (answer.error) NoteFailure(*write.end, write.index, *answer.error);
                --write.end->unanswered;
                inFlight_.erase(found);
            }
            // Under the lock: once the worker sees the answer the database may close, and its
            // condition with it, while this library thread would still be signalling it.
            wake_.notify_one();
        }
    }

    // A write no server took goes again, after a pause in which a new leader may be elected;
    // given up when another write went in the meantime.
    void SendAgainNotTaken(std::unique_lock<std::mutex>& lock) {
        while (!notTaken_.empty()) {
            const std::uint64_t number = notTaken_.front();
            notTaken_.pop_front();
            const auto found = inFlight_.find(number);
            if (found == inFlight_.end()) continue;
            WriteInFlight write = found->second;
            if (number != lastSent_) {
                NoteFailure(*write.end, write.index,
                            DatabaseError{DatabaseErrorCode::unavailable,
                                          "cannot write " + write.key + ": no server took it"});
                --write.end->unanswered;
                inFlight_.erase(found);
                continue;
            }
            lock.unlock();
            std::this_thread::sleep_for(kNotTakenPause);
            SendNow(std::move(write));
            lock.lock();
        }
    }

    // Whether the node holds a value once the writes under way have landed: the last of them
    // at the node, below it or above it puts the node's own leaf. (Its set sent the deletes of
    // what the leaf replaces after it.)
    bool HoldsValueAfterWritesUnderWay(const NodePath& path) {
        std::lock_guard lock(mutex_);
        const std::string key = KeyMapping::LeafKey(path);
        for (auto entry = inFlight_.rbegin(); entry != inFlight_.rend(); ++entry) {
            const WriteInFlight& write = entry->second;
            if (OnOneLine(write.leaf, path)) return write.key == key && write.value.has_value();
        }
        return false;
    }

    // --- reads sent ahead ---

    // The node's own value read for a set still queued, so that the reads of sets back to back
    // do not wait for each other. It is sent only while no write of this connection is under
    // way at the node, below it or above it, and it is stale once one has been sent there since.
    struct LeafRead {
        std::mutex mutex;
        std::condition_variable answered;
        std::optional<NatsResult<std::optional<StoredEntry>>> result;
        std::chrono::steady_clock::time_point sent;
    };
    struct ReadAhead {
        NodePath path;
        std::shared_ptr<LeafRead> read;
        bool stale = false;
    };

    // Called with mutex_ held.
    void MarkReadsAheadStale(const NodePath& path) {
        for (ReadAhead& ahead : readsAhead_) {
            if (OnOneLine(ahead.path, path)) ahead.stale = true;
        }
    }

    void SendReadsAhead(std::unique_lock<std::mutex>& lock) {
        if (writesInFlight_ == 1) return;  // as before: every read waits for the writes before
        std::vector<ReadAhead> wanted;
        for (std::size_t i = 0; i < queue_.size() && i < kReadsAhead; ++i) {
            if (readsAhead_.size() + wanted.size() >= kReadsAhead) break;
            const std::optional<NodePath>& path = queue_[i].ownLeaf;
            if (!path || IsReadAhead(*path, wanted) || WriteUnderWayTouching(*path)) continue;
            wanted.push_back({*path, std::make_shared<LeafRead>(), false});
        }
        if (wanted.empty()) return;
        for (const ReadAhead& ahead : wanted) ahead.read->sent = std::chrono::steady_clock::now();
        readsAhead_.insert(readsAhead_.end(), wanted.begin(), wanted.end());
        lock.unlock();
        for (const ReadAhead& ahead : wanted) {
            client_->SendRead(KeyMapping::LeafKey(ahead.path),
                              [read = ahead.read](NatsResult<std::optional<StoredEntry>> result) {
                                  {
                                      std::lock_guard answered(read->mutex);
                                      read->result = std::move(result);
                                  }
                                  read->answered.notify_all();
                              });
        }
        lock.lock();
    }

    bool IsReadAhead(const NodePath& path, const std::vector<ReadAhead>& wanted) const {
        const auto same = [&](const ReadAhead& ahead) { return ahead.path == path; };
        return std::any_of(readsAhead_.begin(), readsAhead_.end(), same) ||
               std::any_of(wanted.begin(), wanted.end(), same);
    }

    // The read ahead for the set starting now, unless stale.
    std::shared_ptr<LeafRead> TakeReadAhead(const NodePath& path) {
        std::lock_guard lock(mutex_);
        const auto found = std::find_if(readsAhead_.begin(), readsAhead_.end(),
                                        [&](const ReadAhead& ahead) { return ahead.path == path; });
        if (found == readsAhead_.end()) return nullptr;
        std::shared_ptr<LeafRead> read = found->stale ? nullptr : found->read;
        readsAhead_.erase(found);
        return read;
    }

    // Its answer; read again, waiting, when it brought an error or none in time (unless refused).
    NatsResult<std::optional<std::string>> OwnLeafReadAhead(const NodePath& path, LeafRead& read) {
        std::unique_lock lock(read.mutex);
        const bool answered = read.answered.wait_until(lock, read.sent + settings_.operationTimeout,
                                                       [&] { return read.result.has_value(); });
        if (!answered) {
            DatabaseError error = client_->ReadNotAnswered(KeyMapping::LeafKey(path));
            if (error.code == DatabaseErrorCode::permission) return error;
        } else if (const auto* entry = std::get_if<std::optional<StoredEntry>>(&*read.result)) {
            if (*entry) return std::optional<std::string>((*entry)->value);
            return std::optional<std::string>();
        }
        lock.unlock();
        return OwnLeaf(path);
    }

    // Waits for an answer, an operation or whatever else ready() says, giving up the writes that
    // stay unanswered past their time.
    template <class Ready>
    void WaitForChange(std::unique_lock<std::mutex>& lock, Ready ready) {
        if (inFlight_.empty()) return wake_.wait(lock, ready);
        const auto overdue =
            inFlight_.begin()->second.sent + settings_.operationTimeout + kAnswerGrace;
        if (!wake_.wait_until(lock, overdue, ready)) GiveUpOverdue();
    }

    void GiveUpOverdue() {
        const auto now = std::chrono::steady_clock::now();
        while (!inFlight_.empty()) {
            const auto oldest = inFlight_.begin();
            WriteInFlight& write = oldest->second;
            if (now < write.sent + settings_.operationTimeout + kAnswerGrace) return;
            NoteFailure(*write.end, write.index,
                        DatabaseError{DatabaseErrorCode::unavailable,
                                      "cannot write " + write.key + ": no answer"});
            --write.end->unanswered;
            inFlight_.erase(oldest);
        }
    }

    bool FirstEnded() const {
        return !ends_.empty() && ends_.front()->sealed && ends_.front()->unanswered == 0;
    }

    // Tells the ends whose turn it is, in order.
    void TellEnded(std::unique_lock<std::mutex>& lock) {
        while (FirstEnded()) {
            const EndHandle end = std::move(ends_.front());
            ends_.pop_front();
            lock.unlock();
            try {
                end->tell(end->failure ? std::optional(end->failure->second) : std::nullopt);
            } catch (const std::exception& failure) {
                Log::Error(std::string("db: a completion handler failed: ") + failure.what());
            }
            lock.lock();
        }
    }

    // Waits on the worker until done(), telling what ends meanwhile.
    template <class Done>
    void WaitUntil(std::unique_lock<std::mutex>& lock, Done done) {
        for (;;) {
            SendAgainNotTaken(lock);
            if (done()) return;
            TellEnded(lock);
            if (done()) return;
            WaitForChange(lock, [&] { return done() || FirstEnded() || !notTaken_.empty(); });
        }
    }

    // Until no write under way is at the node, below it or above it: what reads it must see them.
    void WaitForWritesTouching(const NodePath& path) {
        std::unique_lock lock(mutex_);
        WaitUntil(lock, [&] { return !WriteUnderWayTouching(path); });
    }

    bool WriteUnderWayTouching(const NodePath& path) const {
        return std::any_of(inFlight_.begin(), inFlight_.end(),
                           [&](const auto& entry) { return OnOneLine(entry.second.leaf, path); });
    }

    // Whether one node is the other or above it.
    static bool OnOneLine(const NodePath& a, const NodePath& b) {
        const std::size_t common = std::min(a.size(), b.size());
        return std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(common), b.begin());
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
    struct QueuedOperation {
        std::function<void(bool closing)> run;
        std::optional<NodePath> ownLeaf;
    };
    std::deque<QueuedOperation> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    const std::size_t writesInFlight_;
    std::map<std::uint64_t, WriteInFlight> inFlight_;  // by the order sent
    std::uint64_t lastSent_ = 0;
    std::deque<std::uint64_t> notTaken_;  // under way, to be sent again
    std::deque<EndHandle> ends_;          // in the order the operations started
    std::vector<ReadAhead> readsAhead_;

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

NatsTreeDatabase::NatsTreeDatabase(NatsSettings settings, int writesInFlight)
    : core_(std::make_shared<Core>(std::move(settings), writesInFlight)),
      worker_([core = core_] { core->Run(); }) {}

NatsTreeDatabase::~NatsTreeDatabase() {
    core_->Stop();
    JoinUnlessSelf(worker_);
}

void NatsTreeDatabase::Set(const NodePath& path, Json value, WriteHandlers handlers) {
    // A value other than a node's children: its set reads the node's own value first.
    std::optional<NodePath> ownLeaf;
    if (!value.is_object() && !value.is_array()) ownLeaf = path;
    core_->Enqueue(
        [core = core_.get(), path, value = std::move(value), handlers = std::move(handlers)](bool) {
            const auto end = core->BeginEnd([handlers](const std::optional<DatabaseError>& error) {
                if (error) {
                    Fail(handlers.onFailure, *error);
                } else if (handlers.onSuccess) {
                    handlers.onSuccess();
                }
            });
            try {
                core->SetNow(path, value, end);
            } catch (const std::exception& failure) {
                core->Fail(end,
                           DatabaseError{DatabaseErrorCode::storage,
                                         "cannot set " + PathText(path) + ": " + failure.what()});
            }
            core->Seal(end);
        },
        std::move(ownLeaf));
}

void NatsTreeDatabase::Get(const NodePath& path, ReadHandlers handlers) {
    core_->Enqueue([core = core_.get(), path, handlers = std::move(handlers)](bool closing) {
        if (closing) return core->EndWith([handlers] { Fail(handlers.onFailure, kClosed); });
        core->EndWith([path, handlers, read = core->GetNow(path)] {
            if (const DatabaseError* error = Failed(read)) return Fail(handlers.onFailure, *error);
            if (handlers.onSuccess) handlers.onSuccess(Snapshot(KeyOf(path), std::get<Json>(read)));
        });
    });
}

void NatsTreeDatabase::Transact(const NodePath& path, TransactionUpdate update,
                                TransactionHandlers handlers) {
    core_->Enqueue([core = core_.get(), path, update = std::move(update),
                    handlers = std::move(handlers)](bool) {
        core->EndWith([path, handlers, done = core->TransactNow(path, update)] {
            if (const DatabaseError* error = Failed(done)) return Fail(handlers.onFailure, *error);
            const auto& [value, written] = std::get<std::pair<Json, bool>>(done);
            if (handlers.onSuccess) handlers.onSuccess(Snapshot(KeyOf(path), value), written);
        });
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
    core_->Enqueue([core = core_.get(), work = std::move(work)](bool) { core->EndWith(work); });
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
