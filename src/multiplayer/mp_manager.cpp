#include "multiplayer/mp_manager.h"

#include <cstdint>
#include <memory>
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
}  // namespace

struct MPManager::QueueState {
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

namespace {
using QueueState = MPManager::QueueState;

// Whether the join of this generation still waits for its game id.
bool Current(const QueueState& state, std::uint64_t generation) {
    return state.generation == generation && state.waiting;
}

std::int64_t NowInSeconds(QueueState& state) {
    MPManager::Clock clock;
    {
        std::lock_guard lock(state.mutex);
        clock = state.clock;
    }
    const auto now = clock ? clock() : std::chrono::system_clock::now();
    return std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
}

void WritePresence(QueueState& state, const engine::DatabaseReference& root,
                   const std::string& playerId, const MPManager::Fallback& fallback) {
    const std::string path = FirebasePaths::GetPresencePath(playerId);
    FBDatabaseManager::Descendant(root, path)
        .SetValue(NowInSeconds(state), {}, [path, fallback](const engine::DatabaseError& error) {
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

void OnQueueEvent(QueueState& state, std::uint64_t generation, const engine::ValueChange& change,
                  const MPManager::GameIdCallback& callback) {
    const std::optional<std::string> gameId = GameIdIn(change);
    if (!gameId) return;
    std::optional<Listener> listener;
    {
        std::lock_guard lock(state.mutex);
        if (!Current(state, generation)) return;
        state.waiting = false;
        // Absent when this event came before the subscription was kept; StartListening then
        // finds the wait over and stops it.
        listener = std::exchange(state.listener, std::nullopt);
    }
    if (listener) FBDatabaseManager::StopListeningForValueChanged(*listener);
    if (callback) callback(*gameId);
}

// After the placeholder is written, so that the first event is this join's own write and not a
// game id left in the entry by an earlier game.
void StartListening(const std::shared_ptr<QueueState>& shared, std::uint64_t generation,
                    const engine::DatabaseReference& node, MPManager::GameIdCallback callback,
                    MPManager::Fallback fallback) {
    QueueState& state = *shared;
    {
        std::lock_guard lock(state.mutex);
        if (!Current(state, generation)) return;
    }
    const Listener listener = FBDatabaseManager::ListenForValueChanged(
        node,
        [shared, generation, callback = std::move(callback)](const engine::ValueChange& change) {
            OnQueueEvent(*shared, generation, change, callback);
        },
        std::move(fallback));
    {
        std::lock_guard lock(state.mutex);
        if (Current(state, generation)) {
            state.listener = listener;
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

MPManager::MPManager(const FBDatabaseManager& database)
    : database_(database), state_(std::make_shared<QueueState>()) {}

// The handlers may hold the state after the app has gone: they must not hold its database too,
// whose last handle would then close it on one of its own threads after the process's end began.
MPManager::~MPManager() {
    std::optional<Listener> listener;
    std::optional<engine::DatabaseReference> root;
    {
        std::lock_guard lock(state_->mutex);
        state_->waiting = false;
        ++state_->generation;
        listener = std::exchange(state_->listener, std::nullopt);
        root = std::exchange(state_->root, std::nullopt);
    }
    if (listener) FBDatabaseManager::StopListeningForValueChanged(*listener);
}

void MPManager::JoinMatchmakingQueue(const std::string& playerId, GameIdCallback callback,
                                     Fallback fallback) {
    if (!DatabaseIsOpen(database_.reference, fallback)) return;
    const engine::DatabaseReference root = *database_.reference;
    std::optional<Listener> previous;
    std::string previousPlayer;
    std::optional<engine::DatabaseReference> previousRoot;
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(state_->mutex);
        previous = std::exchange(state_->listener, std::nullopt);
        if (state_->waiting && state_->playerId != playerId) {
            previousPlayer = state_->playerId;
            previousRoot = state_->root;
        }
        generation = ++state_->generation;
        state_->waiting = true;
        state_->playerId = playerId;
        state_->fallback = fallback;
        state_->root = root;
    }
    if (previous) FBDatabaseManager::StopListeningForValueChanged(*previous);
    if (!previousPlayer.empty() && previousRoot) RemoveWaitingPlayer(*previousRoot, previousPlayer);

    const std::string path = FirebasePaths::GetQueueEntryPath(playerId);
    // Made here, on the main thread: the subscription starts on the database's thread.
    const engine::DatabaseReference node = FBDatabaseManager::Descendant(root, path);
    FBDatabaseManager::PostToNode(
        node, FirebasePaths::gameIDPlaceholder,
        [state = state_, generation, node, callback = std::move(callback), fallback] {
            StartListening(state, generation, node, callback, fallback);
        },
        [state = state_, generation, fallback](const engine::DatabaseError& error) {
            {
                std::lock_guard lock(state->mutex);
                if (state->generation == generation) state->waiting = false;
            }
            if (fallback) fallback(error);
        });
    WritePresence(*state_, root, playerId, fallback);
}

void MPManager::RefreshPresence() {
    std::string playerId;
    Fallback fallback;
    std::optional<engine::DatabaseReference> root;
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->waiting) return;
        playerId = state_->playerId;
        fallback = state_->fallback;
        root = state_->root;
    }
    if (DatabaseIsOpen(root, fallback)) WritePresence(*state_, *root, playerId, fallback);
}

void MPManager::LeaveMatchmakingQueue() {
    std::optional<Listener> listener;
    std::string playerId;
    std::optional<engine::DatabaseReference> root;
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->waiting) return;
        state_->waiting = false;
        ++state_->generation;
        listener = std::exchange(state_->listener, std::nullopt);
        playerId = state_->playerId;
        // Let go here, on the main thread: a handler still under way keeps only the state.
        root = std::exchange(state_->root, std::nullopt);
    }
    if (listener) FBDatabaseManager::StopListeningForValueChanged(*listener);
    if (DatabaseIsOpen(root, {})) RemoveWaitingPlayer(*root, playerId);
}

bool MPManager::IsWaiting() const {
    std::lock_guard lock(state_->mutex);
    return state_->waiting;
}

MPManager::Clock MPManager::SetClock(Clock clock) {
    std::lock_guard lock(state_->mutex);
    return std::exchange(state_->clock, std::move(clock));
}

}  // namespace vorlin
