// A preferences file written by hand or by a faulty tool, with one entry of the wrong type: the
// player keeps the language, the online id and the statistics that the other entries hold.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/prefs/prefs_store.h"
#include "settings/own_statistics_store.h"
#include "settings/player_prefs_utils.h"
#include "settings/settings_test_support.h"

namespace vorlin {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::SizeIs;

// What the player's preferences read as, through the game's own readers.
struct Reading {
    // The initial values match the defaults that the cases below expect for their fields; playerId
    // is the exception, since a new id is made for it.
    Language language = Language::serbian;
    std::string playerId;
    GameType variant = GameType::regular;
    bool sound = true;
    int gamesPlayed = 0;
    int regularPlayed = 0;
    int regularWon = 0;
    // Empty means that no best score is stored, which keeps a lost entry apart from a score of 0.
    std::optional<int> regularBest;

    // Comparing all members lets one check cover the wrong entry and its neighbours. A new field
    // is compared without further work, but ReadAll has to fill it.
    bool operator==(const Reading&) const = default;
};

// GoogleTest finds this through the namespace of Reading, so it must stay beside the type for a
// failed comparison to print readable values.
void PrintTo(const Reading& r, std::ostream* os) {
    *os << "{" << ToString(r.language) << ", " << r.playerId << ", " << ToString(r.variant)
        << ", sound " << r.sound << ", played " << r.gamesPlayed << ", regular " << r.regularPlayed
        << "/" << r.regularWon << " best " << (r.regularBest ? std::to_string(*r.regularBest) : "-")
        << "}";
}

// Reading can also write: when the store holds no usable player id, GetDevicePlayerId makes one
// and keeps it. That is why the store is taken by non-const reference.
Reading ReadAll(engine::PrefsStore& store) {
    const PlayerPrefsUtils prefs(store);
    const OwnStatistics statistics = OwnStatisticsStore(store).Read();
    // The values follow the declaration order of Reading. The played and won counts are both int,
    // so swapping them would still compile.
    return {prefs.GetLanguage(),      MPPrefs(store).GetDevicePlayerId(), prefs.GetGameType(),
            prefs.ShouldPlaySounds(), prefs.GetGamesPlayedCount(),        statistics.regular.played,
            statistics.regular.won,   statistics.regular.bestScore};
}

// Pasted into the JSON text without escaping, so it must hold no quotes or backslashes.
const std::string kPlayerId = "pAbCdEfGhIjKlMn0";

// The file as the game writes it, with one entry replaced by wrongEntry.
std::string PrefsFileWith(const std::string& wrongKey, const std::string& wrongEntry) {
    // The values differ from the defaults, so a neighbour lost along with the wrong entry shows
    // up. For example, the sound setting "0" reads as off, while its default is on.
    std::map<std::string, std::string> entries = {
        {"VORLIN.language", R"({"text": "english"})"},
        {"VORLIN.devicePlayerId", R"({"text": ")" + kPlayerId + R"("})"},
        {"VORLIN.gameType", R"({"text": "reverse"})"},
        {"VORLIN.soundSettings", R"({"text": "0"})"},
        {"VORLIN.gamesPlayed", R"({"int": 7})"},
        {"VORLIN.ownStats.regularPlayed", R"({"int": 5})"},
        {"VORLIN.ownStats.regularWon", R"({"int": 2})"},
        {"VORLIN.ownStats.regularBestScore", R"({"int": 120})"},
    };
    // The key has to be one of those above to replace an entry; an unknown key would be added and
    // leave all the good ones in place.
    entries[wrongKey] = wrongEntry;
    std::string text = R"({"version": 1, "entries": {)";
    for (const auto& [key, entry] : entries) {
        // The text ends in an opening brace only before the first entry, because an entry ends in
        // a closing brace or a quote. So the first key gets no comma and each later one does.
        text += (text.back() == '{' ? "\"" : ", \"") + key + "\": " + entry;
    }
    return text + "}}";
}

struct WrongEntryCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    std::string key;
    std::string entry;
    // What the wrong entry reads as: its default.
    // What the entry reads as instead, given the store it was read from.
    std::function<void(Reading&, engine::PrefsStore&)> defaulted;
};

void PrintTo(const WrongEntryCase& c, std::ostream* os) {
    *os << c.name;
}

