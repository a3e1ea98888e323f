#include "core/waiting_room.h"

#include <algorithm>
#include <tuple>

#include "core/tree_layout.h"

namespace vorlin::matchmaker {

namespace {

// A node's children; a node holding a leaf instead has none.
const engine::Json& Children(const engine::Json& node) {
    static const engine::Json kNone = engine::Json::object();
    return node.is_object() ? node : kNone;
}

bool IsPlaceholder(const engine::Json& entry) {
    return entry.is_string() && entry.get_ref<const std::string&>() == kPlaceholder;
}

}  // namespace

void WaitingRoom::ChangeEntry(Player& player, const engine::Json& value, bool, TimePoint) {
    player.entry = value;
    ++player.entryChanges;
}

// A presence found at the first look is no news; a change after it is.
void WaitingRoom::ChangePresence(Player& player, const engine::Json& value, bool firstLook,
                                 TimePoint now) {
    player.presence = value;
    if (value.is_null()) {
        player.heard.reset();
    } else if (!firstLook) {
        player.heard = now;
    }
}

void WaitingRoom::SeeEntries(const engine::Json& entries, TimePoint now) {
    See(entries, &Player::entry, &ChangeEntry, now);
}

void WaitingRoom::SeePresences(const engine::Json& presences, TimePoint now) {
    See(presences, &Player::presence, &ChangePresence, now);
    presencesSeen_ = true;
}

// One pass over the players and the node's children together: both are ordered by id.
void WaitingRoom::See(const engine::Json& node, engine::Json Player::*field, Change change,
                      TimePoint now) {
    static const engine::Json kAbsent;
    const engine::Json& children = Children(node);
    std::vector<Players::iterator> changed;
    auto player = players_.begin();
    auto child = children.begin();
    while (player != players_.end() || child != children.end()) {
        const int order = player == players_.end()  ? 1
                          : child == children.end() ? -1
                                                    : player->first.compare(child.key());
        if (order > 0) player = players_.emplace_hint(player, child.key(), Player{});
        const engine::Json& value = order < 0 ? kAbsent : child.value();
        if (player->second.*field != value) {
            // Gone stale before this look: its place is lost even if the look brings news.
            DropIfGone(player->second, now);
            change(player->second, value, !presencesSeen_, now);
            changed.push_back(player);
        }
        ++player;
        if (order >= 0) ++child;
    }
    Settle(changed, now);
}

std::optional<Pair> WaitingRoom::TakePair(TimePoint now) {
    std::vector<Player*> free;
    for (auto place = line_.begin(); place != line_.end() && free.size() < 2;) {
        Player& player = players_.at(place->second);
        ++place;
        if (player.reserved) continue;
        // Gone stale since the last look at it.
        DropIfGone(player, now);
        if (player.place) free.push_back(&player);
    }
    if (free.size() < 2) return std::nullopt;
    Pair pair{line_.at(*free[0]->place), line_.at(*free[1]->place)};
    for (Player* player : free) {
        player->reserved = true;
        player->changesWhenReserved = player->entryChanges;
    }
    return pair;
}

void WaitingRoom::GiveBack(const std::string& id, Comeback comeback, TimePoint now) {
    const auto found = players_.find(id);
    if (found == players_.end()) return;
    Player& player = found->second;
    player.reserved = false;
    // What the service saw of the entry since the reservation is newer than the pairing's
    // answer: only an entry still as it was is known to be taken.
    if (comeback == Comeback::taken) player.takenAt = player.changesWhenReserved;
    Settle({found}, now);
}

std::vector<std::string> WaitingRoom::Line(TimePoint now) {
    std::vector<std::string> ids;
    for (auto place = line_.begin(); place != line_.end();) {
        const std::string id = place->second;
        Player& player = players_.at(id);
        ++place;
        DropIfGone(player, now);
        if (player.place) ids.push_back(id);
    }
    return ids;
}

bool WaitingRoom::Waits(const Player& player, TimePoint now) const {
    if (!IsPlaceholder(player.entry) || !player.heard) return false;
    if (player.takenAt && *player.takenAt == player.entryChanges) return false;
    return now - *player.heard <= freshness_;
}

void WaitingRoom::DropIfGone(Player& player, TimePoint now) {
    // A pairing under way writes the entry: whether it still waits is known when the pairing
    // gives it back.
    if (!player.place || player.reserved || Waits(player, now)) return;
    line_.erase(*player.place);
    player.place.reset();
}

void WaitingRoom::Settle(const std::vector<Players::iterator>& changed, TimePoint now) {
    std::vector<std::tuple<TimePoint, std::string>> newcomers;
    for (const Players::iterator& found : changed) {
        Player& player = found->second;
        DropIfGone(player, now);
        if (!player.place && Waits(player, now)) {
            newcomers.emplace_back(*player.heard, found->first);
        }
        if (player.entry.is_null() && player.presence.is_null() && !player.reserved) {
            players_.erase(found);
        }
    }
    // Seen waiting at the same look: the one heard first comes first.
    std::sort(newcomers.begin(), newcomers.end());
    for (const auto& [heard, id] : newcomers) {
        Player& player = players_.at(id);
        player.place = nextPlace_++;
        line_.emplace(*player.place, id);
    }
}

}  // namespace vorlin::matchmaker
