#pragma once

#include <memory>

#include "engine/nats/nats_tree_database.h"
#include "settings/app_settings.h"
#include "settings/player_prefs_utils.h"

namespace vorlin::app {

// The statistics' (and the online mode's) database: the NATS servers the settings name, else the
// embedded file, which the database opens by itself on first use. Answers the NATS backend it
// installed, if any.
std::shared_ptr<engine::NatsTreeDatabase> InstallTheDatabase(const AppSettings& settings,
                                                             MPPrefs& mpPrefs);

}  // namespace vorlin::app
