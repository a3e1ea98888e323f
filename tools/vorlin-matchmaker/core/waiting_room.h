#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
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

// Who waits for a partner, from what the service has seen of the queue and of the presences, on
// the service's own clock (the devices' clocks are not trusted). A player waits while its entry
// holds the placeholder and the service saw its presence change no longer than the freshness
// limit ago. The presences of the first look are no news: a device that stopped waiting long ago
// left its entry and presence behind. The line is in the order the service first saw each player
// waiting; a player that stops waiting loses its place, unless it is only reserved for a
// pairing that gives it back waiting (an entry taken and put back keeps its place).
//
// Not safe for several threads at once.
class WaitingRoom {
  public:
    explicit WaitingRoom(std::chrono::milliseconds freshness) : freshness_(freshness) {}

    // The queue node's whole value: player id -> the placeholder or a game id (null when empty).
    void SeeEntries(const engine::Json& entries, TimePoint now);
    // The presence node's whole value: player id -> what its device last wrote.
    void SeePresences(const engine::Json& presences, TimePoint now);

    // The first two in line who are not reserved, now reserved for one pairing until each
    // comes back; none while fewer than two are free.
    std::optional<Pair> TakePair(TimePoint now);
    void GiveBack(const std::string& player, Comeback comeback, TimePoint now);

    // The players in line, first come first, the reserved ones included.
    std::vector<std::string> Line(TimePoint now);

  private:
    struct Player {
        engine::Json entry;  // null when absent
        std::uint64_t entryChanges = 0;
        engine::Json presence;           // null when absent
        std::optional<TimePoint> heard;  // when the service saw its presence change
        std::optional<std::uint64_t> place;
        bool reserved = false;
        std::uint64_t changesWhenReserved = 0;
        // Taken by a game while its entry has changed this many times.
        std::optional<std::uint64_t> takenAt;
    };
    using Players = std::map<std::string, Player>;
    // What a look at a node changes in one player: its new value there (null when absent).
    using Change = void (*)(Player& player, const engine::Json& value, bool firstLook,
                            TimePoint now);
    static void ChangeEntry(Player& player, const engine::Json& value, bool, TimePoint);
    static void ChangePresence(Player& player, const engine::Json& value, bool firstLook,
                               TimePoint now);

    // Applies change to every player whose value in field differs from the node's child of
    // its id, then settles them.
    void See(const engine::Json& node, engine::Json Player::*field, Change change, TimePoint now);
    bool Waits(const Player& player, TimePoint now) const;
    // A player that no longer waits leaves the line, unless a pairing holds it.
    void DropIfGone(Player& player, TimePoint now);
    // The changed players: out of line, or newcomers at its end, or forgotten.
    void Settle(const std::vector<Players::iterator>& changed, TimePoint now);

    const std::chrono::milliseconds freshness_;
    Players players_;
    // Place -> player id: the line, in order.
    std::map<std::uint64_t, std::string> line_;
    bool presencesSeen_ = false;
    std::uint64_t nextPlace_ = 0;
};

}  // namespace vorlin::matchmaker
