#pragma once

#include <cstdint>

#include "engine/ads/ad_failure.h"
#include "engine/ads/ad_types.h"

namespace engine {

// The house provider's settings, for tests and for trying the game's advertising paths by
// hand. They apply to loads resolved and shows started after the call. Main thread.
struct AdsTesting {
    // Every later load (noFill, loadError) or show (showError) of the format fails so.
    static void SetFailure(AdFormat format, AdFailure failure);
    // How long a load takes on the screen's clock (300 ms unless set).
    static void SetLoadLatencyMs(std::int64_t ms);
    // How long a rewarded ad must be watched (5 s unless set).
    static void SetRewardedSeconds(int seconds);
    // Keeps events from arriving until released, as a busy SDK thread would, so that several
    // can be made to wait for the same frame. WaitIdle then waits for none of them.
    static void HoldDeliveries();
    static void ReleaseDeliveries();
    // Lets pending events arrive, then restores the defaults: no failures, default timings,
    // deliveries not held.
    static void Reset();
    // Returns once every event posted so far has been delivered: after it, the handlers of
    // everything the main thread did have run.
    static void WaitIdle();
};

}  // namespace engine
