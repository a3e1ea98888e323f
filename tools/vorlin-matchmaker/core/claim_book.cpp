/*
 * Keeps each player's current claim with the time it was first seen, in two indexes that See
 * changes together: one by player for lookups, one by time so that SeenFor can walk from the
 * oldest.
 */
#include "core/claim_book.h"

namespace vorlin::matchmaker {

void ClaimBook::See(const std::string& player, const engine::Json& value, TimePoint now) {
    const std::optional<Claim> claim = ClaimIn(value);
    const auto found = byPlayer_.find(player);
    // A compare-and-set that wrote nothing may write the same value back: no new claim.
    if (found != byPlayer_.end() && claim == found->second.claim) return;
    if (found != byPlayer_.end()) {
        // The time key comes from the entry found, so it must go before that entry does.
        bySince_.erase({found->second.since, player});
        byPlayer_.erase(found);
    }
    if (!claim) return;
    byPlayer_.emplace(player, Seen{*claim, now});
    bySince_.emplace(now, player);
}

std::optional<Claim> ClaimBook::Of(const std::string& player) const {
    const auto found = byPlayer_.find(player);
    if (found == byPlayer_.end()) return std::nullopt;
    return found->second.claim;
}

std::vector<ClaimOn> ClaimBook::SeenFor(std::chrono::milliseconds age, TimePoint now,
                                        std::size_t limit,
                                        const std::function<bool(const Claim&)>& passOver) const {
    std::vector<ClaimOn> old;
    for (auto at = bySince_.begin(); at != bySince_.end() && old.size() < limit; ++at) {
        // Times ascend, so every later claim is younger still. Claims passed over do not count
        // towards the limit.
        if (now - at->first < age) break;
        const Claim& claim = byPlayer_.at(at->second).claim;
        if (!passOver(claim)) old.push_back({at->second, claim});
    }
    return old;
}

}  // namespace vorlin::matchmaker
