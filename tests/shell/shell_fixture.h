#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/db/database.h"
#include "engine/db/embedded_tree_database.h"
#include "engine/platform/platform.h"
#include "game/game_screen_fixture.h"
#include "shell/home_vc.h"
#include "stats/fb_database_manager.h"

namespace vorlin::test {

// The whole app headless, from the home screen on, with the sounds heard and their times.
class ShellTest : public GameScreenTest {
  protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        previousValues_ = engine::Platform::Values();
        previousHook_ = engine::Platform::SetSendToBackgroundHook([this] { ++sentToBackground; });
    }

    void TearDown() override {
        engine::Platform::SetSendToBackgroundHook(previousHook_);
        engine::Platform::SetValues(previousValues_);
        GameScreenTest::TearDown();
    }

    void SetAndroid(bool isAndroid) {
        engine::PlatformValues values = engine::Platform::Values();
        values.isAndroid = isAndroid;
        engine::Platform::SetValues(values);
    }

    HomeVC& OpenHome() {
        driver.Load("HomeScene");
        return Home();
    }

    HomeVC& Home() {
        auto* home = driver.GetApp().Current()->FindController<HomeVC>();
        if (home == nullptr) throw std::logic_error("the home screen is not open");
        return *home;
    }

    std::string ScreenName() { return driver.GetApp().CurrentName(); }

    // The times at which the effect "Audio/<name>" was heard.
    std::vector<std::int64_t> PlayTimes(const std::string& name) {
        std::vector<std::int64_t> times;
        for (const engine::PlayRecord& play : driver.Audio().Plays()) {
            if (play.clip == "Audio/" + name) times.push_back(play.timeMs.value_or(-1));
        }
        return times;
    }

    std::size_t PlayCount() { return driver.Audio().PlayCount(); }

    // A screen position in pixels from the bottom-left.
    float ScreenY(const std::string& path) { return driver.Require(path).GetScreenPosition().y; }
    float ScreenX(const std::string& path) { return driver.Require(path).GetScreenPosition().x; }

    // How often the app asked to be sent to the background.
    int sentToBackground = 0;

  private:
    engine::PlatformValues previousValues_;
    engine::Platform::BackgroundHook previousHook_;
};

}  // namespace vorlin::test
