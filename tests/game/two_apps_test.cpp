// Two apps in one process, each over its own services: what one plays never shows in the other
// (its preferences and counters, its statistics, its saved game, its language and variant).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ads_testing.h"
#include "engine/headless/headless_driver.h"
#include "engine/platform/log.h"
#include "engine/prefs/prefs_test_support.h"
#include "engine/screen/screen.h"
#include "game/game_vc.h"
#include "saves/saved_game_store.h"
#include "screens/screens.h"
#include "shell/app_services.h"
#include "stats/firebase_storage_type.h"

namespace vorlin::test {
namespace {

using ::testing::Contains;
using ::testing::Not;

// One headless app on its own virtual clock, with its preferences (and the saved game beside
// them) in a folder of its own.
struct HeadlessApp {
    HeadlessApp(const std::filesystem::path& folder, Language language, GameType variant,
                std::uint64_t seed)
        : services({}, folder / "prefs.json"), random(seed) {
        services.prefs.SetLanguage(language);
        services.prefs.SetGameType(variant);
        services.prefs.SetSoundSettings(false);
        services.fbDatabaseManager.SetSink(
            {[this](const std::string& type, const std::string&) { records.push_back(type); },
             [this](const std::string& type) { records.push_back(type); }});
        RegisterScreens(driver.GetApp(), services);
        driver.Load("GameScene");
        Game().random = &random;
    }

    GameVC& Game() { return *driver.GetApp().Current()->FindController<GameVC>(); }
    bool EndPopupShown() { return driver.IsVisible("EndPanel"); }

    // One step of play: the user's first hand card when it is the user's turn, else a little
    // time on this app's clock.
    void Step() {
        engine::AdsTesting::WaitIdle();
        if (EndPopupShown()) return;
        if (Game().IsChoosingCardEnabled()) {
            driver.TouchChild("BPCards", 0);
        } else {
            driver.AdvanceMs(50);
        }
    }

    // Declared before the driver: the screens it runs hold references to them.
    AppServices services;
    std::vector<std::string> records;  // the kinds of the statistics sent
    RandomEngine random;
    engine::HeadlessDriver driver{VORLIN_ASSETS_DIR};
};

class TwoApps : public ::testing::Test {
  protected:
    engine::Log::Sink previousLog_;
    engine::testing::TempFolder folder;
    std::optional<HeadlessApp> english;
    std::optional<HeadlessApp> serbian;

    void SetUp() override {
        previousLog_ = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        std::filesystem::create_directories(folder.Path() / "en");
        std::filesystem::create_directories(folder.Path() / "sr");
        english.emplace(folder.Path() / "en", Language::english, GameType::regular, 3);
        serbian.emplace(folder.Path() / "sr", Language::serbian, GameType::reverse, 8);
    }
    void TearDown() override {
        english.reset();
        serbian.reset();
        engine::Log::SetSink(previousLog_);
    }

    // Both play, frame for frame in turn, until both show their end popup.
    bool PlayBothToTheEndOfTheirFirstSingleGame() {
        for (int step = 0; step < 20000; ++step) {
            if (english->EndPopupShown() && serbian->EndPopupShown()) return true;
            english->Step();
            serbian->Step();
        }
        return false;
    }
};

TEST_F(TwoApps, EachCountsSendsShowsAndSavesOnlyItsOwnGame) {
    ASSERT_TRUE(PlayBothToTheEndOfTheirFirstSingleGame());

    for (HeadlessApp* app : {&*english, &*serbian}) {
        EXPECT_EQ(app->services.prefs.GetGamesPlayedCount(), 1) << "a count of the other's game";
        EXPECT_EQ(app->Game().GetMatch().SingleGamesPlayed(), 1);
    }
    EXPECT_THAT(english->records, Contains(FirebaseStorageType::GAMES_STARTED_REGULAR));
    EXPECT_THAT(english->records, Not(Contains(FirebaseStorageType::GAMES_STARTED_REVERSE)));
    EXPECT_THAT(serbian->records, Contains(FirebaseStorageType::GAMES_STARTED_REVERSE));
    EXPECT_THAT(serbian->records, Not(Contains(FirebaseStorageType::GAMES_STARTED_REGULAR)));
    EXPECT_EQ(english->Game().GetMatch().GetVariant(), GameType::regular);
    EXPECT_EQ(serbian->Game().GetMatch().GetVariant(), GameType::reverse);
    EXPECT_EQ(english->services.prefs.GetLanguage(), Language::english);
    EXPECT_EQ(serbian->services.prefs.GetLanguage(), Language::serbian);
    EXPECT_EQ(english->driver.Text("MenuPanel/Menu/StatisticsButton"), "STATISTICS");
    EXPECT_EQ(serbian->driver.Text("MenuPanel/Menu/StatisticsButton"), "STATISTIKA");
    // Different seeds: different decks, so a leak of one match into the other shows.
    EXPECT_NE(english->Game().GetMatch().GetPlayers().bottom.cardsTaken,
              serbian->Game().GetMatch().GetPlayers().bottom.cardsTaken);

    // Each saved game lies beside its own preferences and is of its own match.
    for (HeadlessApp* app : {&*english, &*serbian}) {
        const std::optional<SavedGame> saved = CurrentSavedGame(app->services.store).Load();
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->match.GetVariant(), app->Game().GetMatch().GetVariant());
        EXPECT_EQ(saved->match.GetPlayers().bottom.cardsTaken,
                  app->Game().GetMatch().GetPlayers().bottom.cardsTaken);
    }
    EXPECT_NE(CurrentSavedGame(english->services.store).File(),
              CurrentSavedGame(serbian->services.store).File());
}

}  // namespace
}  // namespace vorlin::test
