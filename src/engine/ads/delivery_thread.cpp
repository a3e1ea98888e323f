/*
 * Runs posted deliveries one at a time on a single thread, taking them from a queue guarded by the
 * mutex. Post, Hold and Release change the state under the lock and then let the thread or the
 * waiters know through settled_ and the condition variables. The gate at the end is separate: it
 * ties a delivery to the life of one ad.
 */
#include "engine/ads/delivery_thread.h"

#include <exception>
#include <string>

#include "engine/platform/log.h"
#include "engine/tasks/frame_request.h"

namespace engine {

DeliveryThread::DeliveryThread() : thread_([this] { Run(); }) {}

DeliveryThread::~DeliveryThread() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        // Clearing the queue means the join waits for at most the delivery in progress.
        queue_.clear();
        NoteSettled();
    }
    wake_.notify_all();
    thread_.join();
}

void DeliveryThread::Post(std::function<void()> delivery) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(delivery));
        NoteSettled();
    }
    wake_.notify_one();
}

void DeliveryThread::WaitIdle() {
    // Set with the lock held after the last delivery's effects: seeing it, they are seen.
    if (settled_.load()) return;
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return (queue_.empty() || held_) && !busy_; });
}

void DeliveryThread::Hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
    NoteSettled();
}

void DeliveryThread::Release() {
    {
        std::lock_guard lock(mutex_);
        held_ = false;
        NoteSettled();
    }
    wake_.notify_all();
}

void DeliveryThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || (!held_ && !queue_.empty()); });
        if (stopping_) break;
        // Taking the delivery off the queue and setting busy_ happen under one lock, so WaitIdle
        // cannot find the queue empty while the delivery has yet to run.
        std::function<void()> delivery = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        NoteSettled();
        // Handlers run unlocked, so the main thread can go on posting meanwhile.
        lock.unlock();
        try {
            delivery();
        } catch (const std::exception& error) {
            Log::Error(std::string("An advertising event handler failed: ") + error.what());
        } catch (...) {
            Log::Error("An advertising event handler failed.");
        }
        delivery = nullptr;  // what it holds is released outside the lock
        // The handlers only set fields that the frame update reads: wake the frame loop.
        FrameRequest::Request();
        lock.lock();
        busy_ = false;
        NoteSettled();
        if (queue_.empty() || held_) idle_.notify_all();
    }
    busy_ = false;
    NoteSettled();
    idle_.notify_all();
}

void DeliveryGate::Pass(const std::function<void()>& event) {
    // The lock is held while the event runs, which is what makes Close wait for it. An event must
    // therefore not close its own gate.
    std::lock_guard lock(mutex_);
    if (open_) event();
}

void DeliveryGate::Close() {
    std::lock_guard lock(mutex_);
    open_ = false;
}

}  // namespace engine
