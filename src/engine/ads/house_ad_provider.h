#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/ads/ad_failure.h"
#include "engine/ads/ad_state.h"
#include "engine/ads/ad_types.h"
#include "engine/ads/delivery_thread.h"

namespace engine {

// The built-in provider behind InterstitialAd and RewardedAd: it fills every request with a
// house ad after a short latency, unless told to fail, and delivers the events on its own
// thread. Main thread unless said otherwise.
class HouseAdProvider {
  public:
    static constexpr std::int64_t kDefaultLoadLatencyMs = 300;
    static constexpr int kDefaultRewardedSeconds = 5;

    static HouseAdProvider& Instance();

    // --- settings ---
    void SetFailure(AdFormat format, AdFailure failure);
    const AdFailure& Failure(AdFormat format) const;
    void SetLoadLatencyMs(std::int64_t ms) { loadLatencyMs_ = ms; }
    void SetRewardedSeconds(int seconds) { rewardedSeconds_ = seconds; }
    int RewardedSeconds() const { return rewardedSeconds_; }
    void ResetSettings();

    // --- loading ---
    // Marks the ad loading; after the latency on the bound surface's clock (at once when no
    // surface is bound) decides the fill, sets the status and calls done with the error, if
    // any. Nothing happens when the ad is gone by then or has started another load.
    using LoadDone = std::function<void(const std::optional<AdError>&)>;
    void Load(const std::shared_ptr<AdState>& ad, LoadDone done);

    // --- events ---
    // Runs the event on the delivery thread, unless the ad is gone by then. Any thread.
    void Deliver(const std::shared_ptr<AdState>& ad, std::function<void()> event);
    // Returns once every event posted so far has been delivered. Any thread but the delivery
    // thread.
    void WaitIdle() { thread_.WaitIdle(); }
    void HoldDeliveries() { thread_.Hold(); }
    void ReleaseDeliveries() { thread_.Release(); }

    // --- the SDK ---
    void Initialize(std::function<void()> onComplete);
    bool IsInitialized() const { return initialized_; }

  private:
    HouseAdProvider() = default;
    void ResolveLoad(AdState& ad, const LoadDone& done) const;

    AdFailure interstitialFailure_;
    AdFailure rewardedFailure_;
    std::int64_t loadLatencyMs_ = kDefaultLoadLatencyMs;
    int rewardedSeconds_ = kDefaultRewardedSeconds;
    std::atomic<bool> initialized_{false};
    DeliveryThread thread_;  // last: joined before the rest goes
};

}  // namespace engine
