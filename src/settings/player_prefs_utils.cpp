/*
 * Turns the user's choices, counters and online ids into typed values over the preferences store
 * and back. Setters write straight to the store; getters supply a default for a missing key and
 * bring most malformed values back into range. The language, sound and deck colour getters go
 * through a cache tied to the store's generation, so they need no notice from the setters. The
 * device's player id is the one value a getter creates and stores.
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
// Switches are stored as "1" and "0" and read as on unless the text is exactly "0".
bool ReadSwitch(const engine::PrefsStore& store, const std::string& key) {
    return store.GetString(key, "1") != "0";
}
void WriteSwitch(engine::PrefsStore& store, const std::string& key, bool on) {
    store.SetString(key, on ? "1" : "0");
}

constexpr std::string_view kIdCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kIdRandomLength = 15;

// The whole form is checked: 16 characters, a "p" in front, and letters or digits from index 1 on.
// One character too few or a single "-" is enough to fail.
bool IsDevicePlayerId(const std::string& id) {
    return id.size() == 1 + kIdRandomLength && id.front() == 'p' &&
           id.find_first_not_of(kIdCharacters, 1) == std::string::npos;
}

// A count read back from the file: never below zero, whatever the file says.
int ReadCount(const engine::PrefsStore& store, const std::string& key) {
    return std::max(store.GetInt(key, 0), 0);
}

// One more, stopping at the largest count the file holds.
void IncrementCount(engine::PrefsStore& store, const std::string& key) {
    const int count = ReadCount(store, key);
    // At the largest int nothing is written, since adding one would overflow. A stored -5 has been
    // read as 0 by now, so the next value is 1.
    if (count < std::numeric_limits<int>::max()) store.SetInt(key, count + 1);
}

std::string NewDevicePlayerId() {
    std::random_device entropy;
    // Both bounds are included, so the upper one is the last index, 61 for the 62 characters.
    std::uniform_int_distribution<std::size_t> pick(0, kIdCharacters.size() - 1);
    std::string id = "p";
    for (std::size_t i = 0; i < kIdRandomLength; ++i) id += kIdCharacters[pick(entropy)];
    return id;
}
}  // namespace

// These strings are the names the values are stored under. Changing one makes values kept under
// the old name unreachable, and the getters fall back to their defaults.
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
    store_.SetString(gameTypeStorageKey, std::string(ToString(type)));
}

GameType PlayerPrefsUtils::GetGameType() const {
    const std::string name = store_.GetString(gameTypeStorageKey, "regular");
    // Two fallbacks meet here: the default text above serves a missing key, and value_or serves
    // stored text that does not parse. Both must name the same type, or a damaged value would read
    // differently from a missing one.
    return ParseGameType(name).value_or(GameType::regular);
}

void PlayerPrefsUtils::SetOpponentStrength(OpponentStrength strength) {
    store_.SetString(opponentStrengthStorageKey, std::string(ToString(strength)));
}

OpponentStrength PlayerPrefsUtils::GetOpponentStrength() const {
    const std::string name = store_.GetString(opponentStrengthStorageKey, "normal");
    return ParseOpponentStrength(name).value_or(OpponentStrength::normal);
}

void PlayerPrefsUtils::SetLanguage(Language language) {
    store_.SetString(languageStorageKey, std::string(ToString(language)));
}

Language PlayerPrefsUtils::GetLanguage() const {
    // The generation is taken before the value is read. If the store changes in between, the newer
    // value is filed under the older number, and the next call simply reads again; the other order
    // could keep an old value under a new number. The lambda runs with the cache's mutex held, so
    // it must not call GetLanguage itself.
    return language_.Get(store_.Generation(), [this] {
        const std::string name = store_.GetString(languageStorageKey, "serbian");
        return ParseLanguage(name).value_or(Language::serbian);
    });
}

void PlayerPrefsUtils::IncrementGamesPlayedCount() {
    IncrementCount(store_, gamesPlayedStorageKey);
}

int PlayerPrefsUtils::GetGamesPlayedCount() const {
    return ReadCount(store_, gamesPlayedStorageKey);
}

int PlayerPrefsUtils::GetTakeHintTurns() const {
    return store_.GetInt(takeHintTurnsStorageKey, 0);
}

void PlayerPrefsUtils::SetTakeHintTurns(int turns) {
    store_.SetInt(takeHintTurnsStorageKey, turns);
}

void PlayerPrefsUtils::IncrementGamesFinishedCount() {
    IncrementCount(store_, gamesFinishedStorageKey);
}

int PlayerPrefsUtils::GetGamesFinishedCount() const {
    return ReadCount(store_, gamesFinishedStorageKey);
}

void PlayerPrefsUtils::SetSoundSettings(bool on) {
    WriteSwitch(store_, soundSettingsStorageKey, on);
}
bool PlayerPrefsUtils::ShouldPlaySounds() const {
    return sound_.Get(store_.Generation(),
                      [this] { return ReadSwitch(store_, soundSettingsStorageKey); });
}
void PlayerPrefsUtils::SetSortingSettings(bool on) {
    WriteSwitch(store_, sortingSettingsStorageKey, on);
}
bool PlayerPrefsUtils::ShouldSort() const {
    return ReadSwitch(store_, sortingSettingsStorageKey);
}
void PlayerPrefsUtils::SetFourColourDeck(bool on) {
    WriteSwitch(store_, fourColourDeckStorageKey, on);
}
bool PlayerPrefsUtils::UsesFourColourDeck() const {
    return fourColours_.Get(store_.Generation(), [this] {
        // The opposite rule to ReadSwitch: exactly "1" means on and all other text means off,
        // because this setting is off by default. A stored "yes" would be off here but on for the
        // sounds.
        return store_.GetString(fourColourDeckStorageKey, "0") == "1";
    });
}

// Anything but "fast" reads as the normal pace.
void PlayerPrefsUtils::SetAnimationSpeed(AnimationSpeed speed) {
    store_.SetString(animationSpeedStorageKey, std::string(ToString(speed)));
}
AnimationSpeed PlayerPrefsUtils::GetAnimationSpeed() const {
    return ParseAnimationSpeed(store_.GetString(animationSpeedStorageKey, "normal"))
        .value_or(AnimationSpeed::normal);
}

bool PlayerPrefsUtils::HasNoAdsReward() const {
    return GetNoAdsCounter() > 0;
}
int PlayerPrefsUtils::GetNoAdsCounter() const {
    // The reward sets it and games count it down: a value outside that range is not ours.
    return std::clamp(store_.GetInt(noAdsCounterStorageKey, 0), 0, kNoAdsGames);
}
// Sets the counter instead of adding to it: a reward earned with one game left gives kNoAdsGames,
// not one more than that.
void PlayerPrefsUtils::SetNoAdsReward() {
    store_.SetInt(noAdsCounterStorageKey, kNoAdsGames);
}

void PlayerPrefsUtils::DecrementNoAdsCounter() {
    // Counting from the clamped value also repairs the stored one: a 50 in the file reads as 2 and
    // is written back as 1. At 0 it stays 0.
    store_.SetInt(noAdsCounterStorageKey, std::max(GetNoAdsCounter() - 1, 0));
}

void MPPrefs::SetGameID(const std::string& id) {
    store_.SetString(gameIDKey, id);
}
std::string MPPrefs::GetGameID() const {
    return store_.GetString(gameIDKey, "");
}
void MPPrefs::SetPlayerID(const std::string& id) {
    store_.SetString(playerIDKey, id);
}
std::string MPPrefs::GetPlayerID() const {
    return store_.GetString(playerIDKey, "");
}

std::string MPPrefs::GetDevicePlayerId() {
    // Held from the read to the write. If it were released in between, a second caller could still
    // find no id and overwrite the one the first caller had already returned.
    std::lock_guard lock(making_);
    std::string id = store_.GetString(devicePlayerIdKey, "");
    // First use and a malformed stored id share this branch, as neither passes the form check. A
    // valid id is returned without a write, so it stays the same from run to run.
    if (!IsDevicePlayerId(id)) {
        id = NewDevicePlayerId();
        store_.SetString(devicePlayerIdKey, id);
    }
    return id;
}

}  // namespace vorlin
