#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace vorlin::matchmaker {

// What one node's monitoring endpoint says of its load: the JetStream consumers it holds (every
// listener's watch is one), its resident memory, and its JetStream store.
struct NodeFigures {
    std::int64_t consumers = 0;
    std::int64_t memoryBytes = 0;  // GET /varz: "mem"
    std::int64_t storeBytes = 0;   // GET /jsz: "storage" (or "store")
};

// From the answers of GET /jsz and GET /varz; none unless both are such reports.
std::optional<NodeFigures> ParseNodeFigures(const std::string& jsz, const std::string& varz);

// The same, asked of the node whose monitoring port this is; none also when it does not answer.
std::optional<NodeFigures> ReadNodeFigures(int monitorPort, std::chrono::milliseconds timeout);

}  // namespace vorlin::matchmaker
