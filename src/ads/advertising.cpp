// When interstitials are loaded and shown, and the ad-free reward. The SDK's handlers run on
// its own thread and only set fields; the frame update acts on them on the main thread.
#include "engine/platform/log.h"
#include "engine/screen/screen.h"
#include "game/game_vc.h"
#include "settings/app_settings.h"
#include "settings/player_prefs_utils.h"
#include "shell/sounds.h"
#include "shell/utils.h"
#include "stats/fb_database_manager.h"
#include "stats/firebase_storage_type.h"
#include "text/translations.h"

namespace vorlin {

namespace {
std::string Text(TranslationKey key) {
    return Translations::Get(key);
}
}  // namespace

void GameVC::BindAdSurface() {
    adSurface = std::make_unique<engine::AdSurface>(screen.GetScene(), screen.GetScheduler());
}

// --- interstitials ---

void GameVC::RequestInterstitial() {
    interstitial =
        std::make_unique<engine::InterstitialAd>(AppSettings::Current().interstitialAdUnitId);
    interstitial->OnAdLoaded += [this] { HandleOnAdLoaded(); };
    interstitial->OnAdFailedToLoad +=
        [this](const engine::AdError& e) { HandleOnAdFailedToLoad(e); };
    interstitial->OnAdOpening += [this] { HandleOnAdOpened(); };
    interstitial->OnAdClosed += [this] { HandleOnAdClosed(); };
    interstitial->Load(engine::AdRequest{});
}

void GameVC::HandleOnAdFailedToLoad(const engine::AdError& error) {
    engine::Log::Info("=====INTERSTITIAL FAILED TO LOAD======");
    adLoadingError.Set("INT LOAD: " + error.message);
}

void GameVC::HandleOnAdClosed() {
    interstitialClosed = true;
}

bool GameVC::IsTimeToShowInterstitial() const {
    if (PlayerPrefsUtils::HasNoAdsReward()) return false;
    const std::size_t singleGames = players->bottom.singleGamePoints.size();
    return singleGames == 3 || singleGames == 5;
}

void GameVC::ShowInterstitial(InterstitialAdReason reason) {
    interstitialAdReason = reason;
    if (PlayerPrefsUtils::HasNoAdsReward()) {
        interstitialClosed = true;
        return;
    }
    if (interstitial && interstitial->IsLoaded()) {
        interstitial->Show();
        return;
    }
    // No advertisement to show: the game goes on as if one had been closed.
    FBDatabaseManager::IncrementFirebaseValue(FirebaseStorageType::ADERR_INTLOAD);
    interstitialClosed = true;
}

// --- the rewarded advertisement ---

void GameVC::RequestRewardedAd() {
    rewardedAd = std::make_unique<engine::RewardedAd>(AppSettings::Current().rewardedAdUnitId);
    rewardedAd->OnAdFailedToLoad +=
        [this](const engine::AdError& e) { HandleRewardedAdFailedToLoad(e); };
    rewardedAd->OnAdFailedToShow +=
        [this](const engine::AdError& e) { HandleRewardedAdFailedToShow(e); };
    rewardedAd->OnUserEarnedReward += [this](const engine::Reward&) { HandleUserEarnedReward(); };
    rewardedAd->OnAdClosed += [this] { HandleRewardedAdClosed(); };
    rewardedAd->Load(engine::AdRequest{});
}

void GameVC::HandleRewardedAdFailedToLoad(const engine::AdError& error) {
    engine::Log::Info("=====REWARDED FAILED TO LOAD======");
    adLoadingError.Set("RW LOAD: " + error.message);
}

void GameVC::HandleRewardedAdFailedToShow(const engine::AdError& error) {
    adLoadingError.Set("RW SHOW: " + error.message);
}

void GameVC::HandleUserEarnedReward() {
    wonReward = true;
}

void GameVC::HandleRewardedAdClosed() {
    closedRewardAd = true;
}

void GameVC::ShowRewardedAd() {
    if (rewardedAd && rewardedAd->IsLoaded()) {
        rewardedAd->Show();
        return;
    }
    FBDatabaseManager::IncrementFirebaseValue(FirebaseStorageType::ADERR_RWLOAD);
    Utils::ShowInfoAlert(Text(TranslationKey::rewardAdNotLoadedTitle),
                         Text(TranslationKey::rewardAdNotLoadedMessage), *AlertPanelGO, nullptr);
}

void GameVC::SetRewardButtonAction() {
    SetOnClickAction(*RewardButtonGO, [this] {
        const int counter = PlayerPrefsUtils::GetNoAdsCounter();
        if (counter > 0) {
            Utils::ShowInfoAlert(Text(TranslationKey::rewardGainedTitle),
                                 Text(counter == 1 ? TranslationKey::rewardGainedFor1Game
                                                   : TranslationKey::rewardGainedFor2Games),
                                 *AlertPanelGO, nullptr);
            return;
        }
        Utils::ShowYesNoAlert(Text(TranslationKey::rewardPopupTitle),
                              Text(TranslationKey::rewardPopupConfirmationMessage), *AlertPanelGO,
                              nullptr, [this] { ShowRewardedAd(); });
    });
}

// --- the frame update ---

bool GameVC::HandleAdvertisingEvents() {
    if (interstitialClosed.exchange(false)) {
        OnInterstitialOver();
        return true;
    }
    if (closedRewardAd.exchange(false)) {
        OnRewardedAdClosed();
        return true;
    }
    if (std::string error = adLoadingError.Take(); !error.empty()) {
        ReportAdError(error);
        return true;
    }
    return false;
}

void GameVC::OnInterstitialOver() {
    RequestInterstitial();
    if (interstitialAdReason == InterstitialAdReason::newSingleGame) {
        InitNewSingleGame();
    } else {
        LeaveScreenFor("GameScene");
    }
}

void GameVC::OnRewardedAdClosed() {
    RequestRewardedAd();
    // The reward counts only if the SDK reported it before the close was handled.
    if (wonReward.exchange(false)) {
        PlayerPrefsUtils::SetNoAdsReward();
        Sounds::PlaySound(Sounds::pointsAudio);
        Utils::ShowInfoAlert(Text(TranslationKey::rewardGainedTitle),
                             Text(TranslationKey::rewardGainedFor2Games), *AlertPanelGO, nullptr);
        return;
    }
    FBDatabaseManager::IncrementFirebaseValue(FirebaseStorageType::ADERR_NOTWATCHED);
    Utils::ShowInfoAlert(Text(TranslationKey::rewardNotGainedTitle),
                         Text(TranslationKey::rewardNotGainedMessage), *AlertPanelGO, nullptr);
}

void GameVC::ReportAdError(const std::string& error) {
    FBDatabaseManager::SaveToFirebase(
        FirebaseStorageType::ADERR_MESSAGE,
        Utils::GetNetworkConnectionType() + ": " + Utils::GetDeviceInfo() + ". " + error);
}

}  // namespace vorlin
