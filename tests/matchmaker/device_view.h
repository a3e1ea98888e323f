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

// What is wrong with the pairing of players, from what the view saw and the MULTIPLAYER node's
// value at the end: a game id seen too early, a player sent to no game or to two, a game not in
// the entries of the two it lists, a game nobody is in, a claim left.
inline std::vector<std::string> PairingProblems(DeviceView& view, const engine::Json& multiplayer,
                                                const std::set<std::string>& players) {
    std::vector<std::string> problems = view.SeenTooEarly();
    const auto seen = view.GamesSeen();
    const engine::Json queue = ChildOf(multiplayer, "matchmaking");
    const engine::Json games = ChildOf(multiplayer, "games");
    std::map<std::string, std::set<std::string>> byGame;
    for (const std::string& player : players) {
        const auto found = seen.find(player);
        if (found == seen.end()) {
            problems.push_back(player + " was not paired");
            continue;
        }
        if (found->second.size() != 1) problems.push_back(player + " was sent to two games");
        if (ChildOf(queue, player) != found->second.back()) {
            problems.push_back(player + "'s entry holds " + ChildOf(queue, player).dump());
        }
        byGame[found->second.back()].insert(player);
    }
    std::set<std::string> unused;
    if (games.is_object()) {
        for (const auto& [game, value] : games.items()) unused.insert(game);
    }
    for (const auto& [game, inGame] : byGame) {
        unused.erase(game);
        const engine::Json ids = ChildOf(ChildOf(games, game), "playersIds");
        std::set<std::string> listed;
        for (const char* seat : {"0", "1"}) {
            if (ChildOf(ids, seat).is_string())
                listed.insert(ChildOf(ids, seat).get<std::string>());
        }
        if (listed != inGame || listed.size() != 2) {
            problems.push_back(game + " lists " + ids.dump() + " but " +
                               std::to_string(inGame.size()) + " entries hold it");
        }
    }
    for (const std::string& game : unused) problems.push_back(game + " has nobody in it");
    const engine::Json claims = ChildOf(multiplayer, "claims");
    if (claims.is_object()) {
        for (const auto& [player, claim] : claims.items()) {
            if (claim != "") problems.push_back("the claim on " + player + " was left");
        }
    }
    return problems;
}

}  // namespace vorlin::matchmaker::testing
