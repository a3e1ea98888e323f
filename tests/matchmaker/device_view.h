#pragma once

// What the devices see of a pairing, change by change: a listener of the whole MULTIPLAYER
// node records every game id each entry showed and whether that game listed the player then.
// A device sees its game id and then reads the game's playersIds: a game id whose players are
// not written yet, or an entry that shows a second game id, is a device sent nowhere.
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "core/tree_layout.h"
#include "node_watch.h"

namespace vorlin::matchmaker::testing {

inline engine::Json ChildOf(const engine::Json& node, const std::string& name) {
    return node.is_object() ? node.value(name, engine::Json()) : engine::Json();
}

inline bool IsGameId(const engine::Json& entry) {
    return entry.is_string() && entry != kPlaceholder;
}

class DeviceView {
  public:
    explicit DeviceView(const engine::Database& database)
        : watch_(database, "MULTIPLAYER", [this](const engine::Json& value) { Saw(value); }) {}

    // Whether holds(latest MULTIPLAYER value) became true within bound.
    bool WaitUntil(const std::function<bool(const engine::Json&)>& holds,
                   std::chrono::seconds bound) {
        return watch_.WaitUntil(holds, bound);
    }
    void Poke() { watch_.Poke(); }

    // The game ids each player's entry showed, in order.
    std::map<std::string, std::vector<std::string>> GamesSeen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    // "<player> got <game> with <playersIds>" for each game id seen before its players.
    std::vector<std::string> SeenTooEarly() {
        std::lock_guard lock(mutex_);
        return early_;
    }

  private:
    // Runs under the watch's lock, on the listener's thread.
    void Saw(const engine::Json& value) {
        std::lock_guard lock(mutex_);
        const engine::Json queue = ChildOf(value, "matchmaking");
        if (!queue.is_object()) return;
        for (const auto& [player, entry] : queue.items()) {
            if (!IsGameId(entry)) continue;
            const std::string game = entry.get<std::string>();
            std::vector<std::string>& games = seen_[player];
            if (!games.empty() && games.back() == game) continue;
            games.push_back(game);
            const engine::Json ids = ChildOf(ChildOf(ChildOf(value, "games"), game), "playersIds");
            const bool listed = !ChildOf(ids, "0").is_null() && !ChildOf(ids, "1").is_null() &&
                                (ChildOf(ids, "0") == player || ChildOf(ids, "1") == player);
            if (!listed) early_.push_back(player + " got " + game + " with " + ids.dump());
        }
    }

    std::mutex mutex_;
    std::map<std::string, std::vector<std::string>> seen_;
    std::vector<std::string> early_;
    NodeWatch watch_;
};

}  // namespace vorlin::matchmaker::testing
