// The statistics screen's texts in both languages, from the figures.
#include "text/own_statistics_texts.h"

#include <gtest/gtest.h>

namespace vorlin {
namespace {

// Stands in the win rate and in the best and worst scores of a game type with no games played,
// where the counts show 0 instead.
const std::string kDash = "\xE2\x80\x93";

// The four figures are games played, games won, best score and worst score. The reverse game is
// left at its defaults, so one set of statistics covers both a filled column and an empty one.
OwnStatistics SomeGames() {
    OwnStatistics statistics;
    statistics.regular = {3, 2, 130, 80};
    statistics.longestStreak = 2;
    statistics.currentStreak = 1;
    return statistics;
}

TEST(OwnStatisticsTextsTest, FiguresAndTheirLabelsInEnglish) {
    const OwnStatisticsTexts texts = ComposeOwnStatisticsTexts(SomeGames(), Language::english);
    EXPECT_EQ(texts.title, "Your statistics");
    // The first cell is empty because the column below it holds the labels. The regular game comes
    // before the reverse game in each line.
    EXPECT_EQ(texts.header, (FigureLine{"", "REGULAR", "REVERSE"}));
    EXPECT_EQ(texts.played, (FigureLine{"Games played", "3", "0"}));
    EXPECT_EQ(texts.won, (FigureLine{"Games won", "2", "0"}));
    // Two wins in three games are 66.67 percent, which has to be rounded to 67 and not cut to 66.
    EXPECT_EQ(texts.winRate, (FigureLine{"Win rate", "67%", kDash}));
    EXPECT_EQ(texts.bestScore, (FigureLine{"Best score", "130", kDash}));
    EXPECT_EQ(texts.worstScore, (FigureLine{"Worst score", "80", kDash}));
    EXPECT_EQ(texts.longestStreak, "Longest winning streak: 2");
    EXPECT_EQ(texts.currentStreak, "Current winning streak: 1");
    // Only the part of the note that explains the reverse game is pinned, so the rest of its
    // wording can change freely.
    EXPECT_NE(texts.note.find("the lowest in the reverse game"), std::string::npos) << texts.note;
}

// The same statistics as in the English test, so the numbers, the percent sign and the dashes must
// come out alike and only the labels differ.
TEST(OwnStatisticsTextsTest, FiguresAndTheirLabelsInSerbian) {
    const OwnStatisticsTexts texts = ComposeOwnStatisticsTexts(SomeGames(), Language::serbian);
    EXPECT_EQ(texts.title, "Tvoja statistika");
    EXPECT_EQ(texts.header, (FigureLine{"", "OBIČAN", "KONTRA"}));
    EXPECT_EQ(texts.played, (FigureLine{"Odigrane igre", "3", "0"}));
    EXPECT_EQ(texts.won, (FigureLine{"Dobijene igre", "2", "0"}));
    EXPECT_EQ(texts.winRate, (FigureLine{"Procenat pobeda", "67%", kDash}));
    EXPECT_EQ(texts.bestScore, (FigureLine{"Najbolji rezultat", "130", kDash}));
    EXPECT_EQ(texts.worstScore, (FigureLine{"Najlošiji rezultat", "80", kDash}));
    EXPECT_EQ(texts.longestStreak, "Najduži niz pobeda: 2");
    EXPECT_EQ(texts.currentStreak, "Trenutni niz pobeda: 1");
    EXPECT_NE(texts.note.find("najmanji u kontra igri"), std::string::npos) << texts.note;
}

}  // namespace
}  // namespace vorlin
