#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>

#include "engine/db/node_path.h"
#include "engine/db/tree_database.h"
#include "engine/nats/kept_subtree.h"
#include "engine/nats/nats_client.h"

namespace engine {

// What a listener tells: the node's value (ValueListener) or its children one by one
// (ChildListener).
using ListenerHandler = std::variant<ValueListener, ChildListener>;

// One listener on the bucket: a thread that watches the keys of the node's subtree and keeps
// them grouped by child (KeptSubtree), so that a change costs what its child costs. A value
// listener hears the node's value first and then after every change; a child listener hears
// each child, the mark, then each child whose value changed. A change that leaves what it hears
// as it was is not told. A watch that breaks (a gap, an error, not even a heartbeat within its
// silence limit), goes quiet past the renewal limit, or may have stopped after a disturbance of
// the connection is replaced by a new one, which brings the current values again: only what
// differs from before is told. A watch that is only slow to bring its current values is kept.
//
// Its thread holds it, so it stays whole until the thread has ended, whoever lets go of it. The
// thread lets go of the client and the handler before it tells that it has ended: whoever waited
// for the end can then close the connection on its own thread.
class NatsListener {
  public:
    static std::shared_ptr<NatsListener> Start(std::shared_ptr<NatsClient> client, NodePath path,
                                               ListenerHandler handler,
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
    NatsListener(std::shared_ptr<NatsClient> client, NodePath path, ListenerHandler handler,
                 std::chrono::milliseconds renewal);
    bool OnItsThread() const { return thread_.load() == std::this_thread::get_id(); }
    void Run();
    // One watch, from its current values to its end; answers false when the listener stopped.
    bool WatchOnce();
    // After a watch that could not start: a growing wait, cut short by Stop.
    void PauseBeforeRetrying();
    void TellCurrent();
    void TellChange(const KeptSubtree::Change& change);
    // Runs one event of the handler, unless the listener stopped.
    template <class Event>
    void Deliver(const Event& event);

    std::shared_ptr<NatsClient> client_;  // released as the thread ends
    const NodePath path_;
    ListenerHandler handler_;  // released as the thread ends
    const std::chrono::milliseconds renewal_;
    std::atomic<bool> stopped_{false};
    std::chrono::milliseconds retryWait_{250};  // before the next watch, should this one fail
    std::mutex deliveryMutex_;                  // held while the handler runs
    std::mutex watchMutex_;
    KvWatch* watch_ = nullptr;  // the watch under way, for Stop to wake
    KeptSubtree kept_;
    bool currentTold_ = false;  // the first current values were told
    std::atomic<std::thread::id> thread_;
    std::mutex endMutex_;
    std::condition_variable endedSignal_;
    bool ended_ = false;
};

}  // namespace engine
