#pragma once

#include "engine/screen/app.h"
#include "shell/app_services.h"

namespace vorlin {

// Tells the app which controllers each of its screens gets; they are handed the app's services,
// which outlive the app.
void RegisterScreens(engine::App& app, AppServices& services);

}  // namespace vorlin
