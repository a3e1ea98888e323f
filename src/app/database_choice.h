#pragma once

#include <memory>

#include "engine/nats/nats_tree_database.h"
#include "multiplayer/game_database.h"
#include "settings/app_settings.h"
#include "settings/player_prefs_utils.h"

namespace vorlin::app {

// The statistics' (and the online mode's) database on the NATS servers the settings name, with
// the opener of each game's own connection set in openGame; none when the settings name no
// servers (the app keeps its statistics in the embedded file then, and openGame stays empty).
std::shared_ptr<engine::NatsTreeDatabase> ConnectTheOnlineDatabase(const AppSettings& settings,
                                                                   MPPrefs& mpPrefs,
                                                                   GameDatabaseOpener& openGame);

}  // namespace vorlin::app
