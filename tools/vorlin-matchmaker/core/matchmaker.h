#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/game_id.h"
#include "core/pairing.h"
#include "core/waiting_room.h"
#include "engine/db/database.h"

namespace vorlin::matchmaker {

inline constexpr int kMostPairingsAtOnce = 1024;

struct MatchmakerOptions {
    // How long a presence change the service saw keeps its player waiting.
    std::chrono::milliseconds freshness{30000};
    // The service's clock; empty: the steady clock.
    std::function<TimePoint()> clock;
    // Empty: random ids.
    GameIdMaker newGameId;
    // Pairings under way at once: a batch when many arrive together, so that the connection
    // always has the next step at hand. The database carries out one connection's operations in
    // turn, so more adds only waiting (1,000 players joining within 2 s: all paired as fast with
    // 4, 16 or 64 on three nodes; on one node the median wait for a game id grew from about
    // 250 ms at 4 to 350-1,000 ms at 64). Bounded by kMostPairingsAtOnce.
    int pairingsAtOnce = 16;
    // Connections the pairings are carried out on, one after the other, each pairing on one
    // from start to end; empty: the service's own. Pairings on different connections do not
    // wait for each other's steps, and pairingsAtOnce then applies to each connection.
    std::vector<engine::Database> pairingDatabases;
    // How long a claim may stand, from when this service saw it appear, before the service
    // settles it as left behind by a matchmaker that died. Its own pairings write no entry
    // later than half of it after their start.
    std::chrono::milliseconds claimsSettledAfter{20000};
    // With several matchmakers on one tree, which players this one pairs first (WaitingRoom).
    Share share;
    // Told of every pairing's end, on the database's completion thread, after the log line.
    std::function<void(const PairingResult&)> onPairing;
};

// The matchmaking service: listens to the children of the queue, presence and claims nodes (an
// event is one child, whatever the number of players) and pairs the waiting players
// (WaitingRoom), first come first served, each pair into a new game (RunPairing), the first-come
// player dealing. Logs one line per pairing. Several may run on one tree at once: a player is
// paired once, by whichever claims it first, and a claim left behind by one that died is
// settled by whichever sees it stand too long (SettleClaim).
class Matchmaker {
  public:
    Matchmaker(engine::Database database, MatchmakerOptions options = {});
    // Stops.
    ~Matchmaker();
    Matchmaker(const Matchmaker&) = delete;
    Matchmaker& operator=(const Matchmaker&) = delete;

    void Start();
    // Whether both nodes' first events have come, within timeout.
    bool WaitUntilWatching(std::chrono::milliseconds timeout);
    // Looks at the line again: players go stale, failed pairings are tried again and claims
    // left behind are settled, without any event. Call every second or so.
    void Tick();
    // Stops listening, starts no more pairings, and waits at most bound for those under way.
    void Stop(std::chrono::milliseconds bound = std::chrono::seconds(20));

    std::uint64_t GamesMade() const;

  private:
    class Core;
    std::shared_ptr<Core> core_;
};

}  // namespace vorlin::matchmaker
