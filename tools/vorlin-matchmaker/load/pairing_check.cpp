/*
 * Compares three views of one pairing: the ids each player's listener saw, the queue node and the
 * games node. The players are first grouped by the game id their entries hold, then each group is
 * held against the game's own list. Every mismatch becomes a line of text, and only games without
 * one are returned.
 */
#include "load/pairing_check.h"

#include <set>

namespace vorlin::matchmaker {

namespace {

using engine::Json;

// A value of another type is shown as its JSON text, so a wrong entry ends up in a problem line
// instead of throwing.
std::string Text(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Null both for a missing child and for a node that is no object, so lookups can be chained. The
// pointer is into node and lives as long as it.
const Json* Find(const Json& node, const std::string& name) {
    if (!node.is_object()) return nullptr;
    const auto found = node.find(name);
    return found == node.end() ? nullptr : &*found;
}

// Each game id with the players whose entries hold it.
std::map<std::string, std::set<std::string>> EntriesByGame(
    const std::map<std::string, std::vector<std::string>>& seen, const Json& queue,
    std::vector<std::string>& problems) {
    std::map<std::string, std::set<std::string>> byGame;
    for (const auto& [player, ids] : seen) {
        if (ids.size() != 1) {
            problems.push_back(player + "'s entry showed " + std::to_string(ids.size()) +
                               " game ids");
            // Without an id there is nothing to compare below. A player with several is reported
            // but goes on with the last one, which its entry should still hold.
            if (ids.empty()) continue;
        }
        const Json* entry = Find(queue, player);
        if (entry == nullptr || Text(*entry) != ids.back()) {
            problems.push_back(player + "'s entry holds " + (entry ? Text(*entry) : "nothing") +
                               ", not " + ids.back());
            continue;
        }
        byGame[ids.back()].insert(player);
    }
    return byGame;
}

}  // namespace

PairingCheck CheckPairing(const std::map<std::string, std::vector<std::string>>& seen,
                          const Json& queue, const Json& games) {
    PairingCheck check;
    for (const auto& [gameId, players] : EntriesByGame(seen, queue, check.problems)) {
        if (players.size() != 2) {
            check.problems.push_back("game " + gameId + " is in " + std::to_string(players.size()) +
                                     " entries");
            continue;
        }
        const Json* game = Find(games, gameId);
        const Json* ids = game ? Find(*game, "playersIds") : nullptr;
        const Json* dealer = ids ? Find(*ids, "0") : nullptr;
        const Json* other = ids ? Find(*ids, "1") : nullptr;
        // Compared as sets, so either player may be the dealer, while a game that lists one player
        // twice gives a set of one and fails.
        if (!dealer || !other || std::set<std::string>{Text(*dealer), Text(*other)} != players) {
            check.problems.push_back("game " + gameId + " lists " + (ids ? ids->dump() : "nobody"));
            continue;
        }
        check.games.push_back(GameSeats{gameId, {Text(*dealer), Text(*other)}});
    }
    return check;
}

}  // namespace vorlin::matchmaker
