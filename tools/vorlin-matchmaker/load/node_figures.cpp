/*
 * Turns two monitoring reports of a server node into one set of figures, all or nothing:
 * ReadNodeFigures fetches both over HTTP and ParseNodeFigures takes the numbers out of them.
 */
#include "load/node_figures.h"

#include <nlohmann/json.hpp>

#include "engine/natsserver/health_check.h"

namespace vorlin::matchmaker {

namespace {

using nlohmann::json;

// A field that is missing, a string or a fraction counts as absent, so a zero in the result is a
// zero the node reported.
std::optional<std::int64_t> Count(const json& report, const char* name) {
    const auto found = report.find(name);
    if (found == report.end() || !found->is_number_integer()) return std::nullopt;
    return found->get<std::int64_t>();
}

}  // namespace

std::optional<NodeFigures> ParseNodeFigures(const std::string& jsz, const std::string& varz) {
    // With exceptions off, text that is not JSON parses to a discarded value, which is no object
    // and so fails the check below.
    const json js = json::parse(jsz, nullptr, /*allow_exceptions=*/false);
    const json server = json::parse(varz, nullptr, /*allow_exceptions=*/false);
    if (!js.is_object() || !server.is_object()) return std::nullopt;
    const std::optional<std::int64_t> consumers = Count(js, "consumers");
    // 2.10 names the store "storage"; older reports "store".
    std::optional<std::int64_t> store = Count(js, "storage");
    if (!store) store = Count(js, "store");
    const std::optional<std::int64_t> memory = Count(server, "mem");
    if (!consumers || !store || !memory) return std::nullopt;
    return NodeFigures{*consumers, *memory, *store};
}

std::optional<NodeFigures> ReadNodeFigures(int monitorPort, std::chrono::milliseconds timeout) {
    const engine::HttpAnswer jsz = engine::HttpGet(monitorPort, "/jsz", timeout);
    if (jsz.status != 200) return std::nullopt;
    // The second request gets the full timeout again, so one call can last about twice that long.
    const engine::HttpAnswer varz = engine::HttpGet(monitorPort, "/varz", timeout);
    if (varz.status != 200) return std::nullopt;
    return ParseNodeFigures(jsz.body, varz.body);
}

}  // namespace vorlin::matchmaker
