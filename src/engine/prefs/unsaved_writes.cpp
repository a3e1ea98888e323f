/*
 * Two process-wide atomic flags record that a write was lost and that its notice was taken.
 */
#include "engine/prefs/unsaved_writes.h"

#include <atomic>

#include "engine/tasks/frame_request.h"

namespace engine {

namespace {
std::atomic<bool> lost{false};
std::atomic<bool> told{false};
}  // namespace

void UnsavedWrites::Note() {
    if (!lost.exchange(true)) FrameRequest::Request();
}

bool UnsavedWrites::Any() {
    return lost.load();
}

bool UnsavedWrites::TakeNotice() {
    // Asking before a loss stops at the first test and does not use up the notice.
    return lost.load() && !told.exchange(true);
}

void UnsavedWrites::Reset() {
    lost.store(false);
    told.store(false);
}

}  // namespace engine
