#pragma once

#include <string>

#include "rules/animation_speed.h"
#include "rules/game_type.h"
#include "rules/opponent_strength.h"
#include "settings/language.h"

namespace vorlin {

// The only way the game reads or writes the user's persistent choices and counters.
struct PlayerPrefsUtils {
    static const std::string gamesPlayedStorageKey;
    static const std::string gamesFinishedStorageKey;
    static const std::string soundSettingsStorageKey;
    static const std::string sortingSettingsStorageKey;
    static const std::string animationSpeedStorageKey;
    static const std::string fourColourDeckStorageKey;
    static const std::string noAdsCounterStorageKey;
    static const std::string gameTypeStorageKey;
    static const std::string languageStorageKey;
    // How many games the ad-free reward lasts.
    static constexpr int kNoAdsGames = 2;
    static const std::string opponentStrengthStorageKey;
    static const std::string takeHintTurnsStorageKey;

    static void SetGameType(GameType type);
    static GameType GetGameType();
    // How well the computer plays; normal unless the user chose otherwise. A game reads it once,
    // when it starts.
    static void SetOpponentStrength(OpponentStrength strength);
    static OpponentStrength GetOpponentStrength();
    static void SetLanguage(Language language);
    static Language GetLanguage();
    // The counts read as at least 0 and stop at the largest int; the ad-free counter reads
    // within 0..kNoAdsGames, whatever the file holds.
    static void IncrementGamesPlayedCount();
    static int GetGamesPlayedCount();
    static void IncrementGamesFinishedCount();
    static int GetGamesFinishedCount();
    static void SetSoundSettings(bool on);
    static bool ShouldPlaySounds();
    static void SetSortingSettings(bool on);
    static bool ShouldSort();
    static void SetAnimationSpeed(AnimationSpeed speed);
    static AnimationSpeed GetAnimationSpeed();
    // The four-colour deck (clubs and diamonds in colours of their own) is off until chosen.
    static void SetFourColourDeck(bool on);
    static bool UsesFourColourDeck();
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
