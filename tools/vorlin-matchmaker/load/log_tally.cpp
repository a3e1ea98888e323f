/*
 * Replaces the log's sink while the object lives and puts the former one back at the end. Errors
 * are printed and counted; other lines are counted when their beginning is known and dropped
 * otherwise.
 */
#include "load/log_tally.h"

#include <iostream>

namespace vorlin::matchmaker {

LogTally::LogTally()
    : previous_(engine::Log::SetSink(
          [this](engine::LogLevel level, std::string_view line) { Count(level, line); })) {}

LogTally::~LogTally() {
    engine::Log::SetSink(std::move(previous_));
}

// The level goes first, so an error with a known beginning counts only as an error. The beginnings
// must match the wording of the log calls, or the counts stay at zero.
void LogTally::Count(engine::LogLevel level, std::string_view line) {
    std::lock_guard lock(mutex_);
    if (level == engine::LogLevel::error) {
        ++errors_;
        std::cerr << "[error] " << line << '\n';
    } else if (line.starts_with("matchmaker: game ")) {
        ++pairings_;
    } else if (line.starts_with("db: cannot watch ")) {
        ++watchRetries_;
    }
}

std::size_t LogTally::Pairings() const {
    std::lock_guard lock(mutex_);
    return pairings_;
}

std::size_t LogTally::WatchRetries() const {
    std::lock_guard lock(mutex_);
    return watchRetries_;
}

std::size_t LogTally::Errors() const {
    std::lock_guard lock(mutex_);
    return errors_;
}

}  // namespace vorlin::matchmaker
