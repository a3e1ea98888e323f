/*
 * Parses JSON with a cap on nesting and measures the nesting of values already built. The parser
 * reports each container as it opens, and an exception thrown from that callback ends the parse
 * early; ParseBoundedJson turns it into a discarded value with an error text.
 */
#include "engine/platform/bounded_json.h"

#include <utility>
#include <vector>

namespace engine {

using nlohmann::json;

namespace {
// Thrown from the parser's callback: the parse stops at the first level too many.
struct TooDeep {};
}  // namespace

BoundedJson ParseBoundedJson(std::string_view text, std::size_t depthLimit) {
    // depth counts the containers around the one that starts.
    const json::parser_callback_t refuseDeep = [depthLimit](int depth, json::parse_event_t event,
                                                            json&) {
        const bool opens =
            event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        // The outermost container starts at depth 0, so with a limit of 100 the hundredth starts
        // at 99 and passes, and one more, at 100, is refused.
        if (opens && static_cast<std::size_t>(depth) >= depthLimit) throw TooDeep{};
        return true;
    };
    BoundedJson result;
    try {
        result.value = json::parse(text, refuseDeep, /*allow_exceptions=*/false);
    } catch (const TooDeep&) {
        // The throw skipped the assignment, so value is still null, which would pass for valid
        // JSON.
        result.value = json(json::value_t::discarded);
        result.error = TooDeepText(depthLimit);
        result.tooDeep = true;
        return result;
    }
    if (result.value.is_discarded()) result.error = "not valid JSON";
    return result;
}

bool NestsDeeperThan(const json& value, std::size_t depthLimit) {
    std::vector<std::pair<const json*, std::size_t>> pending{{&value, 0}};
    while (!pending.empty()) {
        const auto [item, around] = pending.back();
        pending.pop_back();
        if (!item->is_structured()) continue;
        // With a limit of 1, [] has 0 around it and passes; the inner array of [[]] has 1 around
        // it, which makes 2.
        if (around + 1 > depthLimit) return true;
        for (const json& child : *item) pending.emplace_back(&child, around + 1);
    }
    return false;
}

std::string TooDeepText(std::size_t depthLimit) {
    return "nested deeper than " + std::to_string(depthLimit) + " levels";
}

}  // namespace engine