class WrongPrefsEntryTest : public ::testing::TestWithParam<WrongEntryCase> {
  protected:
    std::filesystem::path File() const { return folder.Path() / "prefs.json"; }

    testing::TempFolder folder;
};

TEST_P(WrongPrefsEntryTest, KeepsTheOtherEntries) {
    const WrongEntryCase& c = GetParam();
    testing::WriteFile(File(), PrefsFileWith(c.key, c.entry));
    // Starts before the store is opened, so that errors logged while the file is loaded are
    // counted too.
    testing::ErrorLog log;
    // Held in an optional so that the test can destroy the store and open the same file again.
    std::optional<engine::PrefsStore> store(std::in_place, File());

    // These are the values PrefsFileWith writes, in the field order of Reading; the case then
    // changes the one field its entry spoils.
    Reading expected{Language::english, kPlayerId, GameType::reverse, false, 7, 5, 2, 120};
    c.defaulted(expected, *store);
    const Reading read = ReadAll(*store);
    EXPECT_EQ(read, expected);
    // An assertion that stops the test, because the next checks index the first line.
    ASSERT_THAT(log.lines, SizeIs(1));
    EXPECT_THAT(log.lines[0], HasSubstr("\"" + c.key + "\""));
    // The log names the key but must not repeat the stored value. The cases that put this marker
    // in their entry, as a text or as an object's key, exercise the check.
    EXPECT_THAT(log.lines[0], Not(HasSubstr("s3cr3t")));

    // The next start reads the same, without the entry and without a word about it.
    store.reset();
    // Loads the file again. In the player id cases this matches only if the first store saved the
    // new id; otherwise another one would be made.
    store.emplace(File());
    EXPECT_EQ(ReadAll(*store), read);
    // The count is still 1 because the collector was not emptied: that line came from the first
    // opening.
    EXPECT_THAT(log.lines, SizeIs(1));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, WrongPrefsEntryTest,
    ::testing::Values(
        WrongEntryCase{"LanguageHoldsANumber", "VORLIN.language", R"({"text": 2})",
                       [](Reading& r, engine::PrefsStore&) { r.language = Language::serbian; }},
        // A new id is made and kept, as on a first start.
        WrongEntryCase{"PlayerIdHoldsANumber", "VORLIN.devicePlayerId", R"({"text": 12345})",
                       [](Reading& r, engine::PrefsStore& store) {
                           // The new id cannot be known beforehand, so it is asked of the store.
                           // This call comes before ReadAll, which must then get the same id
                           // instead of making a second one.
                           r.playerId = MPPrefs(store).GetDevicePlayerId();
                       }},
        WrongEntryCase{"PlayerIdHoldsAnObject", "VORLIN.devicePlayerId",
                       R"({"text": {"s3cr3t": "x"}})",
                       [](Reading& r, engine::PrefsStore& store) {
                           r.playerId = MPPrefs(store).GetDevicePlayerId();
                       }},
        WrongEntryCase{"SwitchHoldsAnObject", "VORLIN.soundSettings", R"({"text": {"on": false}})",
                       [](Reading& r, engine::PrefsStore&) { r.sound = true; }},
        WrongEntryCase{"SwitchHoldsABool", "VORLIN.soundSettings", R"({"text": false})",
                       [](Reading& r, engine::PrefsStore&) { r.sound = true; }},
        WrongEntryCase{"CountHoldsAText", "VORLIN.gamesPlayed", R"({"int": "s3cr3t"})",
                       [](Reading& r, engine::PrefsStore&) { r.gamesPlayed = 0; }},
        WrongEntryCase{"StatisticHoldsAText", "VORLIN.ownStats.regularWon", R"({"int": "2"})",
                       [](Reading& r, engine::PrefsStore&) { r.regularWon = 0; }},
        WrongEntryCase{"ScoreHoldsAFraction", "VORLIN.ownStats.regularBestScore",
                       R"({"int": 120.5})",
                       [](Reading& r, engine::PrefsStore&) { r.regularBest.reset(); }},
        WrongEntryCase{"VariantIsABareText", "VORLIN.gameType", R"("reverse")",
                       [](Reading& r, engine::PrefsStore&) { r.variant = GameType::regular; }}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace vorlin
