#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

#include "core/waiting_room.h"

namespace vorlin::matchmaker::testing {

// The service's clock in a test: it moves only when told.
class VirtualClock {
  public:
    TimePoint Now() const { return TimePoint{} + std::chrono::milliseconds(milliseconds_.load()); }
    void Advance(std::chrono::milliseconds by) { milliseconds_ += by.count(); }
    std::function<TimePoint()> Function() {
        return [this] { return Now(); };
    }

  private:
    // Far from the clock's epoch, so that nothing special happens at zero.
    std::atomic<std::int64_t> milliseconds_{1'000'000'000};
};

}  // namespace vorlin::matchmaker::testing
