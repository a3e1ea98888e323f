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

namespace vorlin::testing {

// Installs a fresh in-memory store as the process-wide one for each test.
class InMemoryPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::SetDefaultPrefs(std::make_unique<engine::PrefsStore>()); }
    void TearDown() override { engine::SetDefaultPrefs(nullptr); }
    engine::PrefsStore& Store() { return engine::DefaultPrefs(); }
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "vorlin-settings-XXXXXX";
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Collects the error lines logged while it lives.
class ErrorLog {
  public:
    ErrorLog() {
        previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::error) lines.emplace_back(line);
        });
    }
    ~ErrorLog() { engine::Log::SetSink(std::move(previous_)); }
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    std::vector<std::string> lines;

  private:
    engine::Log::Sink previous_;
};

// Sets or clears an environment variable and puts the old value back afterwards.
class EnvVar {
  public:
    EnvVar(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
        if (const char* old = ::getenv(name_.c_str())) old_ = old;
        Set(value);
    }
    ~EnvVar() { Set(old_); }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

  private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    std::string name_;
    std::optional<std::string> old_;
};

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace vorlin::testing
