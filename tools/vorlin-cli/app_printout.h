#pragma once

// What a run prints on standard output besides the online game's lines (app_online_lines.h).
#include <filesystem>
#include <iosfwd>
#include <string>

#include "app_session.h"
#include "engine/db/database.h"

namespace vorlin::cli {

// print PATH: "PATH: <its text>".
void PrintElement(AppSession& app, const std::string& path);

// The screen, the status line and the popups shown.
void PrintScreen(AppSession& app, std::ostream& out);

// The statistics tree once everything started has been written. The tree printed is the one in
// memory: with a file, first what of it the file did not get, so that the tree stays the end of
// the report.
void PrintStatistics(const engine::Database& database, const std::filesystem::path& file,
                     std::ostream& out);

}  // namespace vorlin::cli
