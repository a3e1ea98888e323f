/*
 * Turns settings, counters and online identifiers into text and integer entries of the default
 * preferences store and back. Setters write straight through to the store. The getters of named
 * choices use a default both when the entry is missing and when its text does not parse. The
 * language, the sound switch and the deck colours are read through a cache of each thread, which
 * reads again once the store's generation number has moved.
 */
#include "settings/player_prefs_utils.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>
#include <random>
#include <string_view>

#include "engine/prefs/prefs_store.h"

namespace vorlin {

namespace {
engine::PrefsStore& Store() {
    return engine::DefaultPrefs();
}

// Switches are stored as "1" and "0" and read as on unless the text is exactly "0".
bool ReadSwitch(const std::string& key) {
    // A missing entry reads as "1" too, so sounds and sorting are on until the player switches
    // them off.
    return Store().GetString(key, "1") != "0";
}
void WriteSwitch(const std::string& key, bool on) {
    Store().SetString(key, on ? "1" : "0");
}

// A setting read at every text, card and sound, kept (per thread) until a store changes.
template <class T>
class CachedSetting {
  public:
    template <class Read>
    T Get(const Read& read) {
        // The generation is taken before reading. If it moves while read() runs, seen_ keeps the
        // older number and the next call reads again; taken afterwards, an outdated value could
        // pass as current.
        const std::uint64_t now = engine::PrefsStore::Generation();
        if (seen_ != now) {
            value_ = read();
            seen_ = now;
        }
        return value_;
    }

