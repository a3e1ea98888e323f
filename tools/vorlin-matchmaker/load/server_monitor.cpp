/*
 * Follows the load of several server nodes through a run by reading their figures again and again
 * and folding each reading into that node's series. The constructor takes the first reading itself
 * and then starts the sampling thread; Stop ends that thread and takes the closing readings on the
 * caller's thread. The mutex guards the series and the stop flag, and is not held during a
 * request.
 */
#include "load/server_monitor.h"

#include <algorithm>
#include <cstdio>

namespace vorlin::matchmaker {

namespace {

constexpr auto kEvery = std::chrono::seconds(1);
constexpr auto kAnswerWait = std::chrono::milliseconds(2000);

double Megabytes(std::int64_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

void AddSample(NodeSeries& series, const NodeFigures& sample) {
    if (series.samples == 0) {
        // The first sample sets start and peak; end is overwritten each time, so it is the last
        // sample the node answered.
        series.start = sample;
        series.peak = sample;
    }
    series.peak.consumers = std::max(series.peak.consumers, sample.consumers);
    series.peak.memoryBytes = std::max(series.peak.memoryBytes, sample.memoryBytes);
    series.peak.storeBytes = std::max(series.peak.storeBytes, sample.storeBytes);
    series.end = sample;
    ++series.samples;
}

std::string DescribeSeries(const std::string& node, const NodeSeries& series) {
    if (series.samples == 0) return node + ": never answered";
    char text[256];
    // Text beyond 255 characters is cut off, which a very long node name could cause.
    std::snprintf(text, sizeof text,
                  "%s: consumers %lld / %lld / %lld, memory %.1f / %.1f MB, store %.2f / %.2f MB",
                  node.c_str(), static_cast<long long>(series.start.consumers),
                  static_cast<long long>(series.peak.consumers),
                  static_cast<long long>(series.end.consumers), Megabytes(series.peak.memoryBytes),
                  Megabytes(series.end.memoryBytes), Megabytes(series.peak.storeBytes),
                  Megabytes(series.end.storeBytes));
    return text;
}

ServerMonitor::ServerMonitor(std::vector<int> monitorPorts)
    : ports_(std::move(monitorPorts)), series_(ports_.size()) {
    SampleAll();
    thread_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        // The wait gives false when the second has passed without a stop, and true once stopped_
        // is set, even in mid-wait. The lock is let go around SampleAll, which takes it itself.
        while (!wake_.wait_for(lock, kEvery, [this] { return stopped_; })) {
            lock.unlock();
            SampleAll();
            lock.lock();
        }
    });
}

ServerMonitor::~ServerMonitor() {
    Stop();
}

void ServerMonitor::Stop(std::chrono::milliseconds bound) {
    {
        std::lock_guard lock(mutex_);
        // A second call, such as the destructor's after an explicit Stop, must not join the thread
        // again.
        if (stopped_) return;
        stopped_ = true;
    }
    wake_.notify_all();
    thread_.join();
    const auto deadline = std::chrono::steady_clock::now() + bound;
    SampleAll();
    // Runs until two readings in a row give the same total: 40, 12, 0, 0 ends at the second 0. The
    // -1 matches no real total, so at least one more reading follows unless the bound is already
    // used up. The bound is checked only between rounds, so the last round can run past it.
    for (std::int64_t before = -1; ConsumersNow() != before;) {
        if (std::chrono::steady_clock::now() >= deadline) break;
        before = ConsumersNow();
        std::this_thread::sleep_for(kEvery);
        SampleAll();
    }
}

std::int64_t ServerMonitor::ConsumersNow() const {
    std::lock_guard lock(mutex_);
    std::int64_t consumers = 0;
    for (const NodeSeries& node : series_) consumers += node.end.consumers;
    return consumers;
}

void ServerMonitor::SampleAll() {
    for (std::size_t node = 0; node < ports_.size(); ++node) {
        const std::optional<NodeFigures> sample = ReadNodeFigures(ports_[node], kAnswerWait);
        // A node that does not answer keeps its earlier figures, and ConsumersNow goes on adding
        // its last known count.
        if (!sample) continue;
        std::lock_guard lock(mutex_);
        AddSample(series_[node], *sample);
    }
}

std::vector<NodeSeries> ServerMonitor::Series() const {
    std::lock_guard lock(mutex_);
    return series_;
}

}  // namespace vorlin::matchmaker
