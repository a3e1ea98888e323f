/*
 * Checks the words for a card's value, in three grammatical forms, and for its suit. The language
 * is an argument of every call, mostly the fixture's InUse(), which reads it from the preferences.
 * The store starts empty and an absent language reads as Serbian, so the tests expect Serbian
 * words until Use() switches to English.
 */
#include "text/card_wording.h"

#include <gtest/gtest.h>

#include "text/language_fixture.h"

namespace vorlin {
namespace {

class CardWordingTest : public test::LanguageTest {};

TEST_F(CardWordingTest, SerbianInflectsTheValue) {
    // In Serbian a number card is a digit in the nominative but a noun in the other two forms: ten
    // is "10", then "desetku" and "desetkom".
    const struct {
        CardValue value;
        const char* nominative;
        const char* accusative;
        const char* instrumental;
    } cases[] = {
        {CardValue::ace, "kec", "keca", "kecom"},
        {CardValue::two, "2", "dvojku", "dvojkom"},
        {CardValue::four, "4", "četvorku", "četvorkom"},
        {CardValue::ten, "10", "desetku", "desetkom"},
        {CardValue::jack, "žandar", "žandara", "žandarom"},
        {CardValue::queen, "kraljica", "kraljicu", "kraljicom"},
        {CardValue::king, "kralj", "kralja", "kraljem"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetNominative(InUse(), c.value), c.nominative);
        EXPECT_EQ(GetAccusative(InUse(), c.value), c.accusative);
        EXPECT_EQ(GetInstrumental(InUse(), c.value), c.instrumental);
    }
}

TEST_F(CardWordingTest, EnglishHasOneFormAndWithBeforeIt) {
    Use(Language::english);
    EXPECT_EQ(GetNominative(InUse(), CardValue::two), "2");
    EXPECT_EQ(GetAccusative(InUse(), CardValue::two), "2");
    EXPECT_EQ(GetInstrumental(InUse(), CardValue::ten), "with 10");
    EXPECT_EQ(GetNominative(InUse(), CardValue::ace), "ace");
    EXPECT_EQ(GetAccusative(InUse(), CardValue::queen), "queen");
    EXPECT_EQ(GetInstrumental(InUse(), CardValue::jack), "with jack");
}

TEST_F(CardWordingTest, SuitWordsAreTheTranslatedSuitNames) {
    EXPECT_EQ(GetSuitTranslation(InUse(), CardSuit::diamonds), "karo");
    EXPECT_EQ(GetSuitTranslation(InUse(), CardSuit::spades), "pik");
    Use(Language::english);
    EXPECT_EQ(GetSuitTranslation(InUse(), CardSuit::hearts), "of hearts");
    EXPECT_EQ(GetSuitTranslation(InUse(), CardSuit::clubs), "of clubs");
}

TEST_F(CardWordingTest, UnknownValuesAndAbsentSuitsHaveNoWord) {
    // The casts make values that name no card, on both sides of the value range; the answer is an
    // empty string, not an error.
    for (Language language : {Language::serbian, Language::english}) {
        Use(language);
        EXPECT_EQ(GetSuitTranslation(InUse(), std::nullopt), "");
        EXPECT_EQ(GetSuitTranslation(InUse(), static_cast<CardSuit>(4)), "");
        EXPECT_EQ(GetNominative(InUse(), static_cast<CardValue>(13)), "");
        EXPECT_EQ(GetAccusative(InUse(), static_cast<CardValue>(-1)), "");
        EXPECT_EQ(GetInstrumental(InUse(), static_cast<CardValue>(13)), "");
    }
}

TEST_F(CardWordingTest, TheLanguageIsReadAtEveryCall) {
    EXPECT_EQ(GetAccusative(InUse(), CardValue::seven), "sedmicu");
    Use(Language::english);
    EXPECT_EQ(GetAccusative(InUse(), CardValue::seven), "7");
    // The preference is English by now, so this Serbian word shows that the argument decides.
    EXPECT_EQ(GetAccusative(Language::serbian, CardValue::seven), "sedmicu");
}

}  // namespace
}  // namespace vorlin
