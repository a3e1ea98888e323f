/*
 * Keeps one shared flag for a wanted frame; requests made before a Take merge into one.
 */
#include "engine/tasks/frame_request.h"

#include <atomic>
#include <mutex>

namespace engine {

namespace {
std::atomic<bool> pending{false};
std::mutex hookMutex;
std::function<void()>& Hook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void FrameRequest::Request() {
    pending.store(true);
    std::lock_guard lock(hookMutex);
    // Runs with the mutex held, so the hook must not call Request or SetWakeHook.
    if (Hook()) Hook()();
}

bool FrameRequest::IsPending() {
    return pending.load();
}

void FrameRequest::Take() {
    pending.store(false);
}

void FrameRequest::SetWakeHook(std::function<void()> hook) {
    std::lock_guard lock(hookMutex);
    Hook() = std::move(hook);
}

}  // namespace engine