  private:
    // Starting at 0 makes the first Get read, so the default value_ is never handed out.
    std::uint64_t seen_ = 0;  // no generation is 0
    T value_{};
};

constexpr std::string_view kIdCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kIdRandomLength = 15;

bool IsDevicePlayerId(const std::string& id) {
    // The size is tested first, so front() is never called on an empty string. The search starts
    // at 1 because the leading 'p' has its own test.
    return id.size() == 1 + kIdRandomLength && id.front() == 'p' &&
           id.find_first_not_of(kIdCharacters, 1) == std::string::npos;
}

// A count read back from the file: never below zero, whatever the file says.
int ReadCount(const std::string& key) {
    return std::max(Store().GetInt(key, 0), 0);
}

// One more, stopping at the largest count the file holds.
void IncrementCount(const std::string& key) {
    const int count = ReadCount(key);
    // The limit is tested before adding, since count + 1 at the largest int would overflow. A
    // damaged -4 was read as 0, so the next increment stores 1.
    if (count < std::numeric_limits<int>::max()) Store().SetInt(key, count + 1);
}

std::string NewDevicePlayerId() {
    std::random_device entropy;
    // Both ends of the distribution are included, hence the - 1: 62 characters give the indexes 0
    // to 61.
    std::uniform_int_distribution<std::size_t> pick(0, kIdCharacters.size() - 1);
    std::string id = "p";
    for (std::size_t i = 0; i < kIdRandomLength; ++i) id += kIdCharacters[pick(entropy)];
    return id;
}
}  // namespace

// These are the names in the player's stored file. Changing one leaves the value under the old
// name unread, and the setting falls back to its default.
const std::string PlayerPrefsUtils::gamesPlayedStorageKey = "VORLIN.gamesPlayed";
const std::string PlayerPrefsUtils::gamesFinishedStorageKey = "VORLIN.gamesFinished";
const std::string PlayerPrefsUtils::soundSettingsStorageKey = "VORLIN.soundSettings";
const std::string PlayerPrefsUtils::sortingSettingsStorageKey = "VORLIN.sortingSettings";
const std::string PlayerPrefsUtils::animationSpeedStorageKey = "VORLIN.animationSpeed";
const std::string PlayerPrefsUtils::fourColourDeckStorageKey = "VORLIN.fourColourDeck";
const std::string PlayerPrefsUtils::noAdsCounterStorageKey = "VORLIN.noAdsCounter";
const std::string PlayerPrefsUtils::gameTypeStorageKey = "VORLIN.gameType";
const std::string PlayerPrefsUtils::languageStorageKey = "VORLIN.language";
const std::string PlayerPrefsUtils::opponentStrengthStorageKey = "VORLIN.opponentStrength";
const std::string PlayerPrefsUtils::takeHintTurnsStorageKey = "VORLIN.takeHintTurns";
const std::string MPPrefs::gameIDKey = "VORLIN.gameID";
const std::string MPPrefs::playerIDKey = "VORLIN.playerID";
const std::string MPPrefs::devicePlayerIdKey = "VORLIN.devicePlayerId";

void PlayerPrefsUtils::SetGameType(GameType type) {
    Store().SetString(gameTypeStorageKey, std::string(ToString(type)));
}

GameType PlayerPrefsUtils::GetGameType() {
    const std::string name = Store().GetString(gameTypeStorageKey, "regular");
    // The default given to GetString covers a missing entry only; value_or covers a text that is
    // there but names no game type.
    return ParseGameType(name).value_or(GameType::regular);
}

void PlayerPrefsUtils::SetOpponentStrength(OpponentStrength strength) {
    Store().SetString(opponentStrengthStorageKey, std::string(ToString(strength)));
}

OpponentStrength PlayerPrefsUtils::GetOpponentStrength() {
    const std::string name = Store().GetString(opponentStrengthStorageKey, "normal");
    return ParseOpponentStrength(name).value_or(OpponentStrength::normal);
}

void PlayerPrefsUtils::SetLanguage(Language language) {
    Store().SetString(languageStorageKey, std::string(ToString(language)));
}

Language PlayerPrefsUtils::GetLanguage() {
    // Each thread has its own copy, so no lock is needed around it. A SetLanguage on another
    // thread shows here through the changed generation.
    thread_local CachedSetting<Language> cached;
    return cached.Get([] {
        const std::string name = Store().GetString(languageStorageKey, "serbian");
        return ParseLanguage(name).value_or(Language::serbian);
    });
}

void PlayerPrefsUtils::IncrementGamesPlayedCount() {
    IncrementCount(gamesPlayedStorageKey);
}

int PlayerPrefsUtils::GetGamesPlayedCount() {
    return ReadCount(gamesPlayedStorageKey);
}

int PlayerPrefsUtils::GetTakeHintTurns() {
    return Store().GetInt(takeHintTurnsStorageKey, 0);
}

void PlayerPrefsUtils::SetTakeHintTurns(int turns) {
    Store().SetInt(takeHintTurnsStorageKey, turns);
}

void PlayerPrefsUtils::IncrementGamesFinishedCount() {
    IncrementCount(gamesFinishedStorageKey);
}

int PlayerPrefsUtils::GetGamesFinishedCount() {
    return ReadCount(gamesFinishedStorageKey);
}

void PlayerPrefsUtils::SetSoundSettings(bool on) {
    WriteSwitch(soundSettingsStorageKey, on);
}
bool PlayerPrefsUtils::ShouldPlaySounds() {
    thread_local CachedSetting<bool> cached;
    return cached.Get([] { return ReadSwitch(soundSettingsStorageKey); });
}
void PlayerPrefsUtils::SetSortingSettings(bool on) {
    WriteSwitch(sortingSettingsStorageKey, on);
}
bool PlayerPrefsUtils::ShouldSort() {
    return ReadSwitch(sortingSettingsStorageKey);
}
void PlayerPrefsUtils::SetFourColourDeck(bool on) {
    WriteSwitch(fourColourDeckStorageKey, on);
}
bool PlayerPrefsUtils::UsesFourColourDeck() {
    thread_local CachedSetting<bool> cached;
    // The opposite rule to ReadSwitch: only an exact "1" turns it on, so a missing or damaged
    // entry keeps the two-colour deck.
    return cached.Get([] { return Store().GetString(fourColourDeckStorageKey, "0") == "1"; });
}

// Anything but "fast" reads as the normal pace.
void PlayerPrefsUtils::SetAnimationSpeed(AnimationSpeed speed) {
    Store().SetString(animationSpeedStorageKey, std::string(ToString(speed)));
}
AnimationSpeed PlayerPrefsUtils::GetAnimationSpeed() {
    return ParseAnimationSpeed(Store().GetString(animationSpeedStorageKey, "normal"))
        .value_or(AnimationSpeed::normal);
}

bool PlayerPrefsUtils::HasNoAdsReward() {
    return GetNoAdsCounter() > 0;
}
int PlayerPrefsUtils::GetNoAdsCounter() {
    // The reward sets it and games count it down: a value outside that range is not ours.
    return std::clamp(Store().GetInt(noAdsCounterStorageKey, 0), 0, kNoAdsGames);
}
void PlayerPrefsUtils::SetNoAdsReward() {
    // Sets the counter and does not add to it: a reward earned with 1 game left gives 2 games, not
    // 3.
    Store().SetInt(noAdsCounterStorageKey, kNoAdsGames);
}

void PlayerPrefsUtils::DecrementNoAdsCounter() {
    // Counts down from the clamped value: a stored 50 reads as 2 and becomes 1, while 0 stays 0.
    Store().SetInt(noAdsCounterStorageKey, std::max(GetNoAdsCounter() - 1, 0));
}

void MPPrefs::SetGameID(const std::string& id) {
    Store().SetString(gameIDKey, id);
}
std::string MPPrefs::GetGameID() {
    return Store().GetString(gameIDKey, "");
}
void MPPrefs::SetPlayerID(const std::string& id) {
    Store().SetString(playerIDKey, id);
}
std::string MPPrefs::GetPlayerID() {
    return Store().GetString(playerIDKey, "");
}

std::string MPPrefs::GetDevicePlayerId() {
    // The matchmaking callbacks ask from the database's thread: two first calls at once must
    // not make two ids.
    static std::mutex making;
    std::lock_guard lock(making);
    std::string id = Store().GetString(devicePlayerIdKey, "");
    // First use and a damaged stored id take the same path. The new id is stored while the lock is
    // still held, so a second caller waiting for the lock reads this id and makes none.
    if (!IsDevicePlayerId(id)) {
        id = NewDevicePlayerId();
        Store().SetString(devicePlayerIdKey, id);
    }
    return id;
}

}  // namespace vorlin
