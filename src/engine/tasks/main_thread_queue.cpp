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
    }
    FrameRequest::Request();
}

std::size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(pending_);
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
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

}  // namespace engine
