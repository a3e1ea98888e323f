/*
 * Gives a settings test two preference readers over one store opened without a file, and swaps the
 * log sink for a collector that keeps error lines until its destructor puts the earlier sink back.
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
#include "settings/player_prefs_utils.h"

namespace vorlin::testing {

// A fresh in-memory store for each test, and the preferences over it.
class InMemoryPrefsTest : public ::testing::Test {
  protected:
    engine::PrefsStore& Store() { return store_; }

  private:
    engine::PrefsStore store_;

  protected:
    // Both are built from store_, so they must stay declared after it: members are initialised in
    // declaration order.
    PlayerPrefsUtils prefs{store_};
    MPPrefs mpPrefs{store_};
};

using engine::testing::EnvVar;
using engine::testing::TempFolder;
using engine::testing::WriteFile;

// Collects the error lines logged while it lives.
class ErrorLog {
  public:
    ErrorLog() {
        previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::error) lines.emplace_back(line);
        });
    }
    ~ErrorLog() { engine::Log::SetSink(std::move(previous_)); }
    // The installed sink captures this, so a copy would not collect lines and would restore a sink
    // of its own.
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    std::vector<std::string> lines;

  private:
    engine::Log::Sink previous_;
};

}  // namespace vorlin::testing
