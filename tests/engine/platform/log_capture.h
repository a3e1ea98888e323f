/*
 * Replaces the log's sink with one that stores each line and its level, and puts the former sink
 * back on destruction. Captures that overlap must end in the reverse order of their start, or an
 * ended one's sink is installed again.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/log.h"

// Collects what is logged while it lives.
class LogCapture {
  public:
    LogCapture() {
        previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            lines_.emplace_back(level, std::string(line));
        });
    }
    ~LogCapture() { engine::Log::SetSink(std::move(previous_)); }
    // The installed sink holds this object's address, so the object has to stay where it was
    // built.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Lines(engine::LogLevel level) const {
        std::vector<std::string> found;
        for (const auto& [lineLevel, text] : lines_) {
            if (lineLevel == level) found.push_back(text);
        }
        return found;
    }

  private:
    engine::Log::Sink previous_;
    std::vector<std::pair<engine::LogLevel, std::string>> lines_;
};
