/*
 * Decides how each load ends and carries ad events to the delivery thread. A load is marked at
 * once, resolved later by the surface's scheduler on the main thread, and reported through its
 * done callback. Deliver then takes the resulting event through the ad's gate.
 */
#include "engine/ads/house_ad_provider.h"

#include "engine/ads/ad_surface.h"
#include "engine/tasks/scheduler.h"

namespace engine {

HouseAdProvider& HouseAdProvider::Instance() {
    static HouseAdProvider provider;
    return provider;
}

void HouseAdProvider::SetFailure(AdFormat format, AdFailure failure) {
    (format == AdFormat::interstitial ? interstitialFailure_ : rewardedFailure_) =
        std::move(failure);
}

const AdFailure& HouseAdProvider::Failure(AdFormat format) const {
    return format == AdFormat::interstitial ? interstitialFailure_ : rewardedFailure_;
}

void HouseAdProvider::ResetSettings() {
    interstitialFailure_ = {};
    rewardedFailure_ = {};
    loadLatencyMs_ = kDefaultLoadLatencyMs;
    rewardedSeconds_ = kDefaultRewardedSeconds;
}

void HouseAdProvider::Load(const std::shared_ptr<AdState>& ad, LoadDone done) {
    ad->status = AdStatus::loading;
    // If load 1 is pending when Load is called again, the number becomes 2; when the first one
    // resolves, 1 no longer matches and it does nothing.
    const std::uint64_t number = ++ad->loadNumber;
    // The weak pointer keeps a pending load from prolonging the life of a destroyed ad's state.
    auto resolve = [this, weak = std::weak_ptr<AdState>(ad), number, done = std::move(done)] {
        const std::shared_ptr<AdState> state = weak.lock();
        if (!state || !state->alive || state->loadNumber != number) return;
        ResolveLoad(*state, done);
    };
    AdSurface* surface = AdSurface::Current();
    if (surface == nullptr) {
        // Here done runs before Load returns, so the status is already final for the caller.
        resolve();
        return;
    }
    Scheduler& scheduler = surface->GetScheduler();
    // With the clock at 1000 and the default latency, the load resolves at 1300.
    scheduler.PostAt(scheduler.NowMs() + loadLatencyMs_, std::move(resolve));
}

void HouseAdProvider::ResolveLoad(AdState& ad, const LoadDone& done) const {
    // The failure is read now, not when the load began, so a setting changed during the latency
    // still counts.
    const AdFailure& failure = Failure(ad.format);
    switch (failure.kind) {
        case AdFailure::Kind::noFill:
        case AdFailure::Kind::loadError:
            ad.status = AdStatus::failed;
            done(AdError{failure.message});
            return;
        case AdFailure::Kind::none:
        // A show error lets the load succeed; CheckShow applies it later.
        case AdFailure::Kind::showError:
            break;
    }
    ad.status = AdStatus::loaded;
    done(std::nullopt);
}

void HouseAdProvider::Deliver(const std::shared_ptr<AdState>& ad, std::function<void()> event) {
    // The shared pointer keeps the gate in existence until the event has had its turn, even if the
    // ad has gone and the gate drops it.
    thread_.Post([ad, event = std::move(event)] { ad->gate.Pass(event); });
}

void HouseAdProvider::Initialize(std::function<void()> onComplete) {
    initialized_ = true;
    // No ad is involved, so this callback passes no gate; IsInitialized is already true when it
    // runs.
    if (onComplete) thread_.Post(std::move(onComplete));
}

}  // namespace engine
