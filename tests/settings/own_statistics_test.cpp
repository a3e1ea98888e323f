// The user's own statistics: what a decided game adds, how they are stored and what a damaged
// stored figure reads as.
#include "settings/own_statistics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include <climits>
#include <string>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "settings/own_statistics_entries.h"
#include "settings/own_statistics_store.h"
#include "settings/player_prefs_utils.h"
#include "settings/settings_test_support.h"

namespace vorlin {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

constexpr GameType R = GameType::regular;
constexpr GameType V = GameType::reverse;

// Plays the games in order, oldest first, feeding each result into the next call. The order
// matters because a streak depends on which game came last.
OwnStatistics After(const std::vector<DecidedGame>& games, OwnStatistics start = {}) {
    for (const DecidedGame& game : games) start = WithDecidedGame(start, game);
    return start;
}

// A VariantRecord is written here as games played, games won, best score and worst score; an empty
// one has zero counts and no scores. The two streak figures belong to both variants together.
struct SeriesCase {
    const char* what;
    std::vector<DecidedGame> games;
    VariantRecord regular;
    VariantRecord reverse;
    int longest, current;
};

// In the lower-is-better case the scores 60 won, 104 lost, 45 won and 101 lost give 4 played, 2
// won, best 45 and worst 104, so lost games count for the scores as well. The losses in between
// hold the longest streak at 1, and the last one leaves the current streak at 0. In the rebuilt
// case the streak runs 1, 2, 0, 1, 2, 3, so the longest moves from 2 to 3. Scores of 5000 and -3
// are taken as 999 and 0.
TEST(OwnStatisticsTest, DecidedGamesMakeTheFiguresOfTheirVariant) {
    const SeriesCase cases[] = {
        {"no game yet", {}, {}, {}, 0, 0},
        {"a first game won: best and worst are its score",
         {{R, true, 105}},
         {1, 1, 105, 105},
         {},
         1,
         1},
        {"a first game lost", {{V, false, 120}}, {}, {1, 0, 120, 120}, 0, 0},
        {"regular: the higher score is the better",
         {{R, true, 130}, {R, false, 80}, {R, true, 110}},
         {3, 2, 130, 80},
         {},
         1,
         1},
        {"reverse: the lower score is the better",
         {{V, true, 60}, {V, false, 104}, {V, true, 45}, {V, false, 101}},
         {},
         {4, 2, 45, 104},
         1,
         0},
        {"a streak runs across the variants",
         {{R, true, 101}, {V, true, 50}, {R, true, 102}},
         {2, 2, 102, 101},
         {1, 1, 50, 50},
         3,
         3},
        {"a loss breaks the streak; the longest stays",
         {{R, true, 101}, {R, true, 101}, {V, false, 110}, {R, true, 101}},
         {3, 3, 101, 101},
         {1, 0, 110, 110},
         2,
         1},
        {"a streak rebuilt beyond the old one",
         {{R, true, 101},
          {R, true, 101},
          {R, false, 90},
          {V, true, 40},
          {V, true, 41},
          {R, true, 120}},
         {4, 3, 120, 90},
         {2, 2, 40, 41},
         3,
         3},
        {"scores out of range are clamped",
         {{R, true, 5000}, {V, false, -3}},
         {1, 1, 999, 999},
         {1, 0, 0, 0},
         1,
         0},
    };
    for (const SeriesCase& c : cases) {
        const OwnStatistics statistics = After(c.games);
        EXPECT_EQ(statistics.regular, c.regular) << c.what;
        EXPECT_EQ(statistics.reverse, c.reverse) << c.what;
        EXPECT_EQ(statistics.longestStreak, c.longest) << c.what;
        EXPECT_EQ(statistics.currentStreak, c.current) << c.what;
    }
}

TEST(OwnStatisticsTest, CountsStopAtTheLargestInt) {
    OwnStatistics full;
    // The new score of 110 lies between the best of 120 and the worst of 101, so only the counts
    // are put to the test. Adding 1 to INT_MAX would be signed overflow, which is undefined
    // behaviour in C++.
    full.regular = {INT_MAX, INT_MAX, 120, 101};
    full.longestStreak = INT_MAX;
    full.currentStreak = INT_MAX;
    const OwnStatistics after = WithDecidedGame(full, {R, true, 110});
    EXPECT_EQ(after.regular.played, INT_MAX);
    EXPECT_EQ(after.regular.won, INT_MAX);
    EXPECT_EQ(after.currentStreak, INT_MAX);
    EXPECT_EQ(after.longestStreak, INT_MAX);
}

TEST(OwnStatisticsTest, WinRateIsInWholePercentRoundedHalfUp) {
    struct Case {
        int played, won;
        std::optional<int> percent;
    };
    // 2 of 3 is 66.67 and gives 67; 1 of 8 is 12.5 and gives 13; 1 of 200 is exactly 0.5 and gives
    // 1, while 1 of 400 is 0.25 and gives 0. More wins than games is held at 100, and without a
    // positive number of games there is no rate at all. The INT_MAX rows fail if the wins are
    // multiplied by 100 in a 32-bit int.
    const Case cases[] = {{0, 0, std::nullopt},
                          {1, 0, 0},
                          {1, 1, 100},
                          {3, 2, 67},
                          {3, 1, 33},
                          {8, 1, 13},
                          {200, 1, 1},
                          {400, 1, 0},
                          {5, 9, 100},
                          {-2, 0, std::nullopt},
                          {INT_MAX, INT_MAX, 100},
                          {INT_MAX, INT_MAX / 2, 50}};
    for (const Case& c : cases) {
        EXPECT_EQ(WinRatePercent({c.played, c.won, {}, {}}), c.percent)
            << c.won << " of " << c.played;
    }
}

TEST(OwnStatisticsEntriesTest, EntriesReadBackAsWritten) {
    // Win, loss, win, win: the longest streak is 2, made of one reverse and one regular game.
    const OwnStatistics statistics =
        After({{R, true, 130}, {V, false, 104}, {V, true, 45}, {R, true, 101}});
    const engine::PrefsEntries entries = OwnStatisticsEntries::ToEntries(statistics);
    EXPECT_EQ(entries.at("VORLIN.ownStats.regularPlayed"), engine::PrefsValue(2));
    EXPECT_EQ(entries.at("VORLIN.ownStats.reverseBestScore"), engine::PrefsValue(45));
    EXPECT_EQ(entries.at("VORLIN.ownStats.longestStreak"), engine::PrefsValue(2));
    const OwnStatisticsEntries::Read read = OwnStatisticsEntries::FromEntries(entries);
    EXPECT_EQ(read.statistics, statistics);
    EXPECT_THAT(read.problems, IsEmpty());
    // Before a variant's first game it has no scores to store.
    EXPECT_EQ(OwnStatisticsEntries::ToEntries({}).count("VORLIN.ownStats.regularBestScore"), 0u);
    // Each key that is written must also be listed by Keys(). The reset test below walks that
    // list, so a key missing from it would stay in the store unnoticed.
    for (const auto& entry : entries) {
        EXPECT_THAT(OwnStatisticsEntries::Keys(), ::testing::Contains(entry.first));
    }
}

// One stored state and what reading it must give. A problem is expected for each figure that was
// changed or set aside, and a figure that is simply absent is no problem.
struct DamageCase {
    const char* what;
    engine::PrefsEntries stored;
    OwnStatistics expected;
    std::vector<std::string> problemKeys;  // the keys named in the problems, in order
};

// Adds the two regular counts to the entries a case is about. Most of the cases need plausible
// counts, so that the figure under test is the only one reported.
engine::PrefsEntries Regular(int played, int won, engine::PrefsEntries more = {}) {
    more.emplace("VORLIN.ownStats.regularPlayed", played);
    more.emplace("VORLIN.ownStats.regularWon", won);
    return more;
}

OwnStatistics Expect(VariantRecord regular, VariantRecord reverse = {}, int longest = 0,
                     int current = 0) {
    return {regular, reverse, longest, current};
}

TEST(OwnStatisticsEntriesTest, DamagedFiguresAreMendedAndNamed) {
    const std::string p = "VORLIN.ownStats.";
    // Limits build on each other. With 2 regular and 1 reverse win, a longest streak of 9 is cut
    // to 3, and the current streak of 1 then fits. With a longest streak of 2, a current one of 4
    // is cut to 2. Best and worst scores in the wrong order are swapped and reported once, under
    // the best score's key. An impossible score is dropped and not clamped, unlike the score of a
    // game being recorded: 12000 leaves no best score, while the worst of 90 stays.
    const DamageCase cases[] = {
        {"nothing stored", {}, {}, {}},
        {"a count below 0 reads as 0",
         Regular(-4, 0),
         Expect({0, 0, {}, {}}),
         {p + "regularPlayed"}},
        {"a text in place of a number is set aside",
         Regular(3, 1, {{p + "reversePlayed", std::string("seven")}}),
         Expect({3, 1, {}, {}}),
         {p + "reversePlayed"}},
        {"more wins than games read as the games",
         Regular(3, 5),
         Expect({3, 3, {}, {}}),
         {p + "regularWon"}},
        {"a score out of range is set aside",
         Regular(2, 1, {{p + "regularBestScore", 12000}, {p + "regularWorstScore", 90}}),
         Expect({2, 1, {}, 90}),
         {p + "regularBestScore"}},
        {"a negative score is set aside",
         Regular(2, 1, {{p + "regularWorstScore", -1}}),
         Expect({2, 1, {}, {}}),
         {p + "regularWorstScore"}},
        {"regular best below worst: swapped",
         Regular(2, 1, {{p + "regularBestScore", 80}, {p + "regularWorstScore", 120}}),
         Expect({2, 1, 120, 80}),
         {p + "regularBestScore"}},
        {"reverse best above worst: swapped",
         {{p + "reversePlayed", 2}, {p + "reverseBestScore", 104}, {p + "reverseWorstScore", 50}},
         Expect({}, {2, 0, 50, 104}),
         {p + "reverseBestScore"}},
        {"a streak longer than the wins of both variants",
         Regular(5, 2,
                 {{p + "reversePlayed", 2},
                  {p + "reverseWon", 1},
                  {p + "longestStreak", 9},
                  {p + "currentStreak", 1}}),
         Expect({5, 2, {}, {}}, {2, 1, {}, {}}, 3, 1),
         {p + "longestStreak"}},
        {"a current streak longer than the longest",
         Regular(5, 4, {{p + "longestStreak", 2}, {p + "currentStreak", 4}}),
         Expect({5, 4, {}, {}}, {}, 2, 2),
         {p + "currentStreak"}},
        {"other keys are none of its business",
         Regular(1, 1, {{"VORLIN.gamesPlayed", -5}}),
         Expect({1, 1, {}, {}}),
         {}},
    };
    for (const DamageCase& c : cases) {
        const OwnStatisticsEntries::Read read = OwnStatisticsEntries::FromEntries(c.stored);
        EXPECT_EQ(read.statistics, c.expected) << c.what;
        // Has to stop the test on a mismatch, because the loop below indexes the problems by the
        // number of expected keys.
        ASSERT_THAT(read.problems, SizeIs(c.problemKeys.size())) << c.what;
        for (std::size_t i = 0; i < c.problemKeys.size(); ++i) {
            // The quotes make the key match as a whole, not as the beginning of a longer one.
            EXPECT_THAT(read.problems[i], HasSubstr("\"" + c.problemKeys[i] + "\"")) << c.what;
        }
    }
}

class OwnStatisticsStoreTest : public ::testing::Test {
  protected:
    // The preferences file opened as one start of the app opens it.
    struct Opened {
        explicit Opened(const std::filesystem::path& file) : store(file) {}
        // Must stay the first member: members are constructed in the order of their declaration,
        // and the two below are built on this store.
        engine::PrefsStore store;
        PlayerPrefsUtils prefs{store};
        OwnStatisticsStore statistics{store};
    };

