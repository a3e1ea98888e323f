#pragma once

#include <mutex>
#include <string>

#include "rules/animation_speed.h"
#include "rules/game_type.h"
#include "rules/opponent_strength.h"
#include "settings/cached_setting.h"
#include "settings/language.h"

namespace engine {
class PrefsStore;
}

namespace vorlin {

// The only way the game reads or writes the user's persistent choices and counters: one app's,
// over the store it was handed.
class PlayerPrefsUtils {
  public:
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

    // The store outlives this.
    explicit PlayerPrefsUtils(engine::PrefsStore& store) : store_(store) {}

    void SetGameType(GameType type);
    GameType GetGameType() const;
    // How well the computer plays; normal unless the user chose otherwise. A game reads it once,
    // when it starts.
    void SetOpponentStrength(OpponentStrength strength);
    OpponentStrength GetOpponentStrength() const;
    void SetLanguage(Language language);
    Language GetLanguage() const;
    // The counts read as at least 0 and stop at the largest int; the ad-free counter reads
    // within 0..kNoAdsGames, whatever the file holds.
    void IncrementGamesPlayedCount();
    int GetGamesPlayedCount() const;
    void IncrementGamesFinishedCount();
    int GetGamesFinishedCount() const;
    void SetSoundSettings(bool on);
    bool ShouldPlaySounds() const;
    void SetSortingSettings(bool on);
    bool ShouldSort() const;
    void SetAnimationSpeed(AnimationSpeed speed);
    AnimationSpeed GetAnimationSpeed() const;
    // The four-colour deck (clubs and diamonds in colours of their own) is off until chosen.
    void SetFourColourDeck(bool on);
    bool UsesFourColourDeck() const;
    bool HasNoAdsReward() const;
    int GetNoAdsCounter() const;
    void SetNoAdsReward();
    void DecrementNoAdsCounter();
    // How many of the user's turns have shown how a take is made (the help of the first game).
    int GetTakeHintTurns() const;
    void SetTakeHintTurns(int turns);

  private:
    engine::PrefsStore& store_;
    CachedSetting<Language> language_;
    CachedSetting<bool> sound_;
    CachedSetting<bool> fourColours_;
};

// The identifiers of the online mode, in one app's store.
class MPPrefs {
  public:
    static const std::string gameIDKey;
    static const std::string playerIDKey;
    static const std::string devicePlayerIdKey;

    // The store outlives this.
    explicit MPPrefs(engine::PrefsStore& store) : store_(store) {}

    void SetGameID(const std::string& id);
    std::string GetGameID() const;
    void SetPlayerID(const std::string& id);
    std::string GetPlayerID() const;
    // This installation's player id in the online mode: "p" and 15 letters and digits, made on
    // first use and kept. It holds none of the moves string's separators (",", ";", ":", ">") and
    // only characters a tree key keeps as they are. A stored id of another form is replaced.
    std::string GetDevicePlayerId();

  private:
    engine::PrefsStore& store_;
    // The matchmaking callbacks ask from the database's thread: two first calls at once must
    // not make two ids.
    std::mutex making_;
};

}  // namespace vorlin
