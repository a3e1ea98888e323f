/*
 * Checks the two lines that explain a score: how one deck's points split, and how the total adds
 * up over all decks. Both are built from DeckFigures rows and an explicit language, so the
 * preferences of the shared fixture play no part.
 */
#include "text/points_breakdown_text.h"

#include "language_fixture.h"

namespace vorlin::test {
namespace {

using PointsBreakdownText = LanguageTest;

TEST_F(PointsBreakdownText, ADecksSplitNamesItsCardPointsAndBonusInBothLanguages) {
    struct Case {
        DeckFigures deck;
        std::size_t ordinal;
        Language language;
        const char* text;
    };
    // The second and third figures are the ones shown, and the first is their sum: 17 = 14 + 3. A
    // bonus of zero has no plus sign.
    const Case cases[] = {
        {{17, 14, 3, 2, 2, 40}, 3, Language::english, "3. Card points: 14, Most cards: +3"},
        {{8, 8, 0, 0, 0, 8}, 1, Language::english, "1. Card points: 8, Most cards: 0"},
        {{5, 5, 0, 3, 30, 35}, 1, Language::serbian, "1. Poeni od karata: 5, Najviše karata: 0"},
        {{20, 17, 3, 0, 0, 60},
         10,
         Language::serbian,
         "10. Poeni od karata: 17, Najviše karata: +3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetDeckSplitText(c.deck, c.ordinal, c.language), c.text);
    }
}

// The sum over the rows, in words: the decks' points, then the notches' (at the variant's value).
TEST_F(PointsBreakdownText, TheTotalIsTheDecksPlusTheNotches) {
    struct Case {
        std::vector<DeckFigures> decks;
        Language language;
        const char* text;
    };
    // In the first case the decks give 12 + 10 + 15 = 37 and the notches 1 + 0 + 2 = 3, which
    // makes the last row's running total, 40. Without notch points that part is dropped.
    const Case cases[] = {
        {{{12, 9, 3, 1, 1, 13}, {10, 10, 0, 0, 0, 23}, {15, 15, 0, 2, 2, 40}},
         Language::english,
         "40 = 37 from the decks + 3 from notches"},
        {{{12, 9, 3, 0, 0, 12}, {10, 10, 0, 0, 0, 22}},
         Language::english,
         "22 = 22 from the decks"},
        {{{12, 12, 0, 1, 10, 22}, {13, 10, 3, 1, 10, 45}},
         Language::serbian,
         "45 = 25 od špilova + 20 od tabli"},
        {{}, Language::serbian, "0 = 0 od špilova"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetTotalReachedText(c.decks, c.language), c.text);
    }
}

}  // namespace
}  // namespace vorlin::test
