#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nats/nats.h>

#include "engine/db/database_error.h"
#include "engine/nats/nats_settings.h"

namespace engine {

// One stored value of the bucket and the revision it was written at.
struct StoredEntry {
    std::string value;
    std::uint64_t revision = 0;
};

// What a watcher brings: a key's new value, its deletion, the end of the current values, or
// nothing within the wait.
struct WatchedPut {
    std::string key;
    std::string value;
};
struct WatchedDelete {
    std::string key;
};
struct CurrentValuesDone {};
struct WatchTimeout {};
using WatchEvent = std::variant<WatchedPut, WatchedDelete, CurrentValuesDone, WatchTimeout>;

template <class T>
using NatsResult = std::variant<T, DatabaseError>;

// How a write sent without waiting ended: no error once the server stored it. A write that no
// server took (none listened on its subject, as while the cluster elects the bucket's leader) was
// not stored and may be sent again; it carries an unavailable error too.
struct WriteAnswer {
    std::optional<DatabaseError> error;
    bool notTaken = false;
};
using WriteAnswerHandler = std::function<void(const WriteAnswer&)>;
using ReadAnswerHandler = std::function<void(NatsResult<std::optional<StoredEntry>>)>;

// A watch of the keys that match a pattern: first their current values, then every change. It
// is an ephemeral push consumer of the bucket's stream made through the API subject that names
// its filter ("$JS.API.CONSUMER.CREATE.<stream>.<name>.<filter>"), so that the server can tell
// from the subject alone what a user watches; deleted when the watch goes, and by the server
// should the watcher vanish.
class KvWatch {
  public:
    ~KvWatch();
    KvWatch(const KvWatch&) = delete;
    KvWatch& operator=(const KvWatch&) = delete;

    // The next event, waiting at most wait; an error when the watch broke.
    NatsResult<WatchEvent> Next(std::chrono::milliseconds wait);
    // Wakes a Next that is waiting, from another thread.
    void Stop();

  private:
    friend class NatsClient;
    KvWatch(natsConnection* connection, std::string stream, std::string keyPrefix)
        : connection_(connection), stream_(std::move(stream)), keyPrefix_(std::move(keyPrefix)) {}
    // Creates the consumer; an empty text on success, else why not.
    std::string Start(const std::string& inbox, const std::string& pattern, bool keysOnly,
                      std::chrono::milliseconds timeout);
    // A status message (a heartbeat, or flow control, which wants an empty answer): none to tell.
    bool IsStatus(natsMsg* message);
    NatsResult<WatchEvent> EventOf(natsMsg* message);

    natsConnection* connection_;
    const std::string stream_;
    const std::string keyPrefix_;  // "$KV.<bucket>."
    std::string name_;
    natsSubscription* subscription_ = nullptr;
    std::atomic<bool> stopped_{false};
    bool currentDone_ = false;        // the end of the current values was told
    bool currentDoneDue_ = false;     // the last current value was told: the end comes next
    std::uint64_t lastDelivery_ = 0;  // the consumer's sequence of the last message
    std::chrono::steady_clock::time_point lastHeard_;  // a delivery or a heartbeat
};

// A connection to the servers of the tree's bucket, with its JetStream context and the bucket
// bound once it is there. Connecting never blocks the caller for long: the client keeps trying
// in the background, forever, from server to server, and every operation until then fails as
// unavailable. Every call blocks its calling thread for at most the operation time-out, and is
// safe from any thread. Errors are told as DatabaseError: unavailable when the outcome is
// unknown (a time-out, no server), permission when the server refused this user, conflict when
// a compare-and-set found another revision.
class NatsClient {
  public:
    explicit NatsClient(NatsSettings settings);
    ~NatsClient();
    NatsClient(const NatsClient&) = delete;
    NatsClient& operator=(const NatsClient&) = delete;

