/*
 * Checks the two texts built from a take that isn't allowed: the alert shown to the player and the
 * short line kept as a record. The alert sorts the selected cards by value and words them in the
 * language in use, while the record keeps them in the order given. The Serbian test calls no Use,
 * so it relies on the language the fixture starts with.
 */
#include "game/invalid_move.h"

#include <gtest/gtest.h>

#include "support/cards.h"
#include "text/language_fixture.h"
#include "text/translations.h"

namespace vorlin {
namespace {

using test::C;
using test::Cs;

class InvalidMoveTest : public test::LanguageTest {};

TEST_F(InvalidMoveTest, EnglishAlertNamesTheSortedValues) {
    Use(Language::english);
    // Looked up once, so the rows below hold only the sentence that varies.
    const std::string suffix =
        "\n\n" + Translations::GetEnglishTranslation(TranslationKey::invalidMoveSuffix);
    // The selections are given out of order on purpose: Q, A, 7, J must come out as "ace, 7, jack
    // and queen", with the ace lowest.
    const struct {
        const char* played;
        Cards selected;
        const char* message;
    } cases[] = {
        {"9-S", Cs({"4-H", "3-C"}), "It's not allowed to take 3 and 4 with 9."},
        {"9-S", Cs({"5-D", "3-C", "4-H"}), "It's not allowed to take 3, 4 and 5 with 9."},
        {"10-D", Cs({"4-H"}), "It's not allowed to take 4 with 10."},
        {"K-S", Cs({"Q-H", "A-C", "7-D", "J-S"}),
         "It's not allowed to take ace, 7, jack and queen with king."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetErrorMessageForInvalidMove(InUse(), C(c.played), c.selected),
                  c.message + suffix);
    }
}

TEST_F(InvalidMoveTest, SerbianAlertInflectsTheCards) {
    EXPECT_EQ(GetErrorMessageForInvalidMove(InUse(), C("9-S"), Cs({"5-D", "A-C", "4-H"})),
              "Nije moguće nositi keca, četvorku i peticu devetkom.\n\nNe zaboravi: Za računanje "
              "zbira, karte imaju vrednost broja na njima, osim: J=12, Q=13, K=14, i A=1 ili A=11 "
              "u zavisnosti od tvog izbora.\n\nSistem je obavešten o ovom potezu. Ukoliko je u "
              "pitanju greška potrudićemo se da je rešimo što pre!");
}

// Suits are dropped and nothing is sorted: 10, J, 2 stays "10 J 2", although the alert would put
// the 2 first.
TEST_F(InvalidMoveTest, RecordTextKeepsTableOrder) {
    EXPECT_EQ(GetInvalidMoveRecordText(C("Q-H"), Cs({"5-S", "4-D", "3-C"})), "5 4 3 => Q");
    EXPECT_EQ(GetInvalidMoveRecordText(C("K-S"), Cs({"3-H", "5-H", "7-C"})), "3 5 7 => K");
    EXPECT_EQ(GetInvalidMoveRecordText(C("A-S"), Cs({"10-H", "J-C", "2-D"})), "10 J 2 => A");
}

}  // namespace
}  // namespace vorlin
