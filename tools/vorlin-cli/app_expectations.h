#pragma once

// The steps that check what the app shows, at once or within a time; each throws ScriptError
// saying what it found instead.
#include <cstdint>
#include <string>

#include "app_session.h"

namespace vorlin::cli {

// The first text label at path or below shows exactly text.
void ExpectText(AppSession& app, const std::string& path, const std::string& text);
void ExpectVisible(AppSession& app, const std::string& path);
void ExpectHidden(AppSession& app, const std::string& path);

void WaitUntilVisible(AppSession& app, const std::string& path, std::int64_t maxMs);
void WaitUntilUserTurn(AppSession& app, std::int64_t maxMs);

}  // namespace vorlin::cli
