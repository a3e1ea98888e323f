#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/claim.h"
#include "core/waiting_room.h"

namespace vorlin::matchmaker {

// One player's claim and whose it is.
struct ClaimOn {
    std::string player;
    Claim claim;

    bool operator==(const ClaimOn&) const = default;
};

// The claims the service has seen, and since when, on its own clock: a claim that stays long
// after it appeared was left by a matchmaker that died (or lost its connection) on the way, and
// whoever sees it settles it. A claim of another game on the same player is a new one. O(log N)
// per change.
class ClaimBook {
  public:
    // A child of the claims node: its new value (null when it went).
    void See(const std::string& player, const engine::Json& value, TimePoint now);

    std::optional<Claim> Of(const std::string& player) const;
    // The claims seen at least `age` ago, oldest first, at most `limit` of them, passing over
    // those `passOver` names (claims of pairings under way).
    std::vector<ClaimOn> SeenFor(std::chrono::milliseconds age, TimePoint now, std::size_t limit,
                                 const std::function<bool(const Claim&)>& passOver) const;

  private:
    struct Seen {
        Claim claim;
        TimePoint since;
    };
    std::unordered_map<std::string, Seen> byPlayer_;
    std::set<std::pair<TimePoint, std::string>> bySince_;
};

}  // namespace vorlin::matchmaker
