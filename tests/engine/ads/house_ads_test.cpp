/*
 * Drives interstitial and rewarded ads through loading, showing, closing and failing, on a scene
 * and a clock that the tests control. Two things move separately: an ad's state and its overlay
 * change on the test's thread, as the virtual clock advances or the scene is touched, while
 * handlers run later on the provider's thread. A test therefore advances the clock first, then
 * waits for the provider to be idle, and only then reads its log. Injected failures, the watching
 * time and held deliveries are process-wide settings, so the fixture resets them around each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/ad_surface.h"
#include "engine/ads/ads.h"
#include "engine/ads/ads_testing.h"
#include "engine/ads/house_ad_overlay.h"
#include "engine/ads/interstitial_ad.h"
#include "engine/ads/rewarded_ad.h"
#include "engine/tasks/clock.h"
#include "engine/tasks/scheduler.h"
#include "engine/ui/element.h"
#include "engine/ui/scene.h"
#include "engine/ui/ui_helpers.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the handlers saw, and on which threads; handlers run on the provider's thread.
class EventLog {
  public:
    // Called on the provider's thread while the test's thread may be reading, hence the lock. The
    // thread is noted together with the event.
    void Add(std::string event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        threads_.insert(std::this_thread::get_id());
    }
    // Returns a copy, so the caller can go on using it after the lock is released.
    std::vector<std::string> Events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    // False while nothing has been logged, so a handler that never ran cannot pass for one that
    // ran on the right thread. Call it from the test's own thread.
    bool RanOnlyOffThisThread() const {
        std::lock_guard lock(mutex_);
        return !threads_.empty() && !threads_.contains(std::this_thread::get_id());
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    std::set<std::thread::id> threads_;
};

// The handlers keep a reference to log, so it must outlive the ad and its deliveries. Calling this
// twice on one ad adds a second set of handlers, and each event is then logged by both.
void Record(InterstitialAd& ad, EventLog& log) {
    ad.OnAdLoaded += [&log] { log.Add("loaded"); };
    ad.OnAdFailedToLoad += [&log](const AdError& e) { log.Add("failed to load: " + e.message); };
    ad.OnAdOpening += [&log] { log.Add("opening"); };
    ad.OnAdClosed += [&log] { log.Add("closed"); };
    ad.OnAdFailedToShow += [&log](const AdError& e) { log.Add("failed to show: " + e.message); };
}

// As for an interstitial, with the reward in addition. Its amount is cut to a whole number for the
// text: type "ad-free games" and amount 2 give "reward: ad-free games x2".
void Record(RewardedAd& ad, EventLog& log) {
    ad.OnAdLoaded += [&log] { log.Add("loaded"); };
    ad.OnAdFailedToLoad += [&log](const AdError& e) { log.Add("failed to load: " + e.message); };
    ad.OnAdOpening += [&log] { log.Add("opening"); };
    ad.OnAdFailedToShow += [&log](const AdError& e) { log.Add("failed to show: " + e.message); };
    ad.OnUserEarnedReward += [&log](const Reward& r) {
        log.Add("reward: " + r.type + " x" + std::to_string(static_cast<int>(r.amount)));
    };
    ad.OnAdClosed += [&log] { log.Add("closed"); };
}

// A screen's scene and scheduler on a virtual clock, bound as the ads' surface.
class HouseAds : public ::testing::Test {
  protected:
    // The settings made through AdsTesting are static and would otherwise carry over from one test
    // to the next.
    void SetUp() override { AdsTesting::Reset(); }
    void TearDown() override { AdsTesting::Reset(); }

    // Moves the screen's clock, running what falls due, as the frames would.
    void Advance(std::int64_t ms) {
        // The clock has to move first: RunDue looks at the time it has reached.
        clock.Advance(ms);
        scheduler.RunDue();
    }
    // The events of everything done so far have arrived.
    std::vector<std::string> Events() {
        // Without this wait an event still queued on the provider's thread would be missing from
        // the copy.
        AdsTesting::WaitIdle();
        return log.Events();
    }
    // Makes an ad that logs to the fixture's log and gives it the full latency. It does not check
    // the outcome: with an injected load failure the ad comes back not loaded.
    template <class Ad>
    std::unique_ptr<Ad> Loaded() {
        auto ad = std::make_unique<Ad>("unit");
        Record(*ad, log);
        ad->Load();
        Advance(kLatencyMs);
        return ad;
    }
    // The provider's default load latency.
    static constexpr std::int64_t kLatencyMs = 300;

    // Needs a rewarded ad on the fixture's scene, as the path is looked up below its overlay.
    std::string Countdown() {
        return scene.Require(HouseAdNames::rewarded + "/" + HouseAdNames::countdown)
            .Get<Text>()
            ->text;
    }

    // The order matters: the scheduler uses the clock, and the surface uses the scene and the
    // scheduler, so each is destroyed before what it refers to. The surface is optional so that a
    // test can unbind it halfway.
    VirtualClock clock;
    Scene scene{"Screen"};
    Scheduler scheduler{clock};
    std::optional<AdSurface> surface{std::in_place, scene, scheduler};
    EventLog log;
};

TEST_F(HouseAds, ALoadCompletesAfterItsLatencyOnTheScreensClockAndReportsOffTheMainThread) {
    InterstitialAd ad("unit");
    Record(ad, log);
    ad.Load();
    EXPECT_FALSE(ad.IsLoaded());
    // One millisecond short of the latency of 300, to pin the exact moment.
    Advance(299);
    EXPECT_FALSE(ad.IsLoaded());
    Advance(1);
    EXPECT_TRUE(ad.IsLoaded());
    EXPECT_THAT(Events(), ElementsAre("loaded"));
    EXPECT_TRUE(log.RanOnlyOffThisThread());
}

TEST_F(HouseAds, InjectedLoadFailuresReachBothFormatsWithTheirMessages) {
    struct Case {
        AdFailure failure;
        std::string event;
    };
    const Case cases[] = {
        {AdFailure::NoFill(), "failed to load: No fill."},
        {AdFailure::LoadError("Request timed out"), "failed to load: Request timed out"},
    };
    for (const Case& c : cases) {
        // Each case has its own logs, declared before the ads whose handlers refer to them.
        EventLog interstitialLog;
        EventLog rewardedLog;
        AdsTesting::SetFailure(AdFormat::interstitial, c.failure);
        AdsTesting::SetFailure(AdFormat::rewarded, c.failure);
        InterstitialAd interstitial("unit");
        RewardedAd rewarded("unit");
        Record(interstitial, interstitialLog);
        Record(rewarded, rewardedLog);
        interstitial.Load();
        rewarded.Load();
        Advance(300);
        AdsTesting::WaitIdle();
        EXPECT_FALSE(interstitial.IsLoaded()) << c.event;
        EXPECT_FALSE(rewarded.IsLoaded()) << c.event;
        EXPECT_THAT(interstitialLog.Events(), ElementsAre(c.event));
        EXPECT_THAT(rewardedLog.Events(), ElementsAre(c.event));
    }
}

TEST_F(HouseAds, AFailureAppliesToItsFormatOnly) {
    AdsTesting::SetFailure(AdFormat::rewarded, AdFailure::NoFill());
    // Both formats load through the same provider, yet the interstitial is untouched by the
    // failure set for rewarded ads.
    auto interstitial = Loaded<InterstitialAd>();
    EXPECT_TRUE(interstitial->IsLoaded());
}

TEST_F(HouseAds, ALoadStartedAgainReplacesThePendingOne) {
    InterstitialAd ad("unit");
    Record(ad, log);
    ad.Load();
    Advance(200);
    ad.Load();
    // 300 ms after the first Load but only 100 after the second: a pending first load would
    // complete here. The next 200 bring the second to its 300, and a single "loaded" shows that
    // the first was dropped.
    Advance(100);
    EXPECT_FALSE(ad.IsLoaded());
    EXPECT_THAT(Events(), IsEmpty());
    Advance(200);
    EXPECT_TRUE(ad.IsLoaded());
    EXPECT_THAT(Events(), ElementsAre("loaded"));
}

TEST_F(HouseAds, AnInterstitialCoversTheScreenUntilItsCloseButtonIsTouched) {
    Element& below = scene.Root().AddChild("Below");
    below.SetSize({800, 600});
    // The button makes the element touchable, so that a touch passing through the overlay would be
    // counted.
    below.Add(Button{});
    int belowTouches = 0;
    below.SetOnClick([&] { ++belowTouches; });

    auto ad = Loaded<InterstitialAd>();
    ad->Show();
    const std::string overlay = HouseAdNames::interstitial;
    ASSERT_NE(scene.Find(overlay), nullptr);
    // Being the last child of the root puts the overlay after everything already on the screen.
    EXPECT_EQ(scene.Root().Child(scene.Root().ChildCount() - 1).Name(), overlay);
    EXPECT_EQ(FindFirstText(scene.Require(overlay + "/" + HouseAdNames::title))->Get<Text>()->text,
              "Vorlin");
    // Showing uses the load up at once, not at closing.
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_THAT(Events(), ElementsAre("loaded", "opening"));

    EXPECT_FALSE(scene.TouchAt({400, 300}));
    EXPECT_EQ(belowTouches, 0);

    EXPECT_TRUE(scene.Touch(overlay + "/" + HouseAdNames::closeButton));
    EXPECT_EQ(scene.Find(overlay), nullptr);
    EXPECT_THAT(Events(), ElementsAre("loaded", "opening", "closed"));
    // The same point now reaches the button, which proves that it was the overlay that stopped the
    // earlier touch.
    EXPECT_TRUE(scene.TouchAt({400, 300}));
    EXPECT_EQ(belowTouches, 1);
}

// Three reasons for refusal: never loaded, already shown, and another ad on the screen. Each part
// reads only the events of the ad in question.
TEST_F(HouseAds, AnAdThatCannotShowSaysWhy) {
    {
        InterstitialAd notLoaded("unit");
        Record(notLoaded, log);
        notLoaded.Show();
        EXPECT_THAT(Events(), ElementsAre("failed to show: The ad is not ready."));
    }
    {
        EventLog spentLog;
        auto spent = Loaded<InterstitialAd>();
        spent->Show();
        scene.Touch(HouseAdNames::interstitial + "/" + HouseAdNames::closeButton);
        AdsTesting::WaitIdle();
        // Attached only after the first showing has been delivered, so spentLog starts with the
        // second Show.
        Record(*spent, spentLog);
        spent->Show();
        AdsTesting::WaitIdle();
        EXPECT_THAT(spentLog.Events(), ElementsAre("failed to show: The ad is not ready."));
    }
    {
        EventLog secondLog;
        auto first = Loaded<InterstitialAd>();
        auto second = std::make_unique<RewardedAd>("unit");
        Record(*second, secondLog);
        second->Load();
        Advance(300);
        // The first ad stays open, so the second is refused although it is loaded. Unlike an
        // injected show error, this refusal leaves the load usable.
        first->Show();
        second->Show();
        AdsTesting::WaitIdle();
        EXPECT_THAT(secondLog.Events(),
                    ElementsAre("loaded", "failed to show: Another ad is showing."));
        EXPECT_TRUE(second->IsLoaded());
    }
}

TEST_F(HouseAds, AnInjectedShowErrorSpendsTheAdWithoutShowingIt) {
    AdsTesting::SetFailure(AdFormat::rewarded, AdFailure::ShowError("Renderer lost"));
    auto ad = Loaded<RewardedAd>();
    // A show error does not disturb loading; it takes effect only at Show.
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    EXPECT_FALSE(IsHouseAdShowing(scene));
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_THAT(Events(), ElementsAre("loaded", "failed to show: Renderer lost"));
}

TEST_F(HouseAds, WithoutASurfaceLoadsCompleteAtOnceAndNothingCanShow) {
    surface.reset();
    InterstitialAd ad("unit");
    Record(ad, log);
    ad.Load();
    // No Advance is needed: with no surface there is no screen clock to wait on.
    EXPECT_TRUE(ad.IsLoaded());
    ad.Show();
    EXPECT_THAT(Events(),
                ElementsAre("loaded", "failed to show: There is no screen to show the ad on."));
    // The ad was not spent, so it could still be shown once a screen is there.
    EXPECT_TRUE(ad.IsLoaded());
}

TEST_F(HouseAds, TheLatestBoundSurfaceIsUsedAndTheEarlierComesBackWhenItGoes) {
    Scene other{"Other"};
    Scheduler otherScheduler{clock};
    {
        AdSurface nested(other, otherScheduler);
        auto ad = std::make_unique<InterstitialAd>("unit");
        ad->Load();
        clock.Advance(300);
        // Advance would run only the fixture's scheduler, while this load waits on the nested
        // surface's.
        otherScheduler.RunDue();
        ad->Show();
        EXPECT_TRUE(IsHouseAdShowing(other));
        EXPECT_FALSE(IsHouseAdShowing(scene));
    }
    // The nested surface is gone, so this load runs on the fixture's scheduler again.
    auto ad = Loaded<InterstitialAd>();
    ad->Show();
    EXPECT_TRUE(IsHouseAdShowing(scene));
}

TEST_F(HouseAds, ARewardedAdWatchedToTheEndCountsDownThenEarnsItsRewardBeforeClosing) {
    auto ad = Loaded<RewardedAd>();
    ad->Show();
    std::vector<std::string> countdown{Countdown()};
    // Each round stops 1 ms before the second is over, where the number must not have changed,
    // then completes it. After five rounds 5000 ms have passed and the number is 0.
    for (int second = 0; second < 5; ++second) {
        Advance(999);
        EXPECT_EQ(Countdown(), countdown.back()) << "a second is not over yet";
        Advance(1);
        countdown.push_back(Countdown());
    }
    EXPECT_THAT(countdown, ElementsAre("5", "4", "3", "2", "1", "0"));
    // The reward has come while the ad is still open; "closed" follows only after the touch below.
    EXPECT_THAT(Events(), ElementsAre("loaded", "opening", "reward: ad-free games x2"));

    Advance(10000);
    EXPECT_TRUE(IsHouseAdShowing(scene)) << "the user closes the ad, not the clock";
    scene.Touch(HouseAdNames::rewarded + "/" + HouseAdNames::closeButton);
    EXPECT_FALSE(IsHouseAdShowing(scene));
    EXPECT_THAT(Events(), ElementsAre("loaded", "opening", "reward: ad-free games x2", "closed"));
}

TEST_F(HouseAds, ARewardedAdClosedEarlyEarnsNothing) {
    auto ad = Loaded<RewardedAd>();
    ad->Show();
    // One millisecond before the reward is due; the countdown still shows 1.
    Advance(4999);
    EXPECT_EQ(Countdown(), "1");
    scene.Touch(HouseAdNames::rewarded + "/" + HouseAdNames::closeButton);
    // Goes well past the moment of the reward, to show that closing also stopped the countdown.
    Advance(5000);
    EXPECT_THAT(Events(), ElementsAre("loaded", "opening", "closed"));
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(HouseAds, TheWatchingTimeIsASetting) {
    // Set before the ad is shown. Two seconds make the reward due after 2000 ms instead of the
    // usual 5000.
    AdsTesting::SetRewardedSeconds(2);
    auto ad = Loaded<RewardedAd>();
    ad->Show();
    EXPECT_EQ(Countdown(), "2");
    Advance(2000);
    EXPECT_EQ(Countdown(), "0");
    EXPECT_THAT(Events(), ElementsAre("loaded", "opening", "reward: ad-free games x2"));
}

TEST_F(HouseAds, NoHandlerRunsOnceItsAdIsDestroyed) {
    auto ad = std::make_unique<InterstitialAd>("unit");
    Record(*ad, log);
    AdsTesting::HoldDeliveries();
    ad->Load();
    Advance(kLatencyMs);  // the loaded event waits in the provider's queue
    // Must come before the release: the queued event then finds its ad gone and has to be dropped,
    // not delivered.
    ad.reset();
    AdsTesting::ReleaseDeliveries();
    EXPECT_THAT(Events(), IsEmpty());
}

TEST_F(HouseAds, HeldEventsArriveInOrderOnRelease) {
    AdsTesting::HoldDeliveries();
    auto ad = Loaded<RewardedAd>();
    // Showing works although "loaded" has not been delivered, because the ad's state does not wait
    // for its events.
    ad->Show();
    scene.Touch(HouseAdNames::rewarded + "/" + HouseAdNames::closeButton);
    // Returns even though events are held back, so the empty log shows that they were held and not
    // merely late.
    AdsTesting::WaitIdle();
    EXPECT_THAT(log.Events(), IsEmpty());
    AdsTesting::ReleaseDeliveries();
    EXPECT_THAT(Events(), ElementsAre("loaded", "opening", "closed"));
}

TEST_F(HouseAds, InitialisingReportsCompletionOffTheMainThread) {
    EventLog initLog;
    Ads::Initialize([&] { initLog.Add("ready"); });
    // True as soon as the call returns, without waiting for the callback.
    EXPECT_TRUE(Ads::IsInitialized());
    AdsTesting::WaitIdle();
    EXPECT_THAT(initLog.Events(), ElementsAre("ready"));
    EXPECT_TRUE(initLog.RanOnlyOffThisThread());
}

}  // namespace
}  // namespace engine
