#pragma once

#include "engine/screen/app.h"

namespace vorlin {

// Tells the app which controllers each of its screens gets.
void RegisterScreens(engine::App& app);

}  // namespace vorlin
