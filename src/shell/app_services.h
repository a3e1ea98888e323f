#pragma once

#include <filesystem>
#include <utility>

#include "engine/prefs/prefs_store.h"
#include "settings/app_settings.h"
#include "settings/own_statistics_store.h"
#include "settings/player_prefs_utils.h"
#include "text/texts.h"

namespace vorlin {

// The services of one app: built once where the app starts (main, the command line's app
// runner, each test fixture) and handed to its screens' controllers, which hand the parts down
// to what they make. Nothing reaches them through a global, so two apps can share a process.
struct AppServices {
    // The preferences in the file given; in memory only without one.
    explicit AppServices(AppSettings appSettings = {}, std::filesystem::path prefsFile = {})
        : settings(std::move(appSettings)), store(std::move(prefsFile)) {}
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    AppSettings settings;
    engine::PrefsStore store;
    PlayerPrefsUtils prefs{store};
    MPPrefs mpPrefs{store};
    OwnStatisticsStore ownStatistics{store};
    Texts texts{prefs, settings};
};

}  // namespace vorlin
