/*
 * Takes the place of the process's log sink for as long as the object lives and counts errors,
 * pairings and restarted watches from the lines that pass. Each line is sorted by its level first
 * and then by its wording, so the counts depend on the exact text of the messages. A mutex guards
 * the counts, as lines may come from several threads while others read them. The destructor puts
 * the earlier sink back.
 */
#include "load/log_tally.h"

#include <cstdlib>
#include <iostream>

namespace vorlin::matchmaker {

namespace {
constexpr std::size_t kErrorsShown = 200;
}  // namespace

WatchRestart WatchRestartIn(std::string_view line) {
    if (!line.starts_with("db: ")) return WatchRestart::none;
    if (line.starts_with("db: the connection was disturbed; watching ") &&
        line.ends_with(" again")) {
        return WatchRestart::disturbed;
    }
    // What ends this way but is not the "brought nothing" form falls through to notStarted. "db:
    // the watch of a brought nothing; watching again" gives silent.
    if (!line.ends_with("; watching again")) return WatchRestart::none;
    if (line.starts_with("db: the watch of ") &&
        line.find(" brought nothing; ") != std::string_view::npos) {
        return WatchRestart::silent;
    }
    return WatchRestart::notStarted;
}

LogTally::LogTally()
    : previous_(engine::Log::SetSink(
          [this](engine::LogLevel level, std::string_view line) { Count(level, line); })) {
    // With the variable set, every line is also appended to that file, whatever its level.
    if (const char* file = std::getenv("VORLIN_LOAD_LOG")) whole_.open(file, std::ios::app);
}

LogTally::~LogTally() {
    engine::Log::SetSink(std::move(previous_));
}

void LogTally::Count(engine::LogLevel level, std::string_view line) {
    std::lock_guard lock(mutex_);
    if (whole_.is_open()) whole_ << line << '\n';
    if (level == engine::LogLevel::error) {
        // Errors past the first 200 are still counted, just not printed.
        if (++errors_ <= kErrorsShown) std::cerr << "[error] " << line << '\n';
    } else if (line.starts_with("matchmaker: game ")) {
        ++pairings_;
    } else {
        const int kind = static_cast<int>(WatchRestartIn(line));
        // Ordinary lines are counted under none as well; DescribeRestarts leaves that kind out.
        if (restarts_[kind]++ == 0) firstRestart_[kind] = line;
    }
}

std::size_t LogTally::Pairings() const {
    std::lock_guard lock(mutex_);
    return pairings_;
}

std::size_t LogTally::Restarts(WatchRestart why) const {
    std::lock_guard lock(mutex_);
    return restarts_[static_cast<int>(why)];
}

std::size_t LogTally::Errors() const {
    std::lock_guard lock(mutex_);
    return errors_;
}

std::string LogTally::DescribeRestarts() const {
    // Restarts takes the mutex itself, so these calls must come before the lock below; a
    // std::mutex cannot be locked twice by one thread.
    const std::size_t notStarted = Restarts(WatchRestart::notStarted);
    const std::size_t silent = Restarts(WatchRestart::silent);
    const std::size_t disturbed = Restarts(WatchRestart::disturbed);
    std::string text = std::to_string(notStarted + silent + disturbed) +
                       " in all: " + std::to_string(notStarted) + " could not start, " +
                       std::to_string(silent) + " brought nothing, " + std::to_string(disturbed) +
                       " after a disturbance";
    std::lock_guard lock(mutex_);
    for (const WatchRestart kind :
         {WatchRestart::notStarted, WatchRestart::silent, WatchRestart::disturbed}) {
        const std::string& first = firstRestart_[static_cast<int>(kind)];
        if (!first.empty()) text += "\n  first: " + first;
    }
    return text;
}

}  // namespace vorlin::matchmaker
