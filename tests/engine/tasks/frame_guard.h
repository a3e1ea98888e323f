#pragma once

namespace engine {

// Counts live step frames: a local of this type dies with its frame.
struct FrameGuard {
    explicit FrameGuard(int& counter) : live(counter) { ++live; }
    ~FrameGuard() { --live; }
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;
    int& live;
};

}  // namespace engine
