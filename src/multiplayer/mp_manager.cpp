#include "multiplayer/mp_manager.h"

#include <cstdint>
#include <mutex>
#include <utility>

#include "engine/platform/log.h"
#include "multiplayer/firebase_paths.h"
#include "stats/fb_database_manager.h"

namespace vorlin {

namespace {
using Listener = FBDatabaseManager::Listener;

// The current join. Its handlers run on the database's threads and the calls on the main
// thread; each handler carries the generation of its join and does nothing once another join or
// a leave has come. Listeners are stopped outside the lock: stopping one waits for its handler
// under way, which may be waiting for the lock.
struct QueueState {
    std::mutex mutex;
    std::uint64_t generation = 0;
    bool waiting = false;
    std::string playerId;
    MPManager::Fallback fallback;
    std::optional<Listener> listener;
    MPManager::Clock clock;
    // The root of the database the wait is on.
    std::optional<engine::DatabaseReference> root;
};

QueueState& State() {
    static QueueState state;
    return state;
}

// Whether the join of this generation still waits for its game id.
bool Current(std::uint64_t generation) {
    return State().generation == generation && State().waiting;
}

std::int64_t NowInSeconds() {
    MPManager::Clock clock;
    {
        std::lock_guard lock(State().mutex);
        clock = State().clock;
    }
    const auto now = clock ? clock() : std::chrono::system_clock::now();
    return std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
}

void WritePresence(const engine::DatabaseReference& root, const std::string& playerId,
                   const MPManager::Fallback& fallback) {
    const std::string path = FirebasePaths::GetPresencePath(playerId);
    FBDatabaseManager::Descendant(root, path)
        .SetValue(NowInSeconds(), {}, [path, fallback](const engine::DatabaseError& error) {
            engine::Log::Error("MP: the presence " + path + " was not written: " + error.message);
            if (fallback) fallback(error);
        });
}

// The entry and the presence go, so that the matchmaking service pairs nobody with this player.
void RemoveWaitingPlayer(const engine::DatabaseReference& root, const std::string& playerId) {
    for (const std::string& path :
         {FirebasePaths::GetQueueEntryPath(playerId), FirebasePaths::GetPresencePath(playerId)}) {
        FBDatabaseManager::Descendant(root, path)
            .SetValue(nullptr, {}, [path](const engine::DatabaseError& error) {
                if (error.IsCancelled()) return;
                engine::Log::Error("MP: " + path + " was not removed: " + error.message);
            });
    }
}

// The game id an event of the queue entry carries; none while nothing has arrived: no value,
// the device's own "placeholder", or a value that is no id.
std::optional<std::string> GameIdIn(const engine::ValueChange& change) {
    const engine::Json& value = change.snapshot.Value();
    std::string text;
    if (value.is_string()) {
        text = value.get<std::string>();
    } else if (value.is_number_integer()) {
        text = value.dump();
    } else {
        return std::nullopt;
    }
    if (text.empty() || text == FirebasePaths::gameIDPlaceholder) return std::nullopt;
    return text;
}

void OnQueueEvent(std::uint64_t generation, const engine::ValueChange& change,
                  const MPManager::GameIdCallback& callback) {
    const std::optional<std::string> gameId = GameIdIn(change);
    if (!gameId) return;
    std::optional<Listener> listener;
    {
        std::lock_guard lock(State().mutex);
        if (!Current(generation)) return;
        State().waiting = false;
        // Absent when this event came before the subscription was kept; StartListening then
        // finds the wait over and stops it.
        listener = std::exchange(State().listener, std::nullopt);
    }
    if (listener) FBDatabaseManager::StopListeningForValueChanged(*listener);
    if (callback) callback(*gameId);
}

// After the placeholder is written, so that the first event is this join's own write and not a
// game id left in the entry by an earlier game.
void StartListening(std::uint64_t generation, const engine::DatabaseReference& node,
                    MPManager::GameIdCallback callback, MPManager::Fallback fallback) {
    {
        std::lock_guard lock(State().mutex);
        if (!Current(generation)) return;
    }
    const Listener listener = FBDatabaseManager::ListenForValueChanged(
        node,
        [generation, callback = std::move(callback)](const engine::ValueChange& change) {
            OnQueueEvent(generation, change, callback);
        },
        std::move(fallback));
    {
        std::lock_guard lock(State().mutex);
        if (Current(generation)) {
            State().listener = listener;
            return;
        }
    }
    FBDatabaseManager::StopListeningForValueChanged(listener);
}

bool DatabaseIsOpen(const std::optional<engine::DatabaseReference>& root,
                    const MPManager::Fallback& fallback) {
    if (root) return true;
    engine::Log::Error("MP: the database is not open");
    if (fallback) fallback({engine::DatabaseErrorCode::unavailable, "the database is not open"});
    return false;
}
}  // namespace

void MPManager::JoinMatchmakingQueue(const FBDatabaseManager& database, const std::string& playerId,
                                     GameIdCallback callback, Fallback fallback) {
    if (!DatabaseIsOpen(database.reference, fallback)) return;
    const engine::DatabaseReference root = *database.reference;
    std::optional<Listener> previous;
    std::string previousPlayer;
    std::optional<engine::DatabaseReference> previousRoot;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(State().mutex);
        previous = std::exchange(State().listener, std::nullopt);
        if (State().waiting && State().playerId != playerId) {
            previousPlayer = State().playerId;
            previousRoot = State().root;
        }
        generation = ++State().generation;
        State().waiting = true;
        State().playerId = playerId;
        State().fallback = fallback;
        State().root = root;
    }
    if (previous) FBDatabaseManager::StopListeningForValueChanged(*previous);
    if (!previousPlayer.empty() && previousRoot) RemoveWaitingPlayer(*previousRoot, previousPlayer);

