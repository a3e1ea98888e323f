/*
 * Checks the three lines that explain a player's points, in both languages.
 */
#include "text/points_breakdown_text.h"

#include "language_fixture.h"

namespace vorlin::test {
namespace {

using PointsBreakdownText = LanguageTest;

TEST_F(PointsBreakdownText, NamesEachPartInBothLanguages) {
    struct Case {
        PointsBreakdown breakdown;
        Language language;
        const char* text;
    };
    // The five numbers are card points, the bonus for most cards, notches, points per notch and
    // notch points, as in 2 × 1 = 2. A bonus of 0 has no plus sign, and without notches the
    // product is left out, even when a notch is worth 10.
    const Case cases[] = {
        {{14, 3, 2, 1, 2},
         Language::english,
         "Card points: 14\nMost cards: +3\nNotches: 2 × 1 = 2"},
        {{8, 0, 0, 1, 0}, Language::english, "Card points: 8\nMost cards: 0\nNotches: 0"},
        {{5, 0, 3, 10, 30},
         Language::serbian,
         "Poeni od karata: 5\nNajviše karata: 0\nTable: 3 × 10 = 30"},
        {{17, 3, 0, 10, 0}, Language::serbian, "Poeni od karata: 17\nNajviše karata: +3\nTable: 0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetPointsBreakdownText(c.breakdown, c.language), c.text);
    }
}

}  // namespace
}  // namespace vorlin::test
