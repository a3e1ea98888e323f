#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/headless/headless_driver.h"
#include "engine/platform/log.h"
#include "engine/prefs/prefs_store.h"
#include "engine/screen/screen.h"
#include "game/game_vc.h"
#include "settings/player_prefs_utils.h"
#include "shell/screens.h"
#include "stats/fb_database_manager.h"

namespace vorlin::test {

// The game screen headless on a virtual clock, over a fresh in-memory preferences store, with
// the statistics recorded instead of sent.
class GameScreenTest : public ::testing::Test {
  protected:
    struct Record {
        std::string type;
        std::string value;  // empty for a counter increment
    };

    void SetUp() override {
        engine::SetDefaultPrefs(std::make_unique<engine::PrefsStore>());
        previousLog_ = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        FBDatabaseManager::SetSink({[this](const std::string& type, const std::string& value) {
                                        records.push_back({type, value});
                                    },
                                    [this](const std::string& type) {
                                        records.push_back({type, ""});
                                    }});
        RegisterScreens(driver.GetApp());
    }

    void TearDown() override {
        FBDatabaseManager::SetSink({});
        engine::Log::SetSink(previousLog_);
    }

    // Opens the game screen; its first game starts at once.
    GameVC& OpenGame() {
        driver.Load("GameScene");
        return Game();
    }

    GameVC& Game() {
        auto* game = driver.GetApp().Current()->FindController<GameVC>();
        if (game == nullptr) throw std::logic_error("the game screen is not open");
        return *game;
    }

    std::vector<std::string> Sounds() { return driver.Audio().ClipsPlayed(); }

    std::string Status() { return driver.Text("MoveDescriptionText"); }

    engine::HeadlessDriver driver{VORLIN_ASSETS_DIR};
    std::vector<Record> records;
    std::vector<std::string> log;

  private:
    engine::Log::Sink previousLog_;
};

}  // namespace vorlin::test
