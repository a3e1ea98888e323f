#pragma once

#include <cstddef>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/platform/log.h"

namespace vorlin::matchmaker {

// Why a listener's log line says it watches again.
enum class WatchRestart { none, notStarted, silent, disturbed };

// From the listener's lines: "db: cannot watch K: ...; watching again" (the watch could not
// start), "db: the watch of K brought nothing; watching again", "db: the connection was disturbed;
// watching K again".
WatchRestart WatchRestartIn(std::string_view line);

// The log of a load run: thousands of pairings and the listeners' retries under load would bury
// the figures, so the informational lines are only counted; errors still go to standard error
// (the first few hundred). With VORLIN_LOAD_LOG set, every line also goes to that file.
class LogTally {
  public:
    LogTally();
    // Restores the log as it was.
    ~LogTally();
    LogTally(const LogTally&) = delete;
    LogTally& operator=(const LogTally&) = delete;

    std::size_t Pairings() const;
    std::size_t Restarts(WatchRestart why) const;
    std::size_t Errors() const;
    // "12 in all: 2 could not start, 10 brought nothing, 0 after a disturbance", and the first
    // line of each kind.
    std::string DescribeRestarts() const;

  private:
    void Count(engine::LogLevel level, std::string_view line);

    mutable std::mutex mutex_;
    std::size_t pairings_ = 0;
    std::size_t restarts_[4] = {0, 0, 0, 0};
    std::string firstRestart_[4];  // by kind: why it happened
    std::size_t errors_ = 0;
    std::ofstream whole_;  // before the sink that writes to it
    engine::Log::Sink previous_;
};

}  // namespace vorlin::matchmaker
