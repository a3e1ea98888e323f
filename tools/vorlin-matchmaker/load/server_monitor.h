#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "load/node_figures.h"

namespace vorlin::matchmaker {

// Each node's figures over a run: as they were at the start, the most each reached, and as
// they were at the end.
struct NodeSeries {
    NodeFigures start;
    NodeFigures peak;  // each figure's own maximum
    NodeFigures end;
    int samples = 0;
};

// The next sample of a node, taken into its series.
void AddSample(NodeSeries& series, const NodeFigures& sample);

// "n1: consumers 12 / 2004 / 0, memory 31.2 / 210.4 / 180.0 MB, store 0.1 / 2.3 / 2.3 MB"
std::string DescribeSeries(const std::string& node, const NodeSeries& series);

// Samples every node's monitoring endpoint about once a second, on a thread of its own, from
// construction until Stop.
class ServerMonitor {
  public:
    explicit ServerMonitor(std::vector<int> monitorPorts);
    // Stops.
    ~ServerMonitor();
    ServerMonitor(const ServerMonitor&) = delete;
    ServerMonitor& operator=(const ServerMonitor&) = delete;

    // Stops sampling, and takes the last sample once the consumers have settled: a removed
    // listener's watch deletes its consumer a moment later. Waits at most bound for that.
    void Stop(std::chrono::milliseconds bound = std::chrono::seconds(15));
    std::vector<NodeSeries> Series() const;

  private:
    void SampleAll();
    std::int64_t ConsumersNow() const;

    const std::vector<int> ports_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopped_ = false;
    std::vector<NodeSeries> series_;
    std::thread thread_;
};

}  // namespace vorlin::matchmaker
