#pragma once

#include <functional>

namespace engine {

// Wakes a frame loop that sleeps until its next due moment. Work that reaches the main thread
// through plain flags (advertising events) or the main-thread queue asks for a frame here, from
// any thread, so that the frame update sees it at once rather than at the next input.
struct FrameRequest {
    // Any thread.
    static void Request();
    // Whether a frame was asked for since the last Take.
    static bool IsPending();
    // Main thread, at the start of a frame.
    static void Take();
    // How to wake the loop (the window layer pushes an event); called on the requesting thread.
    static void SetWakeHook(std::function<void()> hook);
};

}  // namespace engine
