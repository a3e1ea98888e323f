/*
 * Collects posted work in one vector under a mutex; a drain swaps that vector out whole and runs
 * the items with the lock released, so an item may itself post.
 */
#include "engine/tasks/main_thread_queue.h"

#include <exception>
#include <string>

#include "engine/platform/log.h"
#include "engine/tasks/frame_request.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(work));
        hasWork_.store(true);
    }
    // Comes after the item is stored, so a frame woken by this request finds it.
    FrameRequest::Request();
}

std::size_t MainThreadQueue::Drain() {
    if (!hasWork_.load()) return 0;
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(pending_);
        // Lowered under the lock that covers the swap; otherwise a Post in between could leave its
        // item queued with the flag down.
        hasWork_.store(false);
    }
    for (auto& work : ready) {
        try {
            work();
        } catch (const std::exception& error) {
            Log::Error(std::string("Work handed to the main thread failed: ") + error.what());
        } catch (...) {
            Log::Error("Work handed to the main thread failed.");
        }
    }
    return ready.size();
}

bool MainThreadQueue::IsEmpty() const {
    return !hasWork_.load();
}

}  // namespace engine
