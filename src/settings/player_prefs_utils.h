#pragma once

#include <string>

#include "rules/game_type.h"
#include "settings/language.h"

namespace vorlin {

// The only way the game reads or writes the user's persistent choices and counters.
struct PlayerPrefsUtils {
    static const std::string gamesPlayedStorageKey;
    static const std::string gamesFinishedStorageKey;
    static const std::string soundSettingsStorageKey;
    static const std::string sortingSettingsStorageKey;
    static const std::string noAdsCounterStorageKey;
    static const std::string gameTypeStorageKey;
    static const std::string languageStorageKey;
    static const std::string takeHintTurnsStorageKey;

    static void SetGameType(GameType type);
    static GameType GetGameType();
    static void SetLanguage(Language language);
    static Language GetLanguage();
    static void IncrementGamesPlayedCount();
    static int GetGamesPlayedCount();
    static void IncrementGamesFinishedCount();
    static int GetGamesFinishedCount();
    static void SetSoundSettings(bool on);
    static bool ShouldPlaySounds();
    static void SetSortingSettings(bool on);
    static bool ShouldSort();
    static bool HasNoAdsReward();
    static int GetNoAdsCounter();
    static void SetNoAdsReward();
    static void DecrementNoAdsCounter();
    // How many of the user's turns have shown how a take is made (the help of the first game).
    static int GetTakeHintTurns();
    static void SetTakeHintTurns(int turns);
};

// The identifiers of the online mode.
struct MPPrefs {
    static const std::string gameIDKey;
    static const std::string playerIDKey;
    static const std::string devicePlayerIdKey;

    static void SetGameID(const std::string& id);
    static std::string GetGameID();
    static void SetPlayerID(const std::string& id);
    static std::string GetPlayerID();
    // This installation's player id in the online mode: "p" and 15 letters and digits, made on
    // first use and kept. It holds none of the moves string's separators (",", ";", ":", ">") and
    // only characters a tree key keeps as they are. A stored id of another form is replaced.
    static std::string GetDevicePlayerId();
};

}  // namespace vorlin
