/*
 * Simulates many players waiting for a game and times how long each takes to be paired. Join
 * starts two threads: one brings the devices in at spaced times, the other keeps their presences
 * fresh. After that each device moves forward in database callbacks, from entry written to game id
 * heard to playersIds read. Threads, callbacks and caller share the devices' state and the totals
 * under mutex_, and one condition variable serves both stopping and waiting for pairings. The
 * listener callbacks lock mutex_ themselves, so listeners are added and removed with it released.
 */
#include "load/waiting_players.h"

#include <cstdio>

#include "core/tree_layout.h"
#include "engine/platform/log.h"

namespace vorlin::matchmaker {

namespace {

using SteadyClock = std::chrono::steady_clock;

// A waiting device rewrites its presence this often.
constexpr auto kPresenceEvery = std::chrono::seconds(3);

void LogFailure(const std::string& what, const engine::DatabaseError& error) {
    engine::Log::Error("load run: " + what + ": " + error.message);
}

// Presences carry wall-clock time, which other processes can compare; the waits and measured
// durations use the steady clock, which never jumps.
std::int64_t NowInSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// Pads to five digits: index 7 gives "p00007", and ids sort in index order up to 99999. The buffer
// has room for the longest int.
std::string DevicePlayerId(int index) {
    char id[16];
    std::snprintf(id, sizeof id, "p%05d", index);
    return id;
}

WaitingPlayers::WaitingPlayers(std::vector<engine::Database> connections) {
    for (std::size_t i = 0; i < connections.size(); ++i) {
        // Each Device sits behind its own pointer, so its address stays put for the callbacks that
        // hold references to it. The vector does not change after the constructor, which lets the
        // joining thread walk it without the lock.
        devices_.push_back(std::make_unique<Device>(DevicePlayerId(static_cast<int>(i)),
                                                    std::move(connections[i])));
    }
}

WaitingPlayers::~WaitingPlayers() {
    Stop();
}

void WaitingPlayers::Join(std::chrono::milliseconds window) {
    joiner_ = std::thread([this, window] { JoinAll(window); });
    presences_ = std::thread([this] {
        while (!Stopping(SteadyClock::now() + kPresenceEvery)) RewritePresences();
    });
}

void WaitingPlayers::JoinAll(std::chrono::milliseconds window) {
    const auto start = SteadyClock::now();
    const auto count = static_cast<long>(devices_.size());
    for (long i = 0; i < count; ++i) {
        // Times are counted from the common start, so small delays do not add up. A window of 10 s
        // with four devices gives 0, 2.5, 5 and 7.5 s. With no devices the loop body, and so the
        // division, is never reached.
        if (Stopping(start + window * i / count)) return;
        JoinOne(*devices_[static_cast<std::size_t>(i)]);
    }
}

// As the app joins: the entry, and once it is written its listener; the presence.
void WaitingPlayers::JoinOne(Device& device) {
    const engine::DatabaseReference root = device.connection.Root();
    {
        // The join time is set before the entry is written, so a pairing always has a start to be
        // measured from.
        std::lock_guard lock(mutex_);
        device.joined = SteadyClock::now();
        device.joinedYet = true;
        lastJoin_ = device.joined;
    }
    const engine::DatabaseReference entry = root.Child(QueueEntryPath(device.id));
    entry.SetValue(
        std::string(kPlaceholder),
        [this, &device, entry] {
            const engine::ListenerId id = entry.AddValueListener(
                [this, &device](const engine::ValueChange& change) { HeardEntry(device, change); });
            // The listener may bring the game id before its own id is stored here. HeardEntry then
            // reads 0 and removes nothing, so the removal falls to this callback.
            bool remove = false;
            {
                std::lock_guard lock(mutex_);
                device.entryListener = id;
                remove = device.entryDone || stopping_;
            }
            if (remove) device.connection.Root().RemoveValueListener(id);
        },
        [&device](const auto& error) { LogFailure("the entry of " + device.id, error); });
    root.Child(PresencePath(device.id)).SetValue(NowInSeconds(), {}, [&device](const auto& error) {
        LogFailure("the presence of " + device.id, error);
    });
}

// The first game id ends the wait on the entry, as on the device; its listener goes.
void WaitingPlayers::HeardEntry(Device& device, const engine::ValueChange& change) {
    const engine::Json& value = change.snapshot.Value();
    // An error, a missing entry or the placeholder the device wrote itself is not a game id, so
    // the device keeps listening.
    if (change.error || !value.is_string() || value == std::string(kPlaceholder)) return;
    engine::ListenerId listener = 0;
    {
        std::lock_guard lock(mutex_);
        // Only the first game id gets past this check, so a device listens to the playersIds of
        // one game at most.
        if (device.entryDone || stopping_) return;
        device.entryDone = true;
        device.learnt.gameId = value.get<std::string>();
        listener = device.entryListener;
    }
    if (listener != 0) device.connection.Root().RemoveValueListener(listener);
    ListenToPlayersIds(device, value.get<std::string>());
}

void WaitingPlayers::ListenToPlayersIds(Device& device, const std::string& gameId) {
    const engine::ListenerId id =
        device.connection.Root()
            .Child(PlayersIdsPath(gameId))
            .AddValueListener([this, &device](const engine::ValueChange& change) {
                HeardPlayersIds(device, change);
            });
    // Same handover as for the entry: if HeardPlayersIds finished before the id was stored, the
    // listener is removed here.
    bool remove = false;
    {
        std::lock_guard lock(mutex_);
        device.playersListener = id;
        remove = device.done || stopping_;
    }
    if (remove) device.connection.Root().RemoveValueListener(id);
}

void WaitingPlayers::HeardPlayersIds(Device& device, const engine::ValueChange& change) {
    if (change.error) return;
    const PairingReading reading = ReadPairing(change.snapshot.Value(), device.id);
    if (!reading.pairing && !reading.refusal) return;  // not both written yet
    engine::ListenerId listener = 0;
    {
        std::lock_guard lock(mutex_);
        // Each device may count once only, because WaitUntilPaired compares paired_ with the
        // number of devices.
        if (device.done) return;
        device.done = true;
        device.learnt.pairing = reading.pairing;
        if (reading.refusal) device.learnt.refusal = *reading.refusal;
        const auto now = SteadyClock::now();
        // A refusal also ends the wait and counts in paired_, but adds no time: 100 devices with 3
        // refused give a count of 100 and 97 times.
        if (reading.pairing) pairingTimes_.Add(now - device.joined);
        lastPairing_ = now;
        ++paired_;
        listener = device.playersListener;
        changed_.notify_all();
    }
    if (listener != 0) device.connection.Root().RemoveValueListener(listener);
}

void WaitingPlayers::RewritePresences() {
    const std::int64_t now = NowInSeconds();
    std::lock_guard lock(mutex_);
    for (const auto& device : devices_) {
        // Devices that have not joined are skipped, since JoinOne writes their first presence;
        // those with a game id no longer wait in the queue.
        if (!device->joinedYet || device->entryDone) continue;
        device->connection.Root().Child(PresencePath(device->id)).SetValue(now);
    }
}

bool WaitingPlayers::Stopping(SteadyClock::time_point until) {
    std::unique_lock lock(mutex_);
    // An interruptible sleep: true as soon as Stop sets the flag, false when the time comes
    // without it. Pairings notify the same variable, and the predicate then sends the thread back
    // to sleep.
    return changed_.wait_until(lock, until, [this] { return stopping_; });
}

bool WaitingPlayers::WaitUntilPaired(SteadyClock::time_point deadline) {
    std::unique_lock lock(mutex_);
    // False when the deadline passes with devices still waiting; with no devices it is true at
    // once.
    return changed_.wait_until(lock, deadline, [this] { return paired_ == devices_.size(); });
}

std::size_t WaitingPlayers::PairedCount() const {
    std::lock_guard lock(mutex_);
    return paired_;
}

void WaitingPlayers::Stop() {
    {
        std::lock_guard lock(mutex_);
        // A later call returns here, so the destructor does nothing more after an explicit Stop.
        if (stopping_) return;
        stopping_ = true;
    }
    changed_.notify_all();
    // Both threads end before the wait for idle connections, as either could still start a write.
    // If Join was never called, neither is joinable.
    if (joiner_.joinable()) joiner_.join();
    if (presences_.joinable()) presences_.join();
    // The entries' completions add listeners: they have all run once the connections are idle.
    for (const auto& device : devices_) device->connection.WaitUntilIdle();
    std::vector<std::pair<Device*, engine::ListenerId>> listeners;
    {
        std::lock_guard lock(mutex_);
        for (const auto& device : devices_) {
            // Once entryDone or done is set, the callbacks see to the removal themselves, so only
            // unfinished stages are gathered.
            if (!device->entryDone && device->entryListener != 0) {
                listeners.emplace_back(device.get(), device->entryListener);
            }
            if (!device->done && device->playersListener != 0) {
                listeners.emplace_back(device.get(), device->playersListener);
            }
        }
    }
    for (const auto& [device, id] : listeners) device->connection.Root().RemoveValueListener(id);
}

std::map<std::string, DevicePairing> WaitingPlayers::Pairings() const {
    std::lock_guard lock(mutex_);
    std::map<std::string, DevicePairing> pairings;
    // A device that learnt nothing still gets an item, with its fields empty.
    for (const auto& device : devices_) pairings[device->id] = device->learnt;
    return pairings;
}

std::chrono::steady_clock::duration WaitingPlayers::LastJoinToLastPairing() const {
    std::lock_guard lock(mutex_);
    // Meaningful only after a join and an outcome: until then the time points still hold the
    // clock's epoch.
    return lastPairing_ - lastJoin_;
}

}  // namespace vorlin::matchmaker
