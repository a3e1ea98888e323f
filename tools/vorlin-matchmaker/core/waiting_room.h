#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/db/snapshot.h"

namespace vorlin::matchmaker {

using Clock = std::chrono::steady_clock;
using TimePoint = Clock::time_point;

// Two players for one game; the dealer came first.
struct Pair {
    std::string dealer;
    std::string other;

    bool operator==(const Pair&) const = default;
};

// How a player reserved for a pairing comes back from it.
enum class Comeback {
    // Its entry still holds the placeholder as far as anyone knows: it keeps its place in line.
    waiting,
    // Its entry holds a game id: it is out until the service sees its entry change.
    taken,
};

// Who waits for a partner, from what the service has seen of the queue, the presences and the
// claims, one child at a time, on the service's own clock (the devices' clocks are not trusted).
// A player waits while its entry holds the placeholder and the service saw its presence change
// no longer than the freshness limit ago. The presences of the first look are no news: a device
// that stopped waiting long ago left its entry and presence behind. The line is in the order the
// service first saw each player waiting; a player that stops waiting loses its place, unless it
// is only reserved for a pairing that gives it back waiting. A claimed player keeps its place
// but is passed over until its claim goes.
//
// With several matchmakers, each has a share of the players (Share): it pairs its own first and
// the others' only once they have been in line for the share's grace, so that two rarely reach
// for the same players at once and the players of one that stopped are still paired.
//
// Every call costs O(log N) with N players known, and so does finding the next pair: the free
// players and the waiting ones' freshness each have an index, and a player leaves them once.
// Not safe for several threads at once.
struct Share {
    int index = 0;  // of count; a player is in the share its id's hash falls in
    int count = 1;
    std::chrono::milliseconds grace{2000};

    bool Holds(const std::string& player) const;
};

class WaitingRoom {
  public:
    explicit WaitingRoom(std::chrono::milliseconds freshness, Share share = {})
        : freshness_(freshness), share_(share) {}

    // A queue entry's new value: the placeholder or a game id; null when it went.
    void SeeEntry(const std::string& player, const engine::Json& value, TimePoint now);
    // A presence's new value: what its device last wrote; null when it went.
    void SeePresence(const std::string& player, const engine::Json& value, TimePoint now);
    // Every presence there was at the start has been seen; changes from now on are news.
    void EndFirstLookAtPresences();
    // Whether a matchmaker, this one or another, holds a claim on the player.
    void SeeClaim(const std::string& player, bool claimed, TimePoint now);

    // The first two in line who are free (of the others' share, those in line for its grace),
    // now reserved for one pairing until each comes back; none while fewer than two are free.
    std::optional<Pair> TakePair(TimePoint now);
    // Reserves one player, as TakePair does: for the settling of a claim on it.
    void Reserve(const std::string& player, TimePoint now);
    // Ends one reservation of the player.
    void GiveBack(const std::string& player, Comeback comeback, TimePoint now);

    // The players in line, first come first, the reserved and claimed ones included. Walks them
    // all: for tests and logs.
    std::vector<std::string> Line(TimePoint now);
    // Whether the last game id the service saw in the player's entry is this one.
    bool SawGameIdIn(const std::string& player, const std::string& gameId) const;

  private:
    struct Player {
        engine::Json entry;  // null when absent
        std::uint64_t entryChanges = 0;
        engine::Json presence;           // null when absent
        std::optional<TimePoint> heard;  // when the service saw its presence change
        bool claimed = false;
        std::optional<std::uint64_t> place;
        TimePoint placedAt;  // when it took its place
        bool ours = true;    // in this matchmaker's share
        int reservations = 0;
        std::uint64_t entryChangesWhenReserved = 0;
        // Out while its entry has changed this many times.
        std::optional<std::uint64_t> takenAt;
        // Where it stands in the indexes.
        std::optional<std::uint64_t> linePlace;
        std::optional<TimePoint> expiryKey;
        std::string lastGameId;
    };
    using Players = std::unordered_map<std::string, Player>;

    bool Waits(const Player& player, TimePoint now) const;
    static bool Blocked(const Player& player);
    static bool Forgettable(const Player& player);
    // Drops every waiting player not heard from within the freshness limit.
    void Expire(TimePoint now);
    // Brings the player's place and its indexes in line with what is known of it.
    void Settle(Players::iterator found, TimePoint now);
    Players::iterator Find(const std::string& player);
    std::map<std::uint64_t, std::string>& LineOf(const Player& player) {
        return player.ours ? line_ : othersLine_;
    }

    const std::chrono::milliseconds freshness_;
    const Share share_;
    Players players_;
    // Place -> player id: the free players, in order: of this share, and of the others'.
    std::map<std::uint64_t, std::string> line_;
    std::map<std::uint64_t, std::string> othersLine_;
    // The players holding a place and not reserved, by when their presence was heard.
    std::set<std::pair<TimePoint, std::string>> expiry_;
    bool presencesSeen_ = false;
    std::uint64_t nextPlace_ = 0;
};

}  // namespace vorlin::matchmaker
