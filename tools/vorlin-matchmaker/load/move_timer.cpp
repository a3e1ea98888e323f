/*
 * A single thread sleeps until the earliest entry of a shared queue falls due, takes it out, runs
 * it and looks again. After and Stop change the queue and the stop flag under the same mutex, then
 * wake that thread.
 */
#include "load/move_timer.h"

namespace vorlin::matchmaker {

MoveTimer::MoveTimer() : thread_([this] { Run(); }) {}

MoveTimer::~MoveTimer() {
    Stop();
    thread_.join();
}

void MoveTimer::After(Clock::duration delay, std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        if (stopped_) return;
        due_.push(Due{Clock::now() + delay, given_++, std::move(work)});
    }
    // The new work may be due before the one the thread is waiting for.
    wake_.notify_one();
}

void MoveTimer::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    wake_.notify_one();
}

void MoveTimer::Run() {
    std::unique_lock lock(mutex_);
    while (!stopped_) {
        if (due_.empty()) {
            wake_.wait(lock);
            continue;
        }
        // A copy: the queue may grow, and move its elements, while this waits.
        const Clock::time_point next = due_.top().at;
        if (Clock::now() < next) {
            wake_.wait_until(lock, next);
            continue;
        }
        std::function<void()> work = due_.top().work;
        due_.pop();
        // Work runs unlocked so that it can call After, which takes this mutex.
        lock.unlock();
        work();
        lock.lock();
    }
}

}  // namespace vorlin::matchmaker
