/*
 * Gives tests scoped control over things outside the test itself: a scratch folder, the log sink
 * and an environment variable, with helpers that read and write whole files in binary mode. Each
 * of the three classes changes something in its constructor and undoes it in its destructor. Two
 * captures, or two overrides of one variable, must therefore end in reverse order of creation, or
 * an older value is put back over a newer one.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/log.h"

namespace engine::testing {

// A fresh folder under base, removed with everything in it.
class TempFolder {
  public:
    explicit TempFolder(
        const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string and not a path.
        std::string pattern = base / "vorlin-prefs-XXXXXX";
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code overload reports a failed removal instead of throwing; an exception
        // leaving a destructor would end the program.
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

    // Names in the folder that start with prefix.
    std::vector<std::filesystem::path> Matching(const std::string& prefix) const {
        std::vector<std::filesystem::path> found;
        for (const auto& item : std::filesystem::directory_iterator(path_)) {
            if (item.path().filename().string().starts_with(prefix)) found.push_back(item.path());
        }
        return found;
    }

  private:
    std::filesystem::path path_;
};

// Collects what is logged while it lives.
class LogCapture {
  public:
    LogCapture() {
        previous_ = Log::SetSink([this](LogLevel level, std::string_view line) {
            (level == LogLevel::error ? errors : infos).emplace_back(line);
        });
    }
    ~LogCapture() { Log::SetSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> errors;
    std::vector<std::string> infos;

  private:
    Log::Sink previous_;
};

// Sets or clears an environment variable and puts the old value back afterwards.
class EnvVar {
  public:
    EnvVar(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
        // Copied into a string before Set runs, because a later setenv may invalidate the pointer
        // getenv returned. An unset variable leaves old_ empty, so the destructor unsets it rather
        // than setting it to "".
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

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace engine::testing
