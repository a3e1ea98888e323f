#pragma once

#include "settings/app_settings.h"

namespace vorlin {

// The services of one app: built once where the app starts (main, the command line's app
// runner, each test fixture) and handed to its screens' controllers, which hand the parts down
// to what they make. Nothing reaches them through a global, so two apps can share a process.
struct AppServices {
    AppSettings settings;
};

}  // namespace vorlin
