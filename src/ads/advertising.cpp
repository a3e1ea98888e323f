/*
 * Takes interstitials and the rewarded advertisement through a cycle of request, show, event and
 * frame update. An ad's event leaves a flag or an error text behind, and HandleAdvertisingEvents
 * later turns it into a new request, an alert or a statistics entry. ShowInterstitial raises the
 * closing flag itself when it skips, so shown and skipped interstitials end on the same path. The
 * request methods have to run first: until then there is no ad to show.
 */
#include "ads/advertising.h"

#include "engine/platform/log.h"
#include "engine/screen/screen.h"
#include "settings/app_settings.h"
#include "settings/player_prefs_utils.h"
#include "shell/screen_sounds.h"
#include "shell/utils.h"
#include "stats/fb_database_manager.h"
#include "stats/firebase_storage_type.h"
#include "text/translations.h"

namespace vorlin {

// Loads nothing yet: both ad pointers stay null until their request methods run, and the show
// methods treat null like an ad that is not loaded.
Advertising::Advertising(engine::Screen& screen, engine::Element& alertPanel, AppServices& services)
    : adSurface(std::make_unique<engine::AdSurface>(screen.GetScene(), screen.GetScheduler())),
      alertPanel_(alertPanel),
      services_(services) {}

Advertising::~Advertising() = default;

// --- interstitials ---

void Advertising::RequestInterstitial() {
    interstitial =
        std::make_unique<engine::InterstitialAd>(services_.settings.interstitialAdUnitId);
    interstitial->OnAdLoaded += [this] { HandleOnAdLoaded(); };
    interstitial->OnAdFailedToLoad +=
        [this](const engine::AdError& e) { HandleOnAdFailedToLoad(e); };
    interstitial->OnAdOpening += [this] { HandleOnAdOpened(); };
    interstitial->OnAdFailedToShow +=
        [this](const engine::AdError& e) { HandleOnAdFailedToShow(e); };
    interstitial->OnAdClosed += [this] { HandleOnAdClosed(); };
    // Load comes after the handlers are attached, so that no outcome can arrive unheard.
    interstitial->Load(engine::AdRequest{});
}

// A failed load is not retried here. The next ShowInterstitial finds nothing loaded and raises
// interstitialClosed, and the frame update then requests a new ad.
void Advertising::HandleOnAdFailedToLoad(const engine::AdError& error) {
    engine::Log::Info("=====INTERSTITIAL FAILED TO LOAD======");
    adLoadingError.Set("INT LOAD: " + error.message);
}

// An interstitial that cannot show is over as if it had been closed: the game goes on.
void Advertising::HandleOnAdFailedToShow(const engine::AdError& error) {
    adLoadingError.Set("INT SHOW: " + error.message);
    interstitialClosed = true;
}

void Advertising::HandleOnAdClosed() {
    interstitialClosed = true;
}

bool Advertising::IsTimeToShowInterstitial(std::size_t singleGamesPlayed) const {
    if (services_.prefs.HasNoAdsReward()) return false;
    return singleGamesPlayed == 3 || singleGamesPlayed == 5;
}

void Advertising::ShowInterstitial(InterstitialAdReason reason) {
    // Stored before any branch, because the frame update hands it out together with
    // interstitialClosed, whichever way that flag gets set.
    interstitialAdReason = reason;
    if (services_.prefs.HasNoAdsReward()) {
        interstitialClosed = true;
        return;
    }
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        return;
    }
    // No advertisement to show: the game goes on as if one had been closed.
    services_.fbDatabaseManager.IncrementFirebaseValue(FirebaseStorageType::ADERR_INTLOAD);
    interstitialClosed = true;
}

// --- the rewarded advertisement ---

void Advertising::RequestRewardedAd() {
    // Cleared before the new ad exists: clearing it after Load could wipe out a failure the new ad
    // had already reported.
    rewardedAdFailed = false;
    rewardedAd = std::make_unique<engine::RewardedAd>(services_.settings.rewardedAdUnitId);
    rewardedAd->OnAdFailedToLoad +=
        [this](const engine::AdError& e) { HandleRewardedAdFailedToLoad(e); };
    rewardedAd->OnAdFailedToShow +=
        [this](const engine::AdError& e) { HandleRewardedAdFailedToShow(e); };
    rewardedAd->OnUserEarnedReward += [this](const engine::Reward&) { HandleUserEarnedReward(); };
    rewardedAd->OnAdClosed += [this] { HandleRewardedAdClosed(); };
    rewardedAd->Load(engine::AdRequest{});
}

void Advertising::HandleRewardedAdFailedToLoad(const engine::AdError& error) {
    engine::Log::Info("=====REWARDED FAILED TO LOAD======");
    adLoadingError.Set("RW LOAD: " + error.message);
    rewardedAdFailed = true;
}

