/*
 * Keeps measured durations as milliseconds and turns them into a count and percentiles on request.
 * Figures copies the samples under the lock and sorts the copy outside it, so threads that add
 * wait only for the copy.
 */
#include "load/durations.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vorlin::matchmaker {

namespace {
double Percentile(const std::vector<double>& sorted, double fraction) {
    const auto rank =
        static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    // The rank counts from 1: ten samples and 0.5 give rank 5, index 4. The max keeps rank 0 from
    // wrapping around; sorted must not be empty.
    return sorted[std::max<std::size_t>(rank, 1) - 1];
}
}  // namespace

void Durations::Add(std::chrono::steady_clock::duration duration) {
    const double ms = std::chrono::duration<double, std::milli>(duration).count();
    std::lock_guard lock(mutex_);
    milliseconds_.push_back(ms);
}

DurationFigures Durations::Figures() const {
    std::vector<double> sorted;
    {
        std::lock_guard lock(mutex_);
        sorted = milliseconds_;
    }
    if (sorted.empty()) return {};
    std::sort(sorted.begin(), sorted.end());
    return {sorted.size(), Percentile(sorted, 0.5), Percentile(sorted, 0.99), sorted.back()};
}

std::string Describe(const DurationFigures& figures) {
    char text[128];
    std::snprintf(text, sizeof text, "median %.2f ms, p99 %.2f ms, max %.2f ms", figures.medianMs,
                  figures.p99Ms, figures.maxMs);
    return text;
}

}  // namespace vorlin::matchmaker
