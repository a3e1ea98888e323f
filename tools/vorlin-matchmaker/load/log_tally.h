#pragma once

#include <cstddef>
#include <mutex>
#include <string_view>

#include "engine/platform/log.h"

namespace vorlin::matchmaker {

// The log of a load run: a thousand pairings and the listeners' retries under load would bury
// the figures, so the informational lines are only counted; errors still go to standard error.
class LogTally {
  public:
    LogTally();
    // Restores the log as it was.
    ~LogTally();
    LogTally(const LogTally&) = delete;
    LogTally& operator=(const LogTally&) = delete;

    std::size_t Pairings() const;
    // Listeners whose watch could not start in time and were started again.
    std::size_t WatchRetries() const;
    std::size_t Errors() const;

  private:
    void Count(engine::LogLevel level, std::string_view line);

    mutable std::mutex mutex_;
    std::size_t pairings_ = 0;
    std::size_t watchRetries_ = 0;
    std::size_t errors_ = 0;
    engine::Log::Sink previous_;
};

}  // namespace vorlin::matchmaker