// Does not set closedRewardAd, so no frame branch replaces the ad; that waits for the next touch
// of the reward button.
void Advertising::HandleRewardedAdFailedToShow(const engine::AdError& error) {
    adLoadingError.Set("RW SHOW: " + error.message);
    rewardedAdFailed = true;
}

// Grants nothing yet: the flag waits until closedRewardAd brings OnRewardedAdClosed.
void Advertising::HandleUserEarnedReward() {
    wonReward = true;
}

void Advertising::HandleRewardedAdClosed() {
    closedRewardAd = true;
}

void Advertising::ShowRewardedAd() {
    if (rewardedAd && rewardedAd->IsLoaded()) {
        rewardedAd->Show();
        return;
    }
    // Reached also when the user says yes before a newly requested ad has loaded. No request is
    // made here, so one still loading is left alone.
    services_.fbDatabaseManager.IncrementFirebaseValue(FirebaseStorageType::ADERR_RWLOAD);
    Utils::ShowInfoAlert(
        services_.texts, services_.texts.Get(TranslationKey::rewardAdNotLoadedTitle),
        services_.texts.Get(TranslationKey::rewardAdNotLoadedMessage), alertPanel_, nullptr);
}

// The action keeps this object's address, so the object must outlive every touch of the button.
void Advertising::SetRewardButtonAction(engine::Element& rewardButton) {
    Utils::SetOnClickAction(rewardButton, [this] {
        // One failure must not take the offer away for the rest of the screen's life: a new ad
        // loads while the user reads the question.
        if (rewardedAdFailed.exchange(false)) RequestRewardedAd();
        // While ad-free games remain, the touch only tells how many: a counter of 1 picks the text
        // for one game, any higher value the text for two.
        const int counter = services_.prefs.GetNoAdsCounter();
        if (counter > 0) {
            Utils::ShowInfoAlert(
                services_.texts, services_.texts.Get(TranslationKey::rewardGainedTitle),
                services_.texts.Get(counter == 1 ? TranslationKey::rewardGainedFor1Game
                                                 : TranslationKey::rewardGainedFor2Games),
                alertPanel_, nullptr);
            return;
        }
        Utils::ShowYesNoAlert(services_.texts,
                              services_.texts.Get(TranslationKey::rewardPopupTitle),
                              services_.texts.Get(TranslationKey::rewardPopupConfirmationMessage),
                              alertPanel_, nullptr, [this] { ShowRewardedAd(); });
    });
}

// --- the frame update ---

Advertising::FrameEvent Advertising::HandleAdvertisingEvents() {
    // Each branch clears only its own flag, so what else is waiting keeps for later frames. After
    // a failed show, for example, the first frame reports the interstitial as over and the next
    // one sends the "INT SHOW" text.
    if (interstitialClosed.exchange(false)) {
        RequestInterstitial();
        return {true, interstitialAdReason};
    }
    if (closedRewardAd.exchange(false)) {
        OnRewardedAdClosed();
        return {true, std::nullopt};
    }
    if (std::string error = adLoadingError.Take(); !error.empty()) {
        ReportAdError(error);
        return {true, std::nullopt};
    }
    return {};
}

// Needed because the error text comes last among the frame's branches: an interstitial that ends
// can take the game to a new screen before the text has had its frame.
void Advertising::ReportPendingError() {
    if (std::string error = adLoadingError.Take(); !error.empty()) ReportAdError(error);
}

void Advertising::OnRewardedAdClosed() {
    // Runs for either outcome, so the next offer has an ad on the way. It leaves wonReward
    // untouched, which is why the flag can still be read below.
    RequestRewardedAd();
    // The reward counts only if the SDK reported it before the close was handled.
    if (wonReward.exchange(false)) {
        services_.prefs.SetNoAdsReward();
        ScreenSounds::OnRewardGained();
        Utils::ShowInfoAlert(
            services_.texts, services_.texts.Get(TranslationKey::rewardGainedTitle),
            services_.texts.Get(TranslationKey::rewardGainedFor2Games), alertPanel_, nullptr);
        return;
    }
    services_.fbDatabaseManager.IncrementFirebaseValue(FirebaseStorageType::ADERR_NOTWATCHED);
    Utils::ShowInfoAlert(services_.texts, services_.texts.Get(TranslationKey::rewardNotGainedTitle),
                         services_.texts.Get(TranslationKey::rewardNotGainedMessage), alertPanel_,
                         nullptr);
}

// A failed load arrives as "INT LOAD: " and the SDK's message, and is stored behind the connection
// type, a colon, the device information and a full stop.
void Advertising::ReportAdError(const std::string& error) {
    services_.fbDatabaseManager.SaveToFirebase(
        FirebaseStorageType::ADERR_MESSAGE,
        Utils::GetNetworkConnectionType() + ": " + Utils::GetDeviceInfo() + ". " + error);
}

}  // namespace vorlin
