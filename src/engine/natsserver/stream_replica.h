#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// What one node's monitoring endpoint (GET /jsz?streams=true) says of its own copy of a stream.
//
// A node of a cluster started again from its store answers /healthz with 200 before it has
// heard from the stream's leader (2.10 then reports no leader and the copy's old last
// sequence), and only afterwards turns unhealthy while it catches up. Its copy is current once
// it knows a leader and holds at least what the leader held: a follower's own view of the
// other replicas' lag is not kept up to date, the sequences are.
struct StreamReplica {
    std::string leader;  // the leader's server name; empty while the node knows none
    uint64_t lastSequence = 0;
};

// The node's copy of stream, from the report's JSON; none when the node has no copy (yet) or
// the report is not one.
std::optional<StreamReplica> ParseStreamReplica(const std::string& report,
                                                const std::string& stream);

// The same, asked of the node whose monitoring port this is; none also when it does not answer.
std::optional<StreamReplica> ReadStreamReplica(int monitorPort, const std::string& stream,
                                               std::chrono::milliseconds timeout);

}  // namespace engine
