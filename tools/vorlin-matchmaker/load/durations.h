#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace vorlin::matchmaker {

struct DurationFigures {
    std::size_t count = 0;
    double medianMs = 0;
    double p99Ms = 0;
    double maxMs = 0;
};

// Measured durations, added from any thread.
class Durations {
  public:
    void Add(std::chrono::steady_clock::duration duration);
    // Nearest-rank percentiles; all zero when nothing was added.
    DurationFigures Figures() const;

  private:
    mutable std::mutex mutex_;
    std::vector<double> milliseconds_;
};

// "median 1.23 ms, p99 4.56 ms, max 7.89 ms".
std::string Describe(const DurationFigures& figures);

}  // namespace vorlin::matchmaker
