#pragma once

#include <filesystem>
#include <memory>
#include <utility>

#include "engine/db/embedded_tree_database.h"
#include "engine/db/tree_database.h"
#include "engine/prefs/prefs_store.h"
#include "multiplayer/game_database.h"
#include "multiplayer/mp_manager.h"
#include "multiplayer/session.h"
#include "saves/continue_request.h"
#include "settings/app_settings.h"
#include "settings/own_statistics_store.h"
#include "settings/player_prefs_utils.h"
#include "stats/fb_database_manager.h"
#include "text/texts.h"

namespace vorlin {

// The services of one app: built once where the app starts (main, the command line's app
// runner, each test fixture) and handed to its screens' controllers, which hand the parts down
// to what they make. Nothing reaches them through a global, so two apps can share a process.
struct AppServices {
    // The preferences in the file given, the statistics in the database given; both in memory
    // only without.
    explicit AppServices(AppSettings appSettings = {}, std::filesystem::path prefsFile = {},
                         std::shared_ptr<engine::TreeDatabase> databaseBackend = nullptr)
        : settings(std::move(appSettings)),
          store(std::move(prefsFile)),
          database(databaseBackend ? std::move(databaseBackend)
                                   : std::make_shared<engine::EmbeddedTreeDatabase>()) {}
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    AppSettings settings;
    engine::PrefsStore store;
    PlayerPrefsUtils prefs{store};
    MPPrefs mpPrefs{store};
    Session session{mpPrefs};
    OwnStatisticsStore ownStatistics{store};
    Texts texts{prefs, settings};
    ContinueRequest continueRequest;
    // The tree the statistics (and the online game) use; the home screen hands it to
    // fbDatabaseManager.
    std::shared_ptr<engine::TreeDatabase> database;
    FBDatabaseManager fbDatabaseManager;
    MPManager mpManager{fbDatabaseManager};
    // Each online game's own connection; empty: the app's database serves every game.
    GameDatabaseOpener gameDatabaseOpener;
};

}  // namespace vorlin