    const std::string path = FirebasePaths::GetQueueEntryPath(playerId);
    // Made here, on the main thread: the subscription starts on the database's thread.
    const engine::DatabaseReference node = FBDatabaseManager::Descendant(root, path);
    FBDatabaseManager::PostToNode(
        node, FirebasePaths::gameIDPlaceholder,
        [generation, node, callback = std::move(callback), fallback] {
            StartListening(generation, node, callback, fallback);
        },
        [generation, fallback](const engine::DatabaseError& error) {
            {
                std::lock_guard lock(State().mutex);
                if (State().generation == generation) State().waiting = false;
            }
            if (fallback) fallback(error);
        });
    WritePresence(root, playerId, fallback);
}

void MPManager::RefreshPresence() {
    std::string playerId;
    Fallback fallback;
    std::optional<engine::DatabaseReference> root;
    {
        std::lock_guard lock(State().mutex);
        if (!State().waiting) return;
        playerId = State().playerId;
        fallback = State().fallback;
        root = State().root;
    }
    if (DatabaseIsOpen(root, fallback)) WritePresence(*root, playerId, fallback);
}

void MPManager::LeaveMatchmakingQueue() {
    std::optional<Listener> listener;
    std::string playerId;
    std::optional<engine::DatabaseReference> root;
    {
        std::lock_guard lock(State().mutex);
        if (!State().waiting) return;
        State().waiting = false;
        ++State().generation;
        listener = std::exchange(State().listener, std::nullopt);
        playerId = State().playerId;
        root = State().root;
    }
    if (listener) FBDatabaseManager::StopListeningForValueChanged(*listener);
    if (DatabaseIsOpen(root, {})) RemoveWaitingPlayer(*root, playerId);
}

bool MPManager::IsWaiting() {
    std::lock_guard lock(State().mutex);
    return State().waiting;
}

MPManager::Clock MPManager::SetClock(Clock clock) {
    std::lock_guard lock(State().mutex);
    return std::exchange(State().clock, std::move(clock));
}

}  // namespace vorlin
