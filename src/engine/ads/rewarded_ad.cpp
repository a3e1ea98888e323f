/*
 * Runs a rewarded house ad: Show checks that the ad can appear, builds the overlay with its close
 * callback and starts a countdown, which Tick carries on second by second through the surface's
 * scheduler. The close callback and the timer share one Showing, so closing the ad also ends its
 * countdown. Both hold the ad's state weakly and touch the ad only while that state is alive.
 */
#include "engine/ads/rewarded_ad.h"

#include <algorithm>

#include "engine/ads/ad_surface.h"
#include "engine/ads/full_screen_ad.h"
#include "engine/ads/house_ad_overlay.h"
#include "engine/ads/house_ad_provider.h"
#include "engine/tasks/scheduler.h"
#include "engine/ui/element.h"

namespace engine {

// One showing of the ad: the countdown on screen and where it stands.
struct RewardedAd::Showing {
    Scheduler* scheduler = nullptr;
    Element* countdown = nullptr;
    // Checked before the raw countdown pointer is used, since the overlay's element can go while a
    // tick is still scheduled.
    std::weak_ptr<const bool> countdownAlive;
    std::int64_t startMs = 0;
    int seconds = 0;
    int elapsed = 0;
    bool closed = false;
};

RewardedAd::RewardedAd(std::string adUnitId)
    : FullScreenAd(AdFormat::rewarded, std::move(adUnitId)) {}

RewardedAd::~RewardedAd() {
    Detach();
}

void RewardedAd::Show() {
    AdSurface* surface = nullptr;
    if (auto reason = CheckShow(*state_, surface)) {
        FailToShow(std::move(*reason));
        return;
    }
    state_->status = AdStatus::showing;
    auto showing = std::make_shared<Showing>();
    Element& overlay = BuildHouseAdOverlay(surface->GetScene(), AdFormat::rewarded,
                                           [this, showing, weak = std::weak_ptr<AdState>(state_)] {
                                               showing->closed = true;
                                               const auto state = weak.lock();
                                               if (state && state->alive) Close();
                                           });
    showing->scheduler = &surface->GetScheduler();
    showing->countdown = &overlay.Require(HouseAdNames::countdown);
    showing->countdownAlive = showing->countdown->AliveToken();
    showing->startMs = showing->scheduler->NowMs();
    // At least one second, so a setting of 0 still shows "1" and counts down once.
    showing->seconds = std::max(1, HouseAdProvider::Instance().RewardedSeconds());
    showing->countdown->Edit<Text>()->text = std::to_string(showing->seconds);
    HouseAdProvider::Instance().Deliver(state_, [this] { OnAdOpening.Raise(); });
    Tick(showing);
}

// Schedules the next second of the countdown; at zero the reward is earned.
void RewardedAd::Tick(const std::shared_ptr<Showing>& showing) {
    // Counted from the start and not from the previous tick, so late callbacks do not add up: with
    // startMs 5000 and elapsed 2, the next tick is due at 8000.
    const std::int64_t dueMs = showing->startMs + 1000 * (showing->elapsed + 1);
    showing->scheduler->PostAt(dueMs, [this, showing, weak = std::weak_ptr<AdState>(state_)] {
        const auto state = weak.lock();
        if (showing->closed || showing->countdownAlive.expired() || !state || !state->alive) {
            return;
        }
        // With 5 seconds and elapsed 1, elapsed becomes 2 and 3 are left.
        const int left = showing->seconds - ++showing->elapsed;
        showing->countdown->Edit<Text>()->text = std::to_string(left);
        if (left > 0) {
            Tick(showing);
            return;
        }
        HouseAdProvider::Instance().Deliver(state_,
                                            [this] { OnUserEarnedReward.Raise(HouseReward()); });
    });
}

void RewardedAd::Close() {
    state_->status = AdStatus::spent;
    HouseAdProvider::Instance().Deliver(state_, [this] { OnAdClosed.Raise(); });
}

}  // namespace engine