    void SetUp() override { Reopen(); }
    // The old store is destroyed before the next one opens the same file, so that the tests read
    // what was kept on disk and not what the old object still held.
    void Reopen() {
        app.reset();
        app.emplace(File());
    }
    std::filesystem::path File() const { return folder.Path() / "prefs.json"; }

    // Declared before the app so that it is destroyed after it, and the folder outlives the store
    // that works in it.
    testing::TempFolder folder;
    std::optional<Opened> app;
};

TEST_F(OwnStatisticsStoreTest, GamesRecordedSurviveAReopenAndAResetClearsOnlyThem) {
    // A neighbour in the same file that does not belong to the statistics; the reset must leave it
    // alone.
    app->prefs.IncrementGamesPlayedCount();
    app->statistics.RecordDecidedGame({R, true, 105});
    app->statistics.RecordDecidedGame({V, false, 110});
    Reopen();
    EXPECT_EQ(app->statistics.Read(), After({{R, true, 105}, {V, false, 110}}));
    app->statistics.Reset();
    Reopen();
    EXPECT_EQ(app->statistics.Read(), OwnStatistics{});
    // A reset removes the entries. Stored zeros would read back as the same empty statistics, so
    // the comparison above cannot tell the difference.
    for (const std::string& key : OwnStatisticsEntries::Keys()) {
        EXPECT_FALSE(app->store.HasKey(key)) << key;
    }
    EXPECT_EQ(app->prefs.GetGamesPlayedCount(), 1) << "the other preferences stay";
}

// A damaged figure is logged when read and replaced by the next game's figures.
TEST_F(OwnStatisticsStoreTest, ADamagedFigureIsLoggedAndGoesWithTheNextGame) {
    // Written straight to the store, since recording games cannot produce a text in place of a
    // score.
    app->store.SetInt("VORLIN.ownStats.regularPlayed", 2);
    app->store.SetInt("VORLIN.ownStats.regularWon", 1);
    app->store.SetInt("VORLIN.ownStats.regularBestScore", 120);
    app->store.SetString("VORLIN.ownStats.regularWorstScore", "low");
    {
        testing::ErrorLog errors;
        EXPECT_EQ(app->statistics.Read().regular, (VariantRecord{2, 1, 120, std::nullopt}));
        ASSERT_THAT(errors.lines, SizeIs(1));
        EXPECT_THAT(errors.lines[0], HasSubstr("own statistics: \"VORLIN.ownStats."
                                               "regularWorstScore\" holds a text"));
    }
    // A game of the other variant, so the regular record gets no new score to fill the gap. Its
    // worst score stays absent, and the streaks, which were not stored, start from 0 and become 1.
    // The quiet read after the reopen shows that the text entry is gone from the file.
    app->statistics.RecordDecidedGame({V, true, 70});
    Reopen();
    testing::ErrorLog errors;
    EXPECT_EQ(app->statistics.Read(),
              (OwnStatistics{{2, 1, 120, std::nullopt}, {1, 1, 70, 70}, 1, 1}));
    EXPECT_THAT(errors.lines, IsEmpty()) << "the damaged score was not written back";
}

}  // namespace
}  // namespace vorlin
