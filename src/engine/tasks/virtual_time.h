#pragma once

#include <cstdint>

#include "engine/tasks/clock.h"
#include "engine/tasks/scheduler.h"

namespace engine {

// Moves a virtual clock forward to untilMs, stopping at every due time on the way and draining
// there, so each continuation sees exactly the time it was due at (a wait of 600 started at 0
// resumes at 600, not at the end of a coarse step). The clock must be the scheduler's.
void RunUntil(Scheduler& scheduler, VirtualClock& clock, std::int64_t untilMs);
inline void RunFor(Scheduler& scheduler, VirtualClock& clock, std::int64_t ms) {
    RunUntil(scheduler, clock, clock.NowMs() + ms);
}

}  // namespace engine
