#pragma once

#include <cstdint>
#include <string>

#include "engine/ads/ad_types.h"
#include "engine/ads/delivery_thread.h"

namespace engine {

enum class AdStatus { idle, loading, loaded, failed, showing, spent };

// What an ad object shares with the provider's pending work. The status and the alive flag
// belong to the main thread; deliveries pass through the gate.
struct AdState {
    AdState(AdFormat format, std::string unitId) : format(format), unitId(std::move(unitId)) {}

    const AdFormat format;
    const std::string unitId;
    AdStatus status = AdStatus::idle;
    // Numbers the loads, so the completion of a load that a newer one replaced is dropped.
    std::uint64_t loadNumber = 0;
    // False once the ad object is gone: pending main-thread work then leaves it alone.
    bool alive = true;
    DeliveryGate gate;
};

}  // namespace engine