    // Any node of the cluster may answer, so a value just written elsewhere can be missing: a
    // decision that writes with compare-and-set finds out and reads again. (A read from the
    // stream's leader names its key in the request's body, which permissions cannot limit.)
    NatsResult<std::optional<StoredEntry>> Get(const std::string& key);
    NatsResult<std::uint64_t> Put(const std::string& key, const std::string& value);
    // Writes only when the key holds nothing; conflict otherwise.
    NatsResult<std::uint64_t> Create(const std::string& key, const std::string& value);
    // Writes only when the key is still at revision; conflict otherwise.
    NatsResult<std::uint64_t> Update(const std::string& key, const std::string& value,
                                     std::uint64_t revision);
    NatsResult<std::monostate> Delete(const std::string& key);
    // Puts value, or deletes the key when there is none, without waiting for the server: answer
    // is called once, on a library thread, when the server acknowledged the write, refused it or
    // did not answer within the operation time-out; on the calling thread, before this returns,
    // when the write could not be sent, and then it answers false. Writes are stored in the order
    // they were sent. The caller bounds how many are unanswered at once (kMaxWritesUnanswered at
    // most).
    bool SendWrite(const std::string& key, const std::optional<std::string>& value,
                   WriteAnswerHandler answer);
    static constexpr int kMaxWritesUnanswered = 1024;
    // Get without waiting: answer is called at most once, on a library thread, with what Get
    // would have answered; on the calling thread when the read could not be sent (nor is it
    // sent before a Get or a write has bound the bucket). A read the servers leave unanswered (a
    // refused one among them) is never answered: the caller gives up after the operation
    // time-out with ReadNotAnswered, which forgets the reads of the key still unanswered.
    void SendRead(const std::string& key, ReadAnswerHandler answer);
    DatabaseError ReadNotAnswered(const std::string& key);
    // The keys that match the pattern and have ever been written, deleted ones included: one
    // request, where a watch would need a consumer of its own.
    NatsResult<std::vector<std::string>> Keys(const std::string& pattern);
    // Watches the keys that match the pattern ("a.b.>", ">"). With keysOnly, values are left out.
    NatsResult<std::unique_ptr<KvWatch>> Watch(const std::string& pattern, bool keysOnly);

    // The server the client is on now ("nats://127.0.0.1:4250"); empty while it has none.
    std::string ConnectedUrl() const;

    // Counts the events after which a watch may have stopped delivering without saying so: a
    // reconnection, a missed heartbeat, a time-out reported by the library.
    std::uint64_t Disturbances() const { return disturbances_.load(); }

  private:
    struct Connection;
    static void OnError(natsConnection* connection, natsSubscription* subscription,
                        natsStatus status, void* closure);
    static void OnConnected(natsConnection* connection, void* closure);
    static void OnReconnected(natsConnection* connection, void* closure);
    static void OnWriteAnswered(jsCtx* jetStream, natsMsg* message, jsPubAck* ack,
                                jsPubAckErr* failure, void* closure);
    static void OnReadAnswered(natsConnection* connection, natsSubscription* subscription,
                               natsMsg* message, void* closure);
    static NatsResult<std::optional<StoredEntry>> EntryOf(natsMsg* reply, const std::string& key);

    NatsResult<kvStore*> Bucket();
    // A subject below this user's inbox prefix, for a watch's deliveries.
    std::string NewInbox() const;
    // The error of a failed call; the text of a permission violation the server reported for the
    // key's subject in the meantime makes it a permission error.
    DatabaseError ErrorOf(natsStatus status, const std::string& doing, const std::string& key);
    DatabaseError ErrorOf(natsStatus status, const std::string& text, const std::string& doing,
                          const std::string& key);
    bool SignInRefused() const;

    const NatsSettings settings_;
    std::atomic<std::uint64_t> disturbances_{0};
    std::mutex violationsMutex_;
    // The subjects the server refused to this user, and when.
    std::map<std::string, std::chrono::steady_clock::time_point> violations_;
    struct SentWrite {
        std::string key;
        WriteAnswerHandler answer;
        // Whichever of the two comes second destroys the message: the publish call reads it
        // until it returns, and its answer (a time-out on a library thread) may come first.
        bool handed = false;    // the publish call returned
        bool answered = false;  // its answer came
    };
    std::mutex sentMutex_;
    // The writes sent and not yet answered, by their message, which the library hands back.
    std::map<natsMsg*, SentWrite> sent_;
    // Marks the message handed in or answered; whether that was the second of the two.
    bool EndOfUse(natsMsg* message, bool SentWrite::*mark, SentWrite* taken = nullptr);
    std::mutex readsMutex_;
    // The reads sent and not yet answered, by the subject of their answer.
    std::map<std::string, std::pair<std::string, ReadAnswerHandler>> reads_;
    std::string readInbox_;  // "<inbox>.", below which every answer to a read comes
    std::uint64_t lastRead_ = 0;
    // Last: its callbacks use the fields above until it is gone.
    std::unique_ptr<Connection> connection_;
};

}  // namespace engine
