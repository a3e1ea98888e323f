#pragma once

#include "settings/app_settings.h"

namespace vorlin::app {

// The statistics' (and the online mode's) database: the NATS servers the settings name, else the
// embedded file, which the database opens by itself on first use.
void InstallTheDatabase(const AppSettings& settings);

}  // namespace vorlin::app
