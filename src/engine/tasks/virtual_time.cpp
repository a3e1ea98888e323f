#include "engine/tasks/virtual_time.h"

#include <algorithm>
#include <cassert>

namespace engine {

void RunUntil(Scheduler& scheduler, VirtualClock& clock, std::int64_t untilMs) {
    assert(&scheduler.GetClock() == &clock);
    for (auto next = scheduler.NextDueMs(); next && *next <= untilMs;
         next = scheduler.NextDueMs()) {
        clock.Set(std::max(clock.NowMs(), *next));
        scheduler.RunDue();
        // Something still due after a drain means the drain was cut short: stop here rather
        // than spin on work that keeps posting itself.
        const auto left = scheduler.NextDueMs();
        if (left && *left <= clock.NowMs()) return;
    }
    clock.Set(std::max(clock.NowMs(), untilMs));
    scheduler.RunDue();
}

}  // namespace engine
