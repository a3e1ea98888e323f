#include "core/waiting_room.h"

#include <algorithm>

#include "core/tree_layout.h"

namespace vorlin::matchmaker {

namespace {

bool IsPlaceholder(const engine::Json& entry) {
    return entry.is_string() && entry.get_ref<const std::string&>() == kPlaceholder;
}

}  // namespace

// FNV-1a: the same share for an id in every matchmaker, whatever its build.
bool Share::Holds(const std::string& player) const {
    if (count <= 1) return true;
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char byte : player) hash = (hash ^ byte) * 1099511628211ull;
    return static_cast<int>(hash % static_cast<std::uint64_t>(count)) == index;
}

void WaitingRoom::SeeEntry(const std::string& id, const engine::Json& value, TimePoint now) {
    Expire(now);
    const Players::iterator found = Find(id);
    Player& player = found->second;
    if (player.entry != value) {
        player.entry = value;
        ++player.entryChanges;
        if (value.is_string() && !IsPlaceholder(value)) {
            player.lastGameId = value.get<std::string>();
        }
    }
    Settle(found, now);
}

// A presence found at the first look is no news; a change after it is.
void WaitingRoom::SeePresence(const std::string& id, const engine::Json& value, TimePoint now) {
    Expire(now);
    const Players::iterator found = Find(id);
    Player& player = found->second;
    if (player.presence != value) {
        player.presence = value;
        if (value.is_null()) {
            player.heard.reset();
        } else if (presencesSeen_) {
            player.heard = now;
        }
    }
    Settle(found, now);
}

void WaitingRoom::EndFirstLookAtPresences() {
    presencesSeen_ = true;
}

void WaitingRoom::SeeClaim(const std::string& id, bool claimed, TimePoint now) {
    Expire(now);
    const Players::iterator found = Find(id);
    Player& player = found->second;
    player.claimed = claimed;
    Settle(found, now);
}

std::optional<Pair> WaitingRoom::TakePair(TimePoint now) {
    Expire(now);
    // The first two of this share and the first two of the others' that have waited long
    // enough: places grow with time, so those are the ones to look at.
    std::vector<std::pair<std::uint64_t, std::string>> free;
    for (auto it = line_.begin(); it != line_.end() && free.size() < 2; ++it) free.push_back(*it);
    int others = 0;
    for (auto it = othersLine_.begin(); it != othersLine_.end() && others < 2; ++it, ++others) {
        if (now - players_.at(it->second).placedAt < share_.grace) break;
        free.push_back(*it);
    }
    if (free.size() < 2) return std::nullopt;
    std::sort(free.begin(), free.end());
    const Pair pair{free[0].second, free[1].second};
    Reserve(pair.dealer, now);
    Reserve(pair.other, now);
    return pair;
}

void WaitingRoom::Reserve(const std::string& id, TimePoint now) {
    const Players::iterator found = Find(id);
    Player& player = found->second;
    ++player.reservations;
    player.entryChangesWhenReserved = player.entryChanges;
    Settle(found, now);
}

void WaitingRoom::GiveBack(const std::string& id, Comeback comeback, TimePoint now) {
    Expire(now);
    const auto found = players_.find(id);
    if (found == players_.end() || found->second.reservations == 0) return;
    Player& player = found->second;
    --player.reservations;
    // What the service saw since the reservation is newer than the pairing's answer: only an
    // entry still as it was is known to be taken.
    if (comeback == Comeback::taken) player.takenAt = player.entryChangesWhenReserved;
    Settle(found, now);
}

std::vector<std::string> WaitingRoom::Line(TimePoint now) {
    Expire(now);
    std::vector<std::pair<std::uint64_t, std::string>> placed;
    for (const auto& [id, player] : players_) {
        if (player.place) placed.emplace_back(*player.place, id);
    }
    std::sort(placed.begin(), placed.end());
    std::vector<std::string> ids;
    for (auto& [place, id] : placed) ids.push_back(std::move(id));
    return ids;
}

bool WaitingRoom::SawGameIdIn(const std::string& id, const std::string& gameId) const {
    const auto found = players_.find(id);
    return found != players_.end() && found->second.lastGameId == gameId;
}

bool WaitingRoom::Waits(const Player& player, TimePoint now) const {
    if (!IsPlaceholder(player.entry) || !player.heard) return false;
    if (player.takenAt && *player.takenAt == player.entryChanges) return false;
    return now - *player.heard <= freshness_;
}

bool WaitingRoom::Blocked(const Player& player) {
    return player.claimed;
}

bool WaitingRoom::Forgettable(const Player& player) {
    return player.entry.is_null() && player.presence.is_null() && !player.claimed &&
           player.reservations == 0;
}

// Each player leaves the index once per presence heard: constant work per event, amortised.
void WaitingRoom::Expire(TimePoint now) {
    while (!expiry_.empty() && now - expiry_.begin()->first > freshness_) {
        const Players::iterator found = players_.find(expiry_.begin()->second);
        Settle(found, now);
    }
}

void WaitingRoom::Settle(Players::iterator found, TimePoint now) {
    const std::string& id = found->first;
    Player& player = found->second;
    // A pairing under way writes the entry: whether it still waits is known when the pairing
    // gives it back.
    if (player.reservations == 0) {
        const bool waits = Waits(player, now);
        if (player.place && !waits) player.place.reset();
        if (!player.place && waits) {
            player.place = nextPlace_++;
            player.placedAt = now;
        }
    }
    const bool free = player.place && player.reservations == 0 && !Blocked(player);
    const std::optional<std::uint64_t> linePlace = free ? player.place : std::nullopt;
    if (player.linePlace != linePlace) {
        if (player.linePlace) LineOf(player).erase(*player.linePlace);
        if (linePlace) LineOf(player).emplace(*linePlace, id);
        player.linePlace = linePlace;
    }
    const std::optional<TimePoint> expiryKey =
        player.place && player.reservations == 0 ? player.heard : std::nullopt;
    if (player.expiryKey != expiryKey) {
        if (player.expiryKey) expiry_.erase({*player.expiryKey, id});
        if (expiryKey) expiry_.emplace(*expiryKey, id);
        player.expiryKey = expiryKey;
    }
    if (Forgettable(player) && !player.linePlace && !player.expiryKey) players_.erase(found);
}

WaitingRoom::Players::iterator WaitingRoom::Find(const std::string& id) {
    const auto [found, added] = players_.try_emplace(id);
    if (added) found->second.ours = share_.Holds(id);
    return found;
}

}  // namespace vorlin::matchmaker
