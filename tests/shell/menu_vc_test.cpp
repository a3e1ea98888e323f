/*
 * Checks the game screen's menu by touching its items in the headless app and reading back labels,
 * panels, stored preferences and sounds. Most tests store the preferences first and then open the
 * game, because the labels must match what is stored at that moment. A touch on a switch is then
 * followed through its effects: the new stored value, the new label and, for some items, an alert
 * that has to be closed before the menu can be used again. The last test leaves in the middle of a
 * deal and listens for anything of the game that still runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/headless/headless_driver.h"
#include "engine/ui/element.h"
#include "engine/ui/ui_helpers.h"
#include "settings/player_prefs_utils.h"
#include "shell/shell_fixture.h"
#include "text/composed_texts.h"
#include "text/long_text_markup.h"
#include "text/translations.h"

namespace vorlin::test {
namespace {

class Menu : public ShellTest {
  protected:
    // Asks the app's own text service, so the expected string is in the language in force at the
    // time of the call.
    std::string Text(TranslationKey key) { return Services().texts.Get(key); }
};

// Ends in a slash so that child names can be appended directly. It must stay above kOK, which is
// built from it, because constants in one file are initialised from top to bottom.
const std::string kAlert = "AlertPanel/AlertPopup/";
const std::string kOK = kAlert + "Buttons/OKButton";
const std::string kScrollView = "ScrollableTextPanel/Container";

TEST_F(Menu, ItemsAreLabelledInTheLanguageAndByTheStoredSwitches) {
    struct Case {
        Language language;
        bool sound, sorting, fourColours;
        const char *rules, *faq, *contact, *soundItem, *sortingItem, *fourColourItem;
    };
    // A switch item names what a touch will do, not the present state: with sound off it reads
    // TURN SOUND ON. The two rows of each language differ in the four-colour switch alone.
    const Case cases[] = {
        {Language::serbian, true, true, false, "PRAVILA", "ČESTA PITANJA", "KONTAKT", "UGASI ZVUK",
         "UGASI SORTIRANJE", "UPALI ČETIRI BOJE"},
        {Language::serbian, true, true, true, "PRAVILA", "ČESTA PITANJA", "KONTAKT", "UGASI ZVUK",
         "UGASI SORTIRANJE", "UGASI ČETIRI BOJE"},
        {Language::english, false, false, false, "RULES", "FAQ", "CONTACT", "TURN SOUND ON",
         "TURN SORTING ON", "TURN FOUR COLOURS ON"},
        {Language::english, false, false, true, "RULES", "FAQ", "CONTACT", "TURN SOUND ON",
         "TURN SORTING ON", "TURN FOUR COLOURS OFF"},
    };
    for (const Case& c : cases) {
        Prefs().SetLanguage(c.language);
        Prefs().SetSoundSettings(c.sound);
        Prefs().SetSortingSettings(c.sorting);
        Prefs().SetFourColourDeck(c.fourColours);
        OpenGame();
        EXPECT_EQ(driver.Text("MenuPanel/Menu/RulesButton"), c.rules);
        EXPECT_EQ(driver.Text("MenuPanel/Menu/FAQButton"), c.faq);
        EXPECT_EQ(driver.Text("MenuPanel/Menu/ContactButton"), c.contact);
        EXPECT_EQ(driver.Text("MenuPanel/Menu/SoundButton"), c.soundItem);
        EXPECT_EQ(driver.Text("MenuPanel/Menu/SortingButton"), c.sortingItem);
        EXPECT_EQ(driver.Text("MenuPanel/Menu/FourColourButton"), c.fourColourItem);
    }
}

TEST_F(Menu, MenuButtonTogglesThePanelAndTheBackgroundClosesIt) {
    OpenGame();
    // Cleared once the game is open, so the four sounds counted at the end are those of the
    // touches: open, close, open again and background.
    driver.Audio().ClearPlays();
    ASSERT_FALSE(driver.IsVisible("MenuPanel"));
    ASSERT_TRUE(driver.Touch("MenuButton"));
    EXPECT_TRUE(driver.IsVisible("MenuPanel"));
    ASSERT_TRUE(driver.Touch("MenuButton"));
    EXPECT_FALSE(driver.IsVisible("MenuPanel"));
    ASSERT_TRUE(driver.Touch("MenuButton"));
    ASSERT_TRUE(driver.Touch("MenuPanel/MenuBackgroundButton"));
    EXPECT_FALSE(driver.IsVisible("MenuPanel"));
    EXPECT_EQ(PlayTimes("button").size(), 4u);
}

TEST_F(Menu, SoundOffSilencesItsOwnTouchAndEveryLaterEffect) {
    OpenGame();
    ASSERT_TRUE(driver.Touch("MenuButton"));
    driver.Audio().ClearPlays();

    // The new setting has to be in force before the touch's own sound is decided. That makes
    // switching off silent, while switching on again at the end is heard.
    ASSERT_TRUE(driver.Touch("MenuPanel/Menu/SoundButton"));
    EXPECT_FALSE(Prefs().ShouldPlaySounds());
    EXPECT_EQ(driver.Text("MenuPanel/Menu/SoundButton"), Text(TranslationKey::menuItemTurnOnSound));
    EXPECT_EQ(PlayCount(), 0u);

    // The deal goes on with its shuffle, flights and sorting, all silent; so do other touches.
    ASSERT_TRUE(driver.Touch("MenuPanel/Menu/ContactButton"));
    ASSERT_TRUE(driver.Touch(kOK));
    // Twenty seconds let the deal run on, and the count takes in every clip, so a single flight or
    // sorting sound would fail the test.
    driver.AdvanceMs(20000);
    EXPECT_EQ(PlayCount(), 0u);

    ASSERT_TRUE(driver.Touch("MenuPanel/Menu/SoundButton"));
    EXPECT_TRUE(Prefs().ShouldPlaySounds());
    EXPECT_EQ(driver.Text("MenuPanel/Menu/SoundButton"),
              Text(TranslationKey::menuItemTurnOffSound));
    // The whole list is compared: nothing was recorded while the sound was off, so it holds this
    // one touch, stamped with the current time.
    EXPECT_EQ(PlayTimes("button"), (std::vector<std::int64_t>{driver.NowMs()}));
}

TEST_F(Menu, SortingSwitchStoresTheOppositeRelabelsAndTellsWhy) {
    struct Case {
        bool storedBefore;
        TranslationKey item, title, message;
    };
    // The item is the label expected after the touch. A stored true becomes false, so the label
    // must then offer to turn sorting on.
    const Case cases[] = {
        {true, TranslationKey::menuItemTurnOnSorting, TranslationKey::sortingTurnedOffTitle,
         TranslationKey::sortingTurnedOffMessage},
        {false, TranslationKey::menuItemTurnOffSorting, TranslationKey::sortingTurnedOnTitle,
         TranslationKey::sortingTurnedOnMessage},
    };
    for (const Case& c : cases) {
        Prefs().SetSortingSettings(c.storedBefore);
        OpenGame();
        ASSERT_TRUE(driver.Touch("MenuButton"));
        ASSERT_TRUE(driver.Touch("MenuPanel/Menu/SortingButton"));

        EXPECT_EQ(Prefs().ShouldSort(), !c.storedBefore);
        EXPECT_EQ(driver.Text("MenuPanel/Menu/SortingButton"), Text(c.item));
        ASSERT_TRUE(driver.IsVisible("AlertPanel"));
        EXPECT_EQ(driver.Text(kAlert + "Title"), Text(c.title));
        EXPECT_EQ(driver.Text(kAlert + "Message"), Text(c.message));
        EXPECT_TRUE(driver.IsVisible(kOK));
        EXPECT_FALSE(driver.IsVisible(kAlert + "Buttons/YesButton"));
        EXPECT_FALSE(driver.IsVisible(kAlert + "Buttons/NoButton"));

        // Confirming takes away the alert only; the menu beneath it stays open.
        ASSERT_TRUE(driver.Touch(kOK));
        EXPECT_FALSE(driver.IsVisible("AlertPanel"));
        EXPECT_TRUE(driver.IsVisible("MenuPanel"));
    }
}

// The item names the stored level; each touch stores the next one, normal, strong, gentle.
TEST_F(Menu, StrengthItemCyclesTheStoredLevelInBothLanguages) {
    struct Case {
        Language language;
        const char *normal, *strong, *gentle;
    };
    const Case cases[] = {
        {Language::english, "OPPONENT: NORMAL", "OPPONENT: STRONG", "OPPONENT: GENTLE"},
        {Language::serbian, "PROTIVNIK: NORMALAN", "PROTIVNIK: JAK", "PROTIVNIK: BLAG"},
    };
    const std::string item = "MenuPanel/Menu/StrengthButton";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.normal);
        Prefs().SetLanguage(c.language);
        // The pass before this one leaves gentle stored, so the start is set anew. Three touches
        // then lead to strong, to gentle and round to normal again.
        Prefs().SetOpponentStrength(OpponentStrength::normal);
        OpenGame();
        EXPECT_EQ(driver.Text(item), c.normal);
        ASSERT_TRUE(driver.Touch("MenuButton"));
        // Each change says that it waits for the next game.
        const struct {
            OpponentStrength stored;
            const char* label;
            TranslationKey message;
        } touches[] = {{OpponentStrength::strong, c.strong, TranslationKey::opponentStrongMessage},
                       {OpponentStrength::gentle, c.gentle, TranslationKey::opponentGentleMessage},
                       {OpponentStrength::normal, c.normal, TranslationKey::opponentNormalMessage}};
        for (const auto& touch : touches) {
            ASSERT_TRUE(driver.Touch(item));
            EXPECT_EQ(Prefs().GetOpponentStrength(), touch.stored);
            EXPECT_EQ(driver.Text(item), touch.label);
            ASSERT_TRUE(driver.IsVisible("AlertPanel"));
            EXPECT_EQ(driver.Text(kAlert + "Title"), Text(TranslationKey::opponentStrengthTitle));
            EXPECT_EQ(driver.Text(kAlert + "Message"), Text(touch.message));
            // The alert is closed in each round, so that the next touch can reach the item again.
            ASSERT_TRUE(driver.Touch(kOK));
            EXPECT_TRUE(driver.IsVisible("MenuPanel"));
        }
        // A stored level labels the item when the screen opens.
        Prefs().SetOpponentStrength(OpponentStrength::gentle);
        OpenGame();
        EXPECT_EQ(driver.Text(item), c.gentle);
    }
}

// The face pictures anywhere in the screen's tree, by deck folder.
struct FacePictures {
    // The two counts never overlap, because the slash after each folder name keeps a four-colour
    // path from matching the shorter prefix.
    int twoColours = 0;
    int fourColours = 0;
};
// Walks the tree depth first and adds each match as 0 or 1. It does not ask whether an element is
// visible, so faces in hidden parts count as well.
void CountFaces(const engine::Element& element, FacePictures& faces) {
    const std::string picture = engine::HeadlessDriver::ImageOf(element);
    faces.twoColours += picture.starts_with("Images/Deck/");
    faces.fourColours += picture.starts_with("Images/DeckFourColour/");
    for (std::size_t i = 0; i < element.ChildCount(); ++i) CountFaces(element.Child(i), faces);
}
// Starts from zero at the root of the current scene, so each call is a fresh count and two calls
// can be compared.
FacePictures CountFaces(engine::HeadlessDriver& driver) {
    FacePictures faces;
    CountFaces(driver.CurrentScene().Root(), faces);
    return faces;
}

TEST_F(Menu, FourColourSwitchRepaintsTheShownCardsAndTheLaterOnes) {
    OpenGame();
    ReachUserTurn(30000);
    // Counted on the user's turn, when cards are on show; with no faces to repaint, the checks
    // after the switch would prove nothing.
    const int shown = CountFaces(driver).twoColours;
    ASSERT_GE(shown, 6) << "the hand and the table";
    ASSERT_EQ(CountFaces(driver).fourColours, 0);

    ASSERT_TRUE(driver.Touch("MenuButton"));
    ASSERT_TRUE(driver.Touch("MenuPanel/Menu/FourColourButton"));
    EXPECT_TRUE(Prefs().UsesFourColourDeck());
    EXPECT_EQ(driver.Text("MenuPanel/Menu/FourColourButton"),
              Text(TranslationKey::menuItemTurnOffFourColours));
    EXPECT_TRUE(driver.IsVisible("MenuPanel"));
    EXPECT_EQ(CountFaces(driver).twoColours, 0);
    // The same number as before shows that each face was exchanged for its counterpart, with none
    // lost and none left in the old folder.
    EXPECT_EQ(CountFaces(driver).fourColours, shown);

    // The game goes on in four colours: a played card and the next dealing.
    ASSERT_TRUE(driver.Touch("MenuPanel/MenuBackgroundButton"));
    ASSERT_TRUE(driver.TouchChild("BPCards", 0));
    // Gives the game time to play on, so faces set after the switch are checked too and not just
    // the repainted ones.
    driver.AdvanceMs(20000);
    EXPECT_EQ(CountFaces(driver).twoColours, 0);
    EXPECT_GT(CountFaces(driver).fourColours, 0);

    ASSERT_TRUE(driver.Touch("MenuButton"));
    ASSERT_TRUE(driver.Touch("MenuPanel/Menu/FourColourButton"));
    EXPECT_FALSE(Prefs().UsesFourColourDeck());
    EXPECT_EQ(driver.Text("MenuPanel/Menu/FourColourButton"),
              Text(TranslationKey::menuItemTurnOnFourColours));
    EXPECT_EQ(CountFaces(driver).fourColours, 0);
    // Only compared with zero, since the play in between may have changed how many faces are
    // shown.
    EXPECT_GT(CountFaces(driver).twoColours, 0);
}

TEST_F(Menu, ContactShowsTheContactTextInAnInformationAlert) {
    Prefs().SetLanguage(Language::english);
    // The app's own addresses, not the shipped ones.
    Services().settings.firstSupportEmail = "first@example.org";
    OpenGame();
    ASSERT_TRUE(driver.Touch("MenuButton"));
    ASSERT_TRUE(driver.Touch("MenuPanel/Menu/ContactButton"));
    ASSERT_TRUE(driver.IsVisible("AlertPanel"));
    EXPECT_EQ(driver.Text(kAlert + "Title"), "CONTACT");
    // The expected message is composed from the same settings, changed before the game opened, so
    // an address fixed in the text would not match.
    EXPECT_EQ(driver.Text(kAlert + "Message"),
              GetContactMessage(Language::english, Services().settings));
    EXPECT_EQ(driver.Text(kOK), "OK");
    EXPECT_FALSE(driver.IsVisible(kAlert + "Buttons/YesButton"));
}

TEST_F(Menu, RulesAndFaqOpenAtTheTopEveryTimeAndLeaveTheMenuOpen) {
    struct Case {
        const char* item;
        TranslationKey text;
    };
    const Case cases[] = {{"MenuPanel/Menu/RulesButton", TranslationKey::rules},
                          {"MenuPanel/Menu/FAQButton", TranslationKey::faqMessage}};
    OpenGame();
    ASSERT_TRUE(driver.Touch("MenuButton"));
    for (const Case& c : cases) {
        // The second opening is the real test of the reset, because the first one leaves the text
        // scrolled down. The FAQ also opens in a panel that the rules have just left scrolled.
        for (int opening = 0; opening < 2; ++opening) {
            ASSERT_TRUE(driver.Touch(c.item));
            ASSERT_TRUE(driver.IsVisible("ScrollableTextPanel")) << c.item;
            EXPECT_EQ(driver.Text(kScrollView + "/TextContainer/Text"),
                      LongTextMarkup(Text(c.text)));
            engine::Element& view = driver.Require(kScrollView);
            EXPECT_EQ(view.Get<engine::ScrollView>()->normalizedPosition, (engine::Vec2{0, 1}))
                << c.item << " opening " << opening;

            ASSERT_TRUE(engine::ScrollBy(view, {0, 400}));
            // Height 1 is the top, so the view must now have moved away from it; otherwise the
            // next opening would be at the top without any reset.
            ASSERT_LT(view.Get<engine::ScrollView>()->normalizedPosition.y, 1) << c.item;
            ASSERT_TRUE(driver.Touch("ScrollableTextPanel/CloseButton"));
            EXPECT_FALSE(driver.IsVisible("ScrollableTextPanel"));
            EXPECT_TRUE(driver.IsVisible("MenuPanel"));
        }
    }
}

TEST_F(Menu, HomeItemMidDealLeavesNothingOfTheGameRunning) {
    GameVC& game = OpenGame();
    // Mid-deal: cards in flight, more flights and the sorting still to come.
    ASSERT_TRUE(driver.AdvanceUntil([&] { return game.IsDealingCards(); }, 10000));
    // Moves on from the first moment of the deal, so that leaving interrupts flights already under
    // way.
    driver.AdvanceMs(500);
    ASSERT_TRUE(driver.Touch("MenuButton"));
    ASSERT_TRUE(driver.Touch("MenuPanel/Menu/HomeButton"));
    // The home item asks before it leaves, and the screen changes on this answer.
    ASSERT_TRUE(driver.Touch(kAlert + "Buttons/YesButton"));
    ASSERT_EQ(ScreenName(), "HomeScene");

    // Only the new home screen is heard: its two swipes, and no flight or sorting of the deal.
    driver.Audio().ClearPlays();
    // Far longer than the home screen's swipes at 300 and 1000 ms need, so late callbacks of the
    // abandoned deal would fall within it.
    driver.AdvanceMs(30000);
    EXPECT_EQ(driver.Audio().PlayedClips(),
              (std::vector<std::string>{"Audio/swipe", "Audio/swipe"}));
    EXPECT_EQ(ScreenName(), "HomeScene");
    // The abandoned game was counted once, and nothing left over from it may have started another.
    EXPECT_EQ(Prefs().GetGamesPlayedCount(), 1);
    EXPECT_EQ(driver.Text("RegularGameButton"), "OBIČAN");
}

}  // namespace
}  // namespace vorlin::test
