/*
 * Checks the table of translations: that every key has a name and a text in both languages, that
 * chosen texts are exact, and that numbers outside the enumeration give empty strings. Keys are
 * walked by number, from 0 up to Translations::numberOfKeys, so a newly added key is covered
 * without touching the loops. The later tests go through the fixture's Texts, which looks up the
 * language in the preferences at each call, and show when Serbian is the fallback and when an
 * explicit language wins.
 */
#include "text/translations.h"

#include <gtest/gtest.h>

#include "text/language_fixture.h"

namespace vorlin {
namespace {

using Key = TranslationKey;

class TranslationsTest : public test::LanguageTest {};

// Makes a key from any number without a range check, which the test of keys outside the
// enumeration relies on.
Key KeyAt(std::int32_t index) {
    return static_cast<Key>(index);
}

TEST_F(TranslationsTest, EveryKeyHasANameThatParsesBackToIt) {
    // Going from number to name and back also catches two keys that share a name, since the parser
    // could return only one of them.
    for (std::int32_t index = 0; index < Translations::numberOfKeys; ++index) {
        const std::string_view name = ToString(KeyAt(index));
        // A missing name ends the test at once, as there would be nothing to parse back.
        ASSERT_FALSE(name.empty()) << index;
        EXPECT_EQ(ParseTranslationKey(name), KeyAt(index)) << name;
    }
    EXPECT_EQ(ToString(Key::title), "title");
    EXPECT_EQ(ToString(Key::gameTypeReverseMessage), "gameTypeReverseMessage");
    // Pins the number of a key far down the enumeration: adding or removing a key before it shifts
    // the number and fails here.
    EXPECT_EQ(static_cast<std::int32_t>(Key::gameTypeReverseMessage), 85);
}

TEST_F(TranslationsTest, TheKeyAndIsNamedWithoutItsUnderscore) {
    EXPECT_EQ(ToString(Key::and_), "and");
    EXPECT_EQ(ParseTranslationKey("and"), Key::and_);
    // Parsing takes the exact name only: the spelling used in the code, a capital first letter and
    // the empty string all give nullopt.
    EXPECT_EQ(ParseTranslationKey("and_"), std::nullopt);
    EXPECT_EQ(ParseTranslationKey("Title"), std::nullopt);
    EXPECT_EQ(ParseTranslationKey(""), std::nullopt);
}

TEST_F(TranslationsTest, EveryKeyHasATextInBothLanguages) {
    for (std::int32_t index = 0; index < Translations::numberOfKeys; ++index) {
        EXPECT_FALSE(Translations::GetEnglishTranslation(KeyAt(index)).empty()) << index;
        EXPECT_FALSE(Translations::GetSerbianTranslation(KeyAt(index)).empty()) << index;
    }
}

TEST_F(TranslationsTest, AKeyOutsideTheEnumerationHasNoText) {
    // One below the first key, the first number past the last key, and one far beyond it.
    for (std::int32_t index : {-1, Translations::numberOfKeys, 1000}) {
        EXPECT_EQ(Translations::GetEnglishTranslation(KeyAt(index)), "") << index;
        EXPECT_EQ(Translations::GetSerbianTranslation(KeyAt(index)), "") << index;
        EXPECT_EQ(texts.Get(KeyAt(index)), "") << index;
        EXPECT_EQ(ToString(KeyAt(index)), "") << index;
    }
}

// One key with its expected text in each language; the comparison is exact, down to blanks and
// line breaks at the ends.
struct TextCase {
    Key key;
    const char* english;
    const char* serbian;
};

// Fragments with their blanks, line breaks, quotes, texts that differ between keys that look
// alike, and the first and last keys (an entry out of order shifts every text after it).
const TextCase kTexts[] = {
    {Key::title, "VORLIN", "VORLIN"},
    {Key::regular, "REGULAR", "OBIČAN"},
    {Key::regularGame, "REGULAR", "VORLIN"},
    {Key::reverse, "REVERSE", "KONTRA"},
    {Key::reverseGame, "REVERSE", "KONTRA"},
    {Key::clubs, "of clubs", "tref"},
    {Key::onMove, "'s turn", " na potezu"},
    {Key::opponentTook, "The opponent took ", "Protivnik je odneo "},
    {Key::opponentPlayed, "The opponent played ", "Protivnik je odigrao "},
    {Key::opponentNotchPointMessage, "Notch! ", "Tabla! "},
    {Key::opponentLastMovePrefix, "\n\nLast move:\n", "\n\nPoslednji potez:\n"},
    {Key::cantSeeOpponentCards, "It's not allowed to see all taken cards.",
     "Nije dozvoljeno videti\nsve odnete karte."},
    {Key::noOpponentCardsTaken, "The opponent didn't take any cards so far.",
     "Protvnik nije odneo nijednu kartu u trenutnoj partiji."},
    {Key::homePageMessage, "Do you want to quit the current game and go back to home page?",
     "Da li sigurno želiš da prekineš trenutnu partiju i vratiš se na početnu stranu?"},
    {Key::and_, "and", "i"},
    {Key::invalidMoveSuffix,
     "Remember: For calculating sum, cards have their face value, except: J=12, Q=13, K=14, and "
     "A=1 or A=11 depending on your choice.\n\nWe are notified about this move. If it's a bug, we "
     "will try to fix it ASAP!",
     "Ne zaboravi: Za računanje zbira, karte imaju vrednost broja na njima, osim: J=12, Q=13, "
     "K=14, i A=1 ili A=11 u zavisnosti od tvog izbora.\n\nSistem je obavešten o ovom potezu. "
     "Ukoliko je u pitanju greška potrudićemo se da je rešimo što pre!"},
    {Key::remainingCardsGoToYou, "Remaining cards go to YOU", "Preostale karte odnosiš TI"},
    {Key::threePointsGoTo, "+3 points for", "3 na karte dobija"},
    {Key::dealNewDeck, "DEAL NEW DECK", "SLEDEĆE DELJENJE"},
    {Key::soundIs, "Sound is", "Zvuk je"},
    {Key::on, "on", "upaljen"},
    {Key::off, "off", "ugašen"},
    {Key::alertOK, "OK", "OK"},
    {Key::menuItemFAQ, "FAQ", "ČESTA PITANJA"},
    {Key::rewardPopupConfirmationMessage,
     "The ads help us to app remains free. Watching one \"rewarded\" ad allows you to play "
     "current and next game with no ads.\n\nDo you want to continue and win this reward?",
     "Reklame nam pomažu da Vorlin zauvek bude besplatan. Gledanje jedne \"nagradne\" reklame "
     "omogućava ti da tekuća i naredna igra budu bez njih.\n\nDa li želiš da nastaviš i osvojiš "
     "ovu nagradu?"},
    {Key::rewardGainedTitle, "Ad-free", "Ad-free"},
    {Key::gameTypeRegularMessage,
     "Selected game type is REGULAR.\n\nDo you want to change it to REVERSE?\n\nIf you click "
     "yes, new\nreverse game will start.",
     "Trenutno je izabran OBIČAN Vorlin.\n\nDa li želiš da promeniš tip\nna KONTRA "
     "Vorlin?\n\nAko izabereš da, biće započeta\nnova kontra igra."},
    {Key::gameTypeReverseMessage,
     "Selected game type is REVERSE.\n\nDo you want to change it to REGULAR?\n\nIf you click "
     "yes, new\nregular game will start.",
     "Trenutno je izabran KONTRA Vorlin.\n\nDa li želiš da promeniš tip\nna OBIČAN "
     "Vorlin?\n\nAko izabereš da, biće započeta\nnova obična igra."},
};

TEST_F(TranslationsTest, TextsAreExactInBothLanguages) {
    // The texts themselves don't tell which entry failed, as some keys share one ("REVERSE" is
    // expected for two of them), so the key's name is added to the message.
    for (const TextCase& text : kTexts) {
        EXPECT_EQ(Translations::GetEnglishTranslation(text.key), text.english)
            << ToString(text.key);
        EXPECT_EQ(Translations::GetSerbianTranslation(text.key), text.serbian)
            << ToString(text.key);
    }
}

// The store is still empty here: the missing entry is read as Serbian rather than leading to an
// empty text.
TEST_F(TranslationsTest, WithoutALanguageChosenTextsAreSerbian) {
    EXPECT_EQ(texts.Get(Key::youOnMove), "Ti si na potezu.");
    EXPECT_EQ(texts.Get(Key::regular), "OBIČAN");
}

TEST_F(TranslationsTest, EveryCallReadsTheLanguageAgain) {
    // The same Texts object is asked before and after each switch, so a language remembered from
    // the first call would fail the second check.
    Use(Language::english);
    EXPECT_EQ(texts.Get(Key::youOnMove), "It's your turn.");
    Use(Language::serbian);
    EXPECT_EQ(texts.Get(Key::youOnMove), "Ti si na potezu.");
}

TEST_F(TranslationsTest, AnUnreadableLanguageEntryReadsAsSerbian) {
    // Writes the entry directly under its storage key, past SetLanguage, to get a value that can't
    // be read as a language. It falls back to Serbian, just like a missing entry, even though the
    // word looks like the name of the other language.
    store.SetString(PlayerPrefsUtils::languageStorageKey, "English");
    EXPECT_EQ(texts.Get(Key::yes), "Da");
}

TEST_F(TranslationsTest, AnExplicitLanguageOverridesThePreference) {
    Use(Language::english);
    EXPECT_EQ(Translations::Get(Key::no, Language::serbian), "Ne");
    EXPECT_EQ(Translations::Get(Key::no, Language::english), "No");
}

// The limit of 90 in this text comes from composing it, yet callers need no special path: the
// lookup by key returns the finished sentence, both directly and through Texts.
TEST_F(TranslationsTest, ComposedKeysAreServedByTheTable) {
    EXPECT_EQ(Translations::GetEnglishTranslation(Key::noMoreNotchesMessage),
              "No notches after 90 points.");
    Use(Language::english);
    EXPECT_EQ(texts.Get(Key::noMoreNotchesMessage), "No notches after 90 points.");
}

}  // namespace
}  // namespace vorlin
