/*
 * Checks the texts that are put together from pieces, rule values and support addresses: the notch
 * limit, the contact message, the FAQ and the rules. The same text is reached by several ways,
 * through the Get...Message functions, the Translations lookups by key and the fixture's Texts
 * object, and the tests compare these with each other or with literal wording. The addresses come
 * from the AppSettings passed in, while the language is an argument everywhere but in Texts, which
 * takes it from the preferences. Long texts are matched by their start, end and telling fragments.
 */
#include "text/composed_texts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>

#include "text/language_fixture.h"
#include "text/translations.h"

namespace vorlin {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class ComposedTextsTest : public test::LanguageTest {};

// Plain concatenation with no separator, so the blanks and line breaks between pieces have to be
// part of the pieces themselves.
std::string Joined(const std::vector<std::string>& pieces) {
    return std::accumulate(pieces.begin(), pieces.end(), std::string());
}

TEST_F(ComposedTextsTest, NoMoreNotchesNamesTheLimit) {
    EXPECT_EQ(GetNoMoreNotchesMessage(Language::english), "No notches after 90 points.");
    EXPECT_EQ(GetNoMoreNotchesMessage(Language::serbian), "Table se ne boduju nakon 90 poena.");
}

TEST_F(ComposedTextsTest, ContactNamesBothAddresses) {
    EXPECT_EQ(Translations::GetEnglishTranslation(TranslationKey::contactMessage, settings),
              "Hi! :) Thank you for playing, we hope you like the app.\n\nFor all questions, "
              "suggestions and bugs feel free to write us to first@example.org or "
              "second@example.org.");
    EXPECT_EQ(Translations::GetSerbianTranslation(TranslationKey::contactMessage, settings),
              "Zdravo! :) Hvala što igraš Vorlin, nadamo se da ti se aplikacija dopada.\n\nZa "
              "sva pitanja, sugestije i uočene bagove, slobodno nam piši na first@example.org "
              "ili second@example.org.");
}

TEST_F(ComposedTextsTest, TextsNameTheAddressesOfTheSettingsGiven) {
    AppSettings other;
    other.firstSupportEmail = "a@b.c";
    other.secondSupportEmail = "d@e.f";
    EXPECT_THAT(GetContactMessage(Language::english, other), HasSubstr("a@b.c or d@e.f."));
    EXPECT_THAT(GetFaqMessage(Language::serbian, other), HasSubstr("a@b.c ili d@e.f."));
    // Called without settings, the lookup falls back on the addresses of a default-constructed
    // AppSettings, not on those of the fixture.
    const AppSettings shipped;
    EXPECT_THAT(Translations::Get(TranslationKey::contactMessage, Language::english),
                HasSubstr(shipped.firstSupportEmail + " or " + shipped.secondSupportEmail + "."));
}

TEST_F(ComposedTextsTest, FaqIsThirteenPiecesEndingWithTheAddresses) {
    for (Language language : {Language::english, Language::serbian}) {
        const std::vector<std::string> pieces = GetFaqPieces(language, settings);
        // The count is checked apart from the joined text, because merging two pieces would leave
        // the message the same and only the count would tell.
        EXPECT_EQ(pieces.size(), 13u) << ToString(language);
        EXPECT_EQ(GetFaqMessage(language, settings), Joined(pieces));
    }
    EXPECT_THAT(GetFaqMessage(Language::english, settings),
                StartsWith("\n\nFREQUENTLY ASKED QUESTIONS\n\n<color=#FACE33>HOW MANY GAMES PER "
                           "DAY CAN I PLAY?</color>\nYou can play unlimited number of games.\n\n"));
    EXPECT_THAT(GetFaqMessage(Language::english, settings),
                EndsWith("<color=#FACE33>WHAT IF I FIND A BUG?</color>\nIf you find a bug, feel "
                         "free to write us to first@example.org or second@example.org.\nEvery "
                         "feedback is welcome."));
    EXPECT_THAT(GetFaqMessage(Language::serbian, settings),
                EndsWith("<color=#FACE33>ŠTA AKO NAIĐEM NA BUG?</color>\nUkoliko uočiš bug, "
                         "slobodno nam piši na first@example.org ili second@example.org.\nSve "
                         "sugestije su takođe dobrodošle."));
}

// The answers about the opponents and about playing a friend name what the game offers by the
// labels it shows: the menu's strength levels, the home screen's online button, the next game.
TEST_F(ComposedTextsTest, FaqNamesTheStrengthLevelsAndTheOnlineGameByTheirLabels) {
    struct Case {
        Language language;
        const char* nextGame;
    };
    for (const Case& c : {Case{Language::english, "from the next game on"},
                          Case{Language::serbian, "od sledeće igre"}}) {
        SCOPED_TRACE(ToString(c.language));
        const std::string faq = GetFaqMessage(c.language, settings);
        EXPECT_THAT(faq, HasSubstr(Translations::Get(TranslationKey::onlineGame, c.language)));
        for (TranslationKey level :
             {TranslationKey::menuItemOpponentNormal, TranslationKey::menuItemOpponentStrong,
              TranslationKey::menuItemOpponentGentle}) {
            // A label reads "menu word: level", so the part before the colon and the part after ":
            // " are looked for separately; the FAQ may have other words between them. Both cuts
            // need the ": " to be in the label.
            const std::string label = Translations::Get(level, c.language);
            const std::string menuWord = label.substr(0, label.find(':'));
            const std::string levelWord = label.substr(label.find(": ") + 2);
            EXPECT_THAT(faq, HasSubstr(menuWord));
            EXPECT_THAT(faq, HasSubstr(levelWord));
        }
        EXPECT_THAT(faq, HasSubstr(c.nextGame));
        // The level names in quotes, "smart" and "pametni", must not turn up in the FAQ of either
        // language.
        EXPECT_THAT(faq, Not(HasSubstr("\"smart\"")));
        EXPECT_THAT(faq, Not(HasSubstr("\"pametni\"")));
    }
}

TEST_F(ComposedTextsTest, RulesAreJoinedFromTheirPieces) {
    // The two languages are cut into different numbers of pieces, so a piece of one can't be
    // paired with the piece at the same index in the other.
    EXPECT_EQ(GetRulesPieces(Language::english).size(), 99u);
    EXPECT_EQ(GetRulesPieces(Language::serbian).size(), 100u);
    for (Language language : {Language::english, Language::serbian}) {
        EXPECT_EQ(GetRulesMessage(language), Joined(GetRulesPieces(language)));
    }
}

TEST_F(ComposedTextsTest, EnglishRulesShowTheRuleValues) {
    // These fragments hold the numbers of the rules (101, 90, 3, 10) together with the colour tags
    // around them, so a changed value, a lost blank or a moved tag each fails here.
    const std::string rules = Translations::GetEnglishTranslation(TranslationKey::rules);
    EXPECT_THAT(rules, StartsWith("\n\nREGULAR GAME RULES\n\n<color=#FACE33>THE GOAL</color> is "
                                  "to win <color=#FACE33>101</color> or more points."));
    EXPECT_THAT(rules, HasSubstr("the player gets a <color=#FACE33>NOTCH</color>, originally "
                                 "called \"tabla\"."));
    EXPECT_THAT(rules, HasSubstr("Notches cannot be scored after 90 points."));
    EXPECT_THAT(rules, HasSubstr(" for A, 10, J, Q, K and 2 of clubs, <color=#FACE33>2 "
                                 "POINTS</color> for 10 of diamonds, and zero"));
    EXPECT_THAT(rules, HasSubstr("The player who took more cards gets 3<color=#FACE33> EXTRA "
                                 "POINTS</color>."));
    EXPECT_THAT(rules, HasSubstr("Each notch is worth <color=#FACE33>10</color><color=#FACE33> "
                                 "POINTS</color>."));
    EXPECT_THAT(rules, EndsWith("If both players go above 101 points, winner is the player with "
                                "less points."));
}

TEST_F(ComposedTextsTest, SerbianRulesKeepTheirDiacriticsInUpperCase) {
    // Upper-casing byte by byte in the C locale changes ASCII letters only, which would leave the
    // two UTF-8 bytes of "č" alone and give "RAčUNANJE". The headings here must have "Č" and "Š".
    const std::string rules = Translations::GetSerbianTranslation(TranslationKey::rules);
    EXPECT_THAT(rules, StartsWith("\n\nPRAVILA OBIČNOG VORLINA\n\n"));
    EXPECT_THAT(rules, HasSubstr("<color=#FACE33>RAČUNANJE POENA (ŠTIHOVA)</color>"));
    EXPECT_THAT(rules, HasSubstr("<color=#FACE33>TAČNO 1</color> karta mora biti odigrana."));
    EXPECT_THAT(rules, HasSubstr(" za A, 10, J, Q, K i 2 tref, <color=#FACE33>2 POENA</color> za "
                                 "10 karo, i nula"));
    EXPECT_THAT(rules, HasSubstr("Table se ne mogu dobiti nakon 90 poena."));
    EXPECT_THAT(rules, HasSubstr("dobija 3 dodatna poena (<color=#FACE33>3 NA KARTE</color>)."));
    EXPECT_THAT(rules, EndsWith("pređu 101 poen, izgubio je igrač sa većim rezultatom."));
}

TEST_F(ComposedTextsTest, GetComposesInTheCurrentLanguage) {
    // Nothing has been stored yet, so this first lookup is in Serbian.
    EXPECT_EQ(texts.Get(TranslationKey::rules), GetRulesMessage(Language::serbian));
    Use(Language::english);
    // The fixture assigns its addresses in the constructor's body, when the texts member is
    // already built. As long as they differ from the default ones, this equality needs Texts to
    // see the settings as they are at the call, not as they were when it was constructed.
    EXPECT_EQ(texts.Get(TranslationKey::faqMessage), GetFaqMessage(Language::english, settings));
}

}  // namespace
}  // namespace vorlin
