/*
 * Drives the home screen in a headless app: tests load it, touch elements by path and read back
 * texts, pictures, stored preferences, sounds and positions. They advance the driver's clock
 * themselves, so the entry animation can be examined at exact times after loading, with the title
 * setting off at 300 ms and the variant buttons at 1000 ms. Several tests load the screen more
 * than once, and preferences carry over from one pass to the next. The resting heights come from
 * one formula, which is tested first alone and then on the running screen at two sizes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "settings/player_prefs_utils.h"
#include "shell/home_vc.h"
#include "shell/screen_box.h"
#include "shell/shell_fixture.h"
#include "shell/utils.h"
#include "stats/fb_database_manager.h"
#include "text/translations.h"

namespace vorlin::test {
namespace {

using HomeScreen = ShellTest;
using Times = std::vector<std::int64_t>;

// The title's target is the middle of the screen plus its full height. The buttons' target is the
// middle minus half the title's height and two thirds of their own: 100, 60 and 1080 give 540 +
// 100 = 640 and 540 − (50 + 40) = 450.
TEST(HomeEntryTargets, TitleAboveTheMiddleAndButtonsBelowIt) {
    struct Case {
        float titleHeight, buttonHeight;
        int screenHeight;
        float titleY, buttonsY;
    };
    const Case cases[] = {
        {100, 60, 1080, 640, 450},  // 540 − (50 + 40)
        {120, 76, 600, 420, 300 - (60 + 152.0f / 3)},
        {100, 60, 1081, 640, 450},  // the odd pixel of the middle is dropped
        {0, 0, 600, 300, 300},
    };
    for (const Case& c : cases) {
        const HomeVC::EntryTargets targets =
            HomeVC::GetEntryTargets(c.titleHeight, c.buttonHeight, c.screenHeight);
        EXPECT_FLOAT_EQ(targets.titleY, c.titleY) << c.screenHeight;
        EXPECT_FLOAT_EQ(targets.buttonsY, c.buttonsY) << c.screenHeight;
    }
}

TEST_F(HomeScreen, StartTakesTheDatabaseRootAndLabelsInTheStoredLanguage) {
    // Dropped first, because a reference left from the set-up would let the check after opening
    // pass without the home screen having taken one.
    Services().fbDatabaseManager.reference.reset();
    OpenHome();
    EXPECT_TRUE(Services().fbDatabaseManager.reference.has_value());
    EXPECT_EQ(driver.Text("Title"), "VORLIN");
    EXPECT_EQ(driver.Text("RegularGameButton"), "OBIČAN");
    EXPECT_EQ(driver.Text("ReverseGameButton"), "KONTRA");
}

TEST_F(HomeScreen, TheTitleCardsShowTheChosenDeckColours) {
    const struct {
        bool fourColours;
        const char *left, *right;
    } cases[] = {{false, "Images/Deck/ace_spades", "Images/Deck/ten_diamonds"},
                 {true, "Images/DeckFourColour/ace_spades", "Images/DeckFourColour/ten_diamonds"}};
    for (const auto& c : cases) {
        // Stored before the screen loads, so the check covers the cards as they are drawn on
        // opening, not a repaint of a shown screen.
        Prefs().SetFourColourDeck(c.fourColours);
        OpenHome();
        EXPECT_EQ(driver.ImageOf("Title/LeftCard"), c.left);
        EXPECT_EQ(driver.ImageOf("Title/RightCard"), c.right);
    }
}

TEST_F(HomeScreen, LabelsFollowTheLanguageButtonsAtOnce) {
    OpenHome();
    struct Step {
        const char* button;
        Language stored;
        const char* regular;
        const char* reverse;
    };
    // A fresh profile is in Serbian, so English comes first. Each step then changes the language,
    // and a touch without effect would fail on the labels.
    const Step steps[] = {
        {"LanguageButtons/EnglishButton", Language::english, "REGULAR", "REVERSE"},
        {"LanguageButtons/SerbianButton", Language::serbian, "OBIČAN", "KONTRA"},
    };
    for (const Step& step : steps) {
        // Cleared in each step, so that the single button sound counted below belongs to this
        // touch alone.
        driver.Audio().ClearPlays();
        ASSERT_TRUE(driver.Touch(step.button));
        EXPECT_EQ(Prefs().GetLanguage(), step.stored) << step.button;
        EXPECT_EQ(driver.Text("Title"), "VORLIN");
        EXPECT_EQ(driver.Text("RegularGameButton"), step.regular);
        EXPECT_EQ(driver.Text("ReverseGameButton"), step.reverse);
        EXPECT_EQ(PlayTimes("button").size(), 1u);
        EXPECT_EQ(ScreenName(), "HomeScene");
        // The flag of the language in use is framed, the other not.
        EXPECT_EQ(driver.IsVisible("LanguageButtons/EnglishButton/ChosenMark"),
                  step.stored == Language::english);
        EXPECT_EQ(driver.IsVisible("LanguageButtons/SerbianButton/ChosenMark"),
                  step.stored == Language::serbian);
    }
}

TEST_F(HomeScreen, OpensFramingTheStoredLanguage) {
    for (Language language : {Language::serbian, Language::english}) {
        // No flag is touched here, so the frame can only follow from the stored preference.
        Prefs().SetLanguage(language);
        OpenHome();
        EXPECT_EQ(driver.IsVisible("LanguageButtons/EnglishButton/ChosenMark"),
                  language == Language::english);
        EXPECT_EQ(driver.IsVisible("LanguageButtons/SerbianButton/ChosenMark"),
                  language == Language::serbian);
    }
}

// Before any game the menu gives the rules, the statistics and the settings, labelled in the
// language chosen on this screen; it has no new game and no way home.
TEST_F(HomeScreen, MenuOffersRulesStatisticsAndSettingsBeforeAGame) {
    OpenHome();
    driver.AdvanceMs(3000);
    // Find has to return null, so the item must be absent from the menu's tree and not merely
    // hidden.
    EXPECT_EQ(driver.Require("MenuPanel/Menu").Find("RestartButton"), nullptr);
    EXPECT_EQ(driver.Require("MenuPanel/Menu").Find("HomeButton"), nullptr);
    // The language changes after the screen has loaded but before the menu is first opened, so the
    // menu's texts have to follow the switch too.
    ASSERT_TRUE(driver.Touch("LanguageButtons/EnglishButton"));
    ASSERT_TRUE(driver.Touch("MenuButton"));
    ASSERT_TRUE(driver.IsVisible("MenuPanel"));
    EXPECT_EQ(driver.Text("MenuPanel/Menu/MenuTitleContainer/MenuTitle"),
              Services().texts.Get(TranslationKey::menuTitle));
    EXPECT_EQ(driver.Text("MenuPanel/Menu/RulesButton"), "RULES");
    EXPECT_EQ(driver.Text("MenuPanel/Menu/SoundButton"), "TURN SOUND OFF");
    EXPECT_EQ(driver.Text("MenuPanel/Menu/StatisticsButton"), "STATISTICS");

    ASSERT_TRUE(driver.Touch("MenuPanel/Menu/SoundButton"));
    EXPECT_FALSE(Prefs().ShouldPlaySounds());
    ASSERT_TRUE(driver.Touch("MenuPanel/Menu/RulesButton"));
    EXPECT_TRUE(driver.IsVisible("ScrollableTextPanel"));
    // Each panel is closed before the next touch, and the menu beneath it must still be there to
    // take that touch.
    ASSERT_TRUE(driver.Touch("ScrollableTextPanel/CloseButton"));
    ASSERT_TRUE(driver.Touch("MenuPanel/Menu/StatisticsButton"));
    EXPECT_TRUE(driver.IsVisible("StatisticsPanel"));
    ASSERT_TRUE(driver.Touch("StatisticsPanel/Box/CloseButton"));
    ASSERT_TRUE(driver.Touch("MenuButton"));
    EXPECT_FALSE(driver.IsVisible("MenuPanel"));
    EXPECT_EQ(ScreenName(), "HomeScene");
}

TEST_F(HomeScreen, EnglishChosenOnTheHomeScreenRunsTheGameInEnglish) {
    OpenHome();
    ASSERT_TRUE(driver.Touch("LanguageButtons/EnglishButton"));
    ASSERT_TRUE(driver.Touch("RegularGameButton"));
    ASSERT_EQ(ScreenName(), "GameScene");
    // The status line may still be empty when the scene has just loaded, so the test waits for its
    // first text, for 5000 ms at most.
    ASSERT_TRUE(driver.AdvanceUntil([&] { return !Status().empty(); }, 5000));

    EXPECT_THAT(Status(), ::testing::HasSubstr("Shuffling cards..."));
    EXPECT_EQ(driver.Text("BPName"), "Me");
    EXPECT_EQ(driver.Text("MenuPanel/Menu/RulesButton"), "RULES");
    EXPECT_EQ(driver.Text("MenuPanel/Menu/SoundButton"), "TURN SOUND OFF");
}

TEST_F(HomeScreen, VariantButtonStoresTheVariantAndOpensTheGameWithTheButtonSoundTwice) {
    struct Case {
        const char* button;
        GameType stored;
        const char* switchLabel;
    };
    // Reverse comes first because a fresh profile holds the regular variant; in this order the
    // stored value has to change in both passes.
    const Case cases[] = {
        {"ReverseGameButton", GameType::reverse, "KONTRA"},
        {"RegularGameButton", GameType::regular, "VORLIN"},
    };
    for (const Case& c : cases) {
        OpenHome();
        // Three seconds lead past the entry swipes at 300 and 1000 ms, so after the clearing the
        // first two plays are those of the touch.
        driver.AdvanceMs(3000);
        driver.Audio().ClearPlays();
        // Read before the touch: both button sounds must carry this very time, which rules out a
        // load put off to a later moment.
        const std::int64_t touchedAt = driver.NowMs();

        ASSERT_TRUE(driver.Touch(c.button));

        EXPECT_EQ(Prefs().GetGameType(), c.stored) << c.button;
        ASSERT_EQ(ScreenName(), "GameScene") << c.button;
        // Once by the wiring, once by the frame update that loads the game.
        const auto& plays = driver.Audio().Plays();
        ASSERT_GE(plays.size(), 2u);
        EXPECT_EQ(plays[0].clip, "Audio/button");
        EXPECT_EQ(plays[1].clip, "Audio/button");
        EXPECT_EQ(plays[0].timeMs, touchedAt);
        EXPECT_EQ(plays[1].timeMs, touchedAt);
        EXPECT_EQ(driver.Text("GameTypeButton"), c.switchLabel);
        // The preferences outlive the reload, so the count is 1 after the first pass and 2 after
        // the second. As c is a reference into the array, its address equals the array's start in
        // the first pass only.
        EXPECT_EQ(Prefs().GetGamesPlayedCount(), &c == cases ? 1 : 2);
    }
}

TEST_F(HomeScreen, EntryAnimationSwipesAt300And1000Ms) {
    // Taken before the load, so that any time spent in loading would count towards the animation's
    // moments.
    const std::int64_t start = driver.NowMs();
    OpenHome();
    struct Moment {
        std::int64_t atMs;
        std::size_t swipes;
    };
    for (const Moment moment :
         {Moment{299, 0}, Moment{300, 1}, Moment{999, 1}, Moment{1000, 2}, Moment{5000, 2}}) {
        // The moments are offsets from the start and must ascend, as each pass advances by the
        // remainder only: 1 ms from 299 to 300, then 699 ms to 999.
        driver.AdvanceMs(start + moment.atMs - driver.NowMs());
        EXPECT_EQ(PlayTimes("swipe").size(), moment.swipes) << "at " << moment.atMs << " ms";
    }
    EXPECT_EQ(PlayTimes("swipe"), (Times{start + 300, start + 1000}));
    EXPECT_EQ(driver.Audio().Plays().front().volume, 0.8f);
}

TEST_F(HomeScreen, EntryAnimationMovesTitleAndButtonsElasticallyToTheirHeights) {
    const std::int64_t start = driver.NowMs();
    OpenHome();
    // The title starts above the screen, the variant buttons below it.
    EXPECT_GT(ScreenY("Title") - Utils::GetPxHeight(*Home().TitleGO) / 2, 600);
    EXPECT_LT(ScreenY("RegularGameButton") + Utils::GetPxHeight(*Home().RegularGameButtonGO) / 2,
              0);
    const float titleStart = ScreenY("Title");
    // Read from one variant button and compared with the other below, so both must also start at
    // the same height.
    const float buttonsStart = ScreenY("ReverseGameButton");

    const float titleTarget = 420;  // its own 120 pixels above the middle
    // 300 is the middle of the screen, 60 half the title's height and 152 twice a button's 76,
    // which puts the buttons at about 189.33.
    const float buttonsTarget = 300 - (60 + 152.0f / 3);
    float titleLowest = titleStart;
    float buttonsHighest = buttonsStart;
    // Goes frame by frame, since one long advance would skip the swing that the two extremes have
    // to catch. The bound leaves the buttons 1100 ms after they set off.
    while (driver.NowMs() < start + 2100) {
        driver.AdvanceMs(engine::HeadlessDriver::kFrameMs);
        titleLowest = std::min(titleLowest, ScreenY("Title"));
        buttonsHighest = std::max(buttonsHighest, ScreenY("RegularGameButton"));
        // The comparison is strict, because the frame at 300 ms itself may already move the title.
        if (driver.NowMs() < start + 300) {
            EXPECT_FLOAT_EQ(ScreenY("Title"), titleStart);
        }
        if (driver.NowMs() < start + 1000) {
            EXPECT_FLOAT_EQ(ScreenY("RegularGameButton"), buttonsStart);
        }
    }

    EXPECT_FLOAT_EQ(ScreenY("Title"), titleTarget);
    EXPECT_NEAR(ScreenY("RegularGameButton"), buttonsTarget, 1e-3);
    EXPECT_NEAR(ScreenY("ReverseGameButton"), buttonsTarget, 1e-3);
    // Only heights change.
    EXPECT_FLOAT_EQ(ScreenX("Title"), 400);
    EXPECT_FLOAT_EQ(ScreenX("RegularGameButton"), 272);
    EXPECT_FLOAT_EQ(ScreenX("ReverseGameButton"), 528);
    // An elastic curve swings past its end before it settles.
    EXPECT_LT(titleLowest, titleTarget - 10);
    // The buttons rise from below, so their overshoot is upwards, past about 199.33, while the
    // title comes from above and must dip under 410.
    EXPECT_GT(buttonsHighest, buttonsTarget + 10);
}

TEST_F(HomeScreen, EntryTargetsScaleWithTheScreen) {
    // Set before the load, so the targets are computed for this size: 1080 / 600 gives a scale of
    // 1.8.
    driver.GetApp().SetScreenSize({1440, 1080});
    OpenHome();
    driver.AdvanceMs(2500);
    // 120 and 76 units are 216 and 136.8 pixels on a 1080-pixel-high screen.
    EXPECT_NEAR(ScreenY("Title"), 216 + 540, 1e-3);
    // Half the title is 108 pixels and two thirds of a button 91.2, so the buttons settle at 540 −
    // 199.2 = 340.8.
    EXPECT_NEAR(ScreenY("RegularGameButton"), 540 - (108 + 2 * 136.8f / 3), 1e-3);
}

// After the entry at every window shape (and after a turn of the window), the title with its
// cards, the variant buttons and the flags lie inside the window and apart.
TEST_F(HomeScreen, EveryShapeShowsTheWholeHomeScreen) {
    // The title's cards are tilted.
    const auto box = [&](const std::string& path) { return BoxOnScreen(driver.Require(path)); };
    const auto expectShown = [&](engine::Vec2 window, const std::string& when) {
        // The cards are listed beside the title because its box is measured without its children,
        // which may reach beyond it.
        for (const char* path : {"Title", "Title/LeftCard", "Title/RightCard", "RegularGameButton",
                                 "ReverseGameButton", "LanguageButtons"}) {
            const ScreenBox b = box(path);
            EXPECT_GE(b.left, -0.5f) << when << " " << path;
            EXPECT_GE(b.bottom, -0.5f) << when << " " << path;
            EXPECT_LE(b.right, window.x + 0.5f) << when << " " << path;
            EXPECT_LE(b.top, window.y + 0.5f) << when << " " << path;
        }
        EXPECT_LT(box("RegularGameButton").right, box("ReverseGameButton").left) << when;
        // These comparisons also fix the stacking: the flags lowest, the variant buttons above
        // them and the title on top.
        EXPECT_LT(box("RegularGameButton").top, box("Title").bottom) << when;
        EXPECT_LT(box("LanguageButtons").top, box("RegularGameButton").bottom) << when;
    };
    for (const engine::Vec2 window :
         {engine::Vec2{480, 800}, engine::Vec2{1080, 2340}, engine::Vec2{800, 600},
          engine::Vec2{1920, 1080}, engine::Vec2{2560, 1080}}) {
        const std::string name = std::to_string(static_cast<int>(window.x)) + "x" +
                                 std::to_string(static_cast<int>(window.y));
        driver.GetApp().SetScreenSize(window);
        OpenHome();
        driver.AdvanceMs(2500);
        expectShown(window, name);
        const engine::Vec2 turned{window.y, window.x};
        driver.GetApp().SetScreenSize(turned);
        // With the entry over, a single frame must be enough for the layout to follow the turn. As
        // 480 by 800 becomes 800 by 480, the five windows give ten shapes.
        driver.RunFrame();
        expectShown(turned, name + " turned");
        // Turned while the title and the buttons are still flying in: they land for the new
        // shape, where they would have landed had it been the shape from the start.
        driver.GetApp().SetScreenSize(window);
        OpenHome();
        // By now the title has been under way for 1000 ms and the buttons for 300, so the turn has
        // to change the targets of animations already started.
        driver.AdvanceMs(1300);
        driver.GetApp().SetScreenSize(turned);
        driver.AdvanceMs(2500);
        expectShown(turned, name + " turned during the entry");
    }
}

TEST_F(HomeScreen, LeavingDuringTheEntryAnimationSilencesTheRemainingSwipes) {
    OpenHome();
    // Leaves before the first swipe is due at 300 ms; the 3000 ms in the game then pass both swipe
    // times, so a leftover callback would be heard.
    driver.AdvanceMs(100);
    ASSERT_TRUE(driver.Touch("RegularGameButton"));
    ASSERT_EQ(ScreenName(), "GameScene");
    driver.AdvanceMs(3000);
    EXPECT_TRUE(PlayTimes("swipe").empty());
}

TEST_F(HomeScreen, BackKeyOnAndroidSendsTheAppToTheBackground) {
    OpenHome();
    engine::Platform::NotifyBackKey();  // not on Android: ignored
    // A frame runs before the count is read, so that a key kept for the next update would show
    // itself.
    driver.RunFrame();
    EXPECT_EQ(sentToBackground, 0);

    SetAndroid(true);
    engine::Platform::NotifyBackKey();
    driver.RunFrame();
    EXPECT_EQ(sentToBackground, 1);
    EXPECT_EQ(ScreenName(), "HomeScene");
    EXPECT_EQ(Prefs().GetLanguage(), Language::serbian);
    EXPECT_EQ(Prefs().GetGameType(), GameType::regular);

    driver.RunFrame();  // the key is spent with its frame
    EXPECT_EQ(sentToBackground, 1);
}

TEST_F(HomeScreen, BackKeyInTheFrameOfAVariantTouchPutsTheLoadOffOneFrame) {
    SetAndroid(true);
    OpenHome();

    // Announced before the touch, so that one frame sees both. The request for the background
    // wins, and only the wiring's button sound is heard, as the second one comes with the load.
    engine::Platform::NotifyBackKey();
    ASSERT_TRUE(driver.Touch("ReverseGameButton"));
    EXPECT_EQ(sentToBackground, 1);
    EXPECT_EQ(ScreenName(), "HomeScene");
    EXPECT_EQ(PlayTimes("button").size(), 1u);

    driver.RunFrame();
    EXPECT_EQ(ScreenName(), "GameScene");
    EXPECT_EQ(Prefs().GetGameType(), GameType::reverse);
}

TEST_F(HomeScreen, SettledLayoutKeepsEveryControlOnScreenAndApart) {
    OpenHome();
    driver.AdvanceMs(3000);
    // The multiplayer button is measured although it is hidden, so its place has to stay free of
    // the other controls.
    const std::vector<const char*> paths = {"Title", "RegularGameButton", "ReverseGameButton",
                                            "MultiplayerButton", "LanguageButtons"};
    std::vector<ScreenBox> boxes;
    for (const char* path : paths) boxes.push_back(BoxOnScreen(driver.Require(path)));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_GE(boxes[i].left, 0) << paths[i];
        EXPECT_GE(boxes[i].bottom, 0) << paths[i];
        EXPECT_LE(boxes[i].right, 800) << paths[i];
        EXPECT_LE(boxes[i].top, 600) << paths[i];
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const ScreenBox& a = boxes[i];
            const ScreenBox& b = boxes[j];
            // A gap on one axis is enough, and boxes that share an edge count as apart. Since j
            // starts after i, each of the ten pairs is compared once.
            const bool apart =
                a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom;
            EXPECT_TRUE(apart) << paths[i] << " overlaps " << paths[j];
        }
    }
    EXPECT_FALSE(driver.IsVisible("MultiplayerButton"));
}

}  // namespace
}  // namespace vorlin::test
