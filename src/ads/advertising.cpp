// When interstitials are shown, and the ad-free reward. Until an advertising provider is
// attached no advertisement ever loads, so every due interstitial is skipped at once.
#include "game/game_vc.h"
#include "settings/player_prefs_utils.h"
#include "shell/utils.h"
#include "stats/fb_database_manager.h"
#include "stats/firebase_storage_type.h"
#include "text/translations.h"

namespace vorlin {

void GameVC::RequestInterstitial() {}

void GameVC::RequestRewardedAd() {}

bool GameVC::IsTimeToShowInterstitial() const {
    if (PlayerPrefsUtils::HasNoAdsReward()) return false;
    const std::size_t singleGames = players->bottom.singleGamePoints.size();
    return singleGames == 3 || singleGames == 5;
}

void GameVC::ShowInterstitial(InterstitialAdReason reason) {
    interstitialAdReason = reason;
    if (!PlayerPrefsUtils::HasNoAdsReward()) {
        FBDatabaseManager::IncrementFirebaseValue(FirebaseStorageType::ADERR_INTLOAD);
    }
    interstitialClosed = true;
}

void GameVC::SetRewardButtonAction() {
    SetOnClickAction(*RewardButtonGO, [this] {
        const int counter = PlayerPrefsUtils::GetNoAdsCounter();
        if (counter > 0) {
            Utils::ShowInfoAlert(
                Translations::Get(TranslationKey::rewardGainedTitle),
                Translations::Get(counter == 1 ? TranslationKey::rewardGainedFor1Game
                                               : TranslationKey::rewardGainedFor2Games),
                *AlertPanelGO, nullptr);
            return;
        }
        Utils::ShowYesNoAlert(
            Translations::Get(TranslationKey::rewardPopupTitle),
            Translations::Get(TranslationKey::rewardPopupConfirmationMessage), *AlertPanelGO,
            nullptr, [this] {
                FBDatabaseManager::IncrementFirebaseValue(FirebaseStorageType::ADERR_RWLOAD);
                Utils::ShowInfoAlert(Translations::Get(TranslationKey::rewardAdNotLoadedTitle),
                                     Translations::Get(TranslationKey::rewardAdNotLoadedMessage),
                                     *AlertPanelGO, nullptr);
            });
    });
}

bool GameVC::HandleAdvertisingEvents() {
    if (interstitialClosed.exchange(false)) {
        RequestInterstitial();
        if (interstitialAdReason == InterstitialAdReason::newSingleGame) {
            InitNewSingleGame();
        } else {
            LeaveScreenFor("GameScene");
        }
        return true;
    }
    return false;
}

}  // namespace vorlin
