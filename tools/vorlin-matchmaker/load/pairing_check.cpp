/*
 * Compares what each simulated device learnt with the queue and games documents, in two passes.
 * CheckPairing first tests each device alone and groups those that pass by game id, then tests
 * each group against the game's own record. A group that passes becomes a GameSeats; each failure
 * becomes one line of text.
 */
#include "load/pairing_check.h"

#include <set>

namespace vorlin::matchmaker {

namespace {

using engine::Json;

// A value of another type is compared by its JSON text, so a wrong type ends in a reported
// mismatch and not in an exception.
std::string Text(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// The pointer leads into node itself and lasts only as long as that document stays unchanged. Null
// stands for a missing name as well as for a node that is no object.
const Json* Find(const Json& node, const std::string& name) {
    if (!node.is_object()) return nullptr;
    const auto found = node.find(name);
    return found == node.end() ? nullptr : &*found;
}

// What is wrong with one device's pairing on its own; empty when nothing.
std::string DeviceProblem(const std::string& player, const DevicePairing& learnt,
                          const Json& queue) {
    if (learnt.gameId.empty()) return player + "'s entry showed no game id";
    if (!learnt.refusal.empty())
        return player + " refused " + learnt.gameId + ": " + learnt.refusal;
    if (!learnt.pairing) return player + " never saw " + learnt.gameId + " list it";
    const Json* entry = Find(queue, player);
    if (entry == nullptr || Text(*entry) != learnt.gameId) {
        return player + "'s entry holds " + (entry ? Text(*entry) : "nothing") + ", not " +
               learnt.gameId + " that it took";
    }
    return {};
}

// What is wrong with a game and the two devices in it; empty when nothing.
std::string GameProblem(const std::string& gameId, const std::set<std::string>& players,
                        const std::map<std::string, DevicePairing>& learnt, const Json& games,
                        GameSeats& seats) {
    if (players.size() != 2) {
        return "game " + gameId + " is in " + std::to_string(players.size()) + " entries";
    }
    const Json* game = Find(games, gameId);
    const Json* ids = game ? Find(*game, "playersIds") : nullptr;
    const Json* dealer = ids ? Find(*ids, "0") : nullptr;
    const Json* other = ids ? Find(*ids, "1") : nullptr;
    // Compared as sets, so the order does not matter here, and one id listed twice shrinks to a
    // set of one and fails.
    if (!dealer || !other || std::set<std::string>{Text(*dealer), Text(*other)} != players) {
        return "game " + gameId + " lists " + (ids ? ids->dump() : "nobody");
    }
    seats = GameSeats{gameId, {Text(*dealer), Text(*other)}};
    // Only devices that passed DeviceProblem are in players, so both pairings hold a value.
    const Pairing& first = *learnt.at(seats.players[0]).pairing;
    const Pairing& second = *learnt.at(seats.players[1]).pairing;
    // The player under "0" must be the one that deals, and each must name the other as its
    // opponent.
    if (!first.deals || second.deals || first.opponentId != seats.players[1] ||
        second.opponentId != seats.players[0]) {
        return "the devices of game " + gameId + " disagree on who deals";
    }
    return {};
}

}  // namespace

PairingCheck CheckPairing(const std::map<std::string, DevicePairing>& learnt, const Json& queue,
                          const Json& games) {
    PairingCheck check;
    std::map<std::string, std::set<std::string>> byGame;
    for (const auto& [player, pairing] : learnt) {
        const std::string problem = DeviceProblem(player, pairing, queue);
        if (!problem.empty()) {
            check.problems.push_back(problem);
        } else {
            // A device with a problem is left out, so its partner stands alone: if p2 refused the
            // game, p1's game is reported as well, as being in 1 entries.
            byGame[pairing.gameId].insert(player);
        }
    }
    for (const auto& [gameId, players] : byGame) {
        GameSeats seats;
        const std::string problem = GameProblem(gameId, players, learnt, games, seats);
        if (!problem.empty()) {
            check.problems.push_back(problem);
        } else {
            check.games.push_back(std::move(seats));
        }
    }
    return check;
}

}  // namespace vorlin::matchmaker
