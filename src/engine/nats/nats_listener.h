#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/db/node_path.h"
#include "engine/db/tree_database.h"
#include "engine/nats/nats_client.h"
#include "engine/nats/tree_on_keys.h"

namespace engine {

// One value listener on the bucket: a thread that watches the keys of the node's subtree, keeps
// their values, and calls the handler with the node's value first and then after every change
// (a change that leaves the node's value as it was is not told). A watch that breaks, goes quiet
// past the renewal limit, never brings the current values, or may have stopped after a
// disturbance of the connection is replaced by a new one, which brings the current values again.
//
// Its thread holds it, so it stays whole until the thread has ended, whoever lets go of it. The
// thread lets go of the client and the handler before it tells that it has ended: whoever waited
// for the end can then close the connection on its own thread.
class NatsListener {
  public:
    static std::shared_ptr<NatsListener> Start(std::shared_ptr<NatsClient> client, NodePath path,
                                               ValueListener handler,
                                               std::chrono::milliseconds renewal);
    NatsListener(const NatsListener&) = delete;
    NatsListener& operator=(const NatsListener&) = delete;

    // No event starts after this returns; from inside the handler it ends the listener after
    // the handler.
    void Stop();
    // Waits until its thread has ended (it must have been stopped); at once on that thread.
    void WaitUntilEnded();
    bool HasEnded();

  private:
    NatsListener(std::shared_ptr<NatsClient> client, NodePath path, ValueListener handler,
                 std::chrono::milliseconds renewal);
    bool OnItsThread() const { return thread_.load() == std::this_thread::get_id(); }
    void Run();
    // One watch, from its current values to its end; answers false when the listener stopped.
    bool WatchOnce();
    void Tell(const ValueChange& change);

    std::shared_ptr<NatsClient> client_;  // released as the thread ends
    const NodePath path_;
    ValueListener handler_;  // released as the thread ends
    const std::chrono::milliseconds renewal_;
    std::atomic<bool> stopped_{false};
    std::mutex deliveryMutex_;  // held while the handler runs
    std::mutex watchMutex_;
    KvWatch* watch_ = nullptr;  // the watch under way, for Stop to wake
    StoredLeaves leaves_;
    std::optional<Json> told_;  // the value last told; none before the first event
    std::atomic<std::thread::id> thread_;
    std::mutex endMutex_;
    std::condition_variable endedSignal_;
    bool ended_ = false;
};

}  // namespace engine
