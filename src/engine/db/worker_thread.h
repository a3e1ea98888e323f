#pragma once

#include <thread>

namespace engine {

// Ends a backend's worker thread once it has been told to stop. A backend released from inside
// one of its own handlers runs on that very thread: the worker then finishes its queue by
// itself.
inline void JoinUnlessSelf(std::thread& worker) {
    if (worker.get_id() == std::this_thread::get_id()) {
        worker.detach();
    } else {
        worker.join();
    }
}

}  // namespace engine
