#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

// The operations of a database backend, posted from any thread and taken by its one worker
// thread in the order posted, with what waiting for that worker needs: its stop, whether it is
// idle, and whether the caller is the worker itself.
//
// The worker runs its own loop (a batch at a time, or one operation while it also waits for
// answers) under Lock(). A backend may guard state of its own with the same lock, so that the
// worker waits for the queue and that state as one; whoever changes that state calls Wake().
template <class Operation>
class WorkerQueue {
  public:
    // --- any thread ---

    void Post(Operation operation) {
        {
            std::lock_guard lock(mutex_);
            operations_.push_back(std::move(operation));
        }
        wake_.notify_one();
    }

    // The worker is to take what is posted and end.
    void Stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
    }

    void Wake() { wake_.notify_one(); }

    bool OnWorker() const { return worker_.load() == std::this_thread::get_id(); }

    // Until nothing is posted and the worker has turned idle. On the worker, which would wait
    // for itself, at once (and false).
    void WaitUntilIdle() {
        if (OnWorker()) return;
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return Idle(); });
    }
    bool WaitUntilIdleFor(std::chrono::milliseconds timeout) {
        if (OnWorker()) return false;
        std::unique_lock lock(mutex_);
        return idle_.wait_for(lock, timeout, [this] { return Idle(); });
    }

    std::mutex& Mutex() { return mutex_; }
    std::unique_lock<std::mutex> Lock() { return std::unique_lock(mutex_); }

    // --- the worker, under the lock ---

    // First thing on the worker thread.
    void BecomeWorker() { worker_ = std::this_thread::get_id(); }

    bool Empty() const { return operations_.empty(); }
    bool Stopping() const { return stopping_; }
    const std::deque<Operation>& Posted() const { return operations_; }

    Operation TakeFirst() {
        Operation first = std::move(operations_.front());
        operations_.pop_front();
        busy_ = true;
        return first;
    }
    std::deque<Operation> TakeAll() {
        busy_ = true;
        return std::exchange(operations_, {});
    }
    // Told by the worker once what it took has run and nothing it owes is left.
    void TurnIdle() {
        busy_ = false;
        idle_.notify_all();
    }

    template <class Ready>
    void Wait(std::unique_lock<std::mutex>& lock, Ready ready) {
        wake_.wait(lock, ready);
    }
    template <class TimePoint, class Ready>
    bool WaitUntil(std::unique_lock<std::mutex>& lock, const TimePoint& deadline, Ready ready) {
        return wake_.wait_until(lock, deadline, ready);
    }

  private:
    bool Idle() const { return operations_.empty() && !busy_; }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Operation> operations_;
    bool busy_ = false;
    bool stopping_ = false;
    std::atomic<std::thread::id> worker_;
};

}  // namespace engine
