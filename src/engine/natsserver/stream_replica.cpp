/*
 * Asks a node's monitoring port for its JetStream report and picks out the leader and last
 * sequence of one stream. ReadStreamReplica fetches the report, and ParseStreamReplica searches it
 * account by account.
 */
#include "engine/natsserver/stream_replica.h"

#include <nlohmann/json.hpp>

#include "engine/natsserver/health_check.h"

namespace engine {

using nlohmann::json;

std::optional<StreamReplica> ParseStreamReplica(const std::string& report,
                                                const std::string& stream) {
    // Text that is not JSON gives a discarded value instead of an exception, and the object test
    // then refuses it.
    const json parsed = json::parse(report, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object() || !parsed.contains("account_details")) return std::nullopt;
    for (const json& account : parsed["account_details"]) {
        if (!account.is_object() || !account.contains("stream_detail")) continue;
        for (const json& detail : account["stream_detail"]) {
            // The first stream of this name wins, whichever account holds it.
            if (detail.value("name", "") != stream) continue;
            StreamReplica replica;
            // Missing parts fall back to defaults: no cluster object leaves the leader empty, and
            // no state leaves the sequence at 0.
            const json cluster = detail.value("cluster", json::object());
            replica.leader = cluster.value("leader", "");
            const json state = detail.value("state", json::object());
            replica.lastSequence = state.value("last_seq", uint64_t{0});
            return replica;
        }
    }
    return std::nullopt;
}

std::optional<StreamReplica> ReadStreamReplica(int monitorPort, const std::string& stream,
                                               std::chrono::milliseconds timeout) {
    const HttpAnswer answer = HttpGet(monitorPort, "/jsz?streams=true", timeout);
    if (answer.status != 200) return std::nullopt;
    return ParseStreamReplica(answer.body, stream);
}

}  // namespace engine
