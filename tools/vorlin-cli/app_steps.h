#pragma once

// One step of an app script (docs/app-scripts.md), read and checked before anything runs.
#include "app_script_reader.h"
#include "app_session.h"

namespace vorlin::cli {

// Runs the step on the app; a step that does not hold throws ScriptError (or the driver's own
// error for a missing element).
void RunStep(AppSession& app, const Step& step);

}  // namespace vorlin::cli
