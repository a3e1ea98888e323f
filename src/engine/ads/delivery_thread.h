#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// The advertising provider's own thread: events are delivered here, never on the caller's
// thread, as a real SDK does. One thread, so events arrive in the order they were posted.
class DeliveryThread {
  public:
    DeliveryThread();
    // Drops what has not been delivered yet, then joins.
    ~DeliveryThread();
    DeliveryThread(const DeliveryThread&) = delete;
    DeliveryThread& operator=(const DeliveryThread&) = delete;

    // Safe from any thread. A delivery that throws is logged.
    void Post(std::function<void()> delivery);
    // Returns once everything posted before the call has been delivered (deliveries do not
    // post further ones); while deliveries are held, once none is in progress. Must not be
    // called from a delivery.
    void WaitIdle();
    // Holding keeps what is posted queued (after a delivery in progress ends), as a busy SDK
    // thread would; releasing lets it through in order.
    void Hold();
    void Release();

  private:
    void Run();
    // Under the lock, after every change of the queue, the hold or the delivery in progress.
    void NoteSettled() { settled_.store((queue_.empty() || held_) && !busy_); }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool held_ = false;
    bool stopping_ = false;
    // What WaitIdle waits for, readable without the lock: a frame that finds nothing under way
    // goes on at once.
    std::atomic<bool> settled_{true};
    std::thread thread_;  // last: it starts once the rest is ready
};

// Lets deliveries reach an ad only while the ad lives. The ad closes its gate when it is
// destroyed; closing waits for a delivery in progress, so none runs afterwards.
class DeliveryGate {
  public:
    void Pass(const std::function<void()>& event);
    void Close();

  private:
    std::mutex mutex_;
    bool open_ = true;
};

}  // namespace engine
