/*
 * Gives the settings tests a preferences store of their own and a way to capture logged errors.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/log.h"
#include "engine/prefs/prefs_store.h"
#include "engine/prefs/prefs_test_support.h"

namespace vorlin::testing {

// Installs a fresh in-memory store as the process-wide one for each test.
class InMemoryPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::SetDefaultPrefs(std::make_unique<engine::PrefsStore>()); }
    void TearDown() override { engine::SetDefaultPrefs(nullptr); }
    // Looks the store up on each call, so it follows a store that a test installs itself.
    engine::PrefsStore& Store() { return engine::DefaultPrefs(); }
};

using engine::testing::EnvVar;
using engine::testing::TempFolder;
using engine::testing::WriteFile;

// Collects the error lines logged while it lives.
class ErrorLog {
  public:
    ErrorLog() {
        // The sink captures this, so the object must stay at its address while installed; hence
        // the deleted copies.
        previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::error) lines.emplace_back(line);
        });
    }
    // Puts the former sink back, so nested logs must end in reverse order.
    ~ErrorLog() { engine::Log::SetSink(std::move(previous_)); }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    std::vector<std::string> lines;

  private:
    engine::Log::Sink previous_;
};

}  // namespace vorlin::testing
