#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/db/database.h"
#include "load/durations.h"
#include "multiplayer/pairing.h"

namespace vorlin::matchmaker {

// What one simulated device learnt from matchmaking.
struct DevicePairing {
    std::string gameId;              // the first game id its entry showed; empty while none
    std::optional<Pairing> pairing;  // once the game's playersIds list it
    std::string refusal;             // why it may not open the game, when its playersIds said so
};

// "p0000", "p0001", ...: letters and digits, as a player id must be.
std::string DevicePlayerId(int index);

// Simulated devices joining the queue as the app joins it: each writes its presence (the time
// in seconds) and its entry, listens to the entry until it holds a game id, rewrites its presence
// every few seconds until then, and then listens to the game's playersIds until they list it
// (ReadPairing). Device i uses connections[i]: its own, or one it shares.
class WaitingPlayers {
  public:
    explicit WaitingPlayers(std::vector<engine::Database> connections);
    // Stops joining and listening.
    ~WaitingPlayers();
    WaitingPlayers(const WaitingPlayers&) = delete;
    WaitingPlayers& operator=(const WaitingPlayers&) = delete;

    // Joins them one after the other, evenly over window; returns at once.
    void Join(std::chrono::milliseconds window);
    // Whether every device knows its game (or was refused it) by deadline.
    bool WaitUntilPaired(std::chrono::steady_clock::time_point deadline);
    std::size_t PairedCount() const;
    // Ends the presences and the listeners (pending writes first).
    void Stop();

    // Player id -> what it learnt.
    std::map<std::string, DevicePairing> Pairings() const;
    // From the start of each join to the game's playersIds listing the device.
    const Durations& PairingTimes() const { return pairingTimes_; }
    // From the last join to the last device learning its game.
    std::chrono::steady_clock::duration LastJoinToLastPairing() const;

  private:
    struct Device {
        Device(std::string id, engine::Database connection)
            : id(std::move(id)), connection(std::move(connection)) {}
        std::string id;
        engine::Database connection;
        std::chrono::steady_clock::time_point joined;
        bool joinedYet = false;
        DevicePairing learnt;
        bool done = false;  // paired or refused
        engine::ListenerId entryListener = 0;
        bool entryDone = false;  // the entry brought a game id: its listener goes
        engine::ListenerId playersListener = 0;
    };

    void JoinAll(std::chrono::milliseconds window);
    void JoinOne(Device& device);
    void HeardEntry(Device& device, const engine::ValueChange& change);
    void ListenToPlayersIds(Device& device, const std::string& gameId);
    void HeardPlayersIds(Device& device, const engine::ValueChange& change);
    void RewritePresences();
    bool Stopping(std::chrono::steady_clock::time_point until);

    std::vector<std::unique_ptr<Device>> devices_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t paired_ = 0;
    bool stopping_ = false;
    std::chrono::steady_clock::time_point lastJoin_;
    std::chrono::steady_clock::time_point lastPairing_;
    Durations pairingTimes_;
    std::thread joiner_;
    std::thread presences_;
};

}  // namespace vorlin::matchmaker
