/*
 * Turns database events and ticks into pairings. Both lead to PairWhoWaits, which takes pairs out
 * of the waiting room and starts them; each one's end comes back through Finished, which returns
 * the players to the room and looks for the next pair. One mutex guards the room, the listener
 * ids, the flags and the counters. The outer class only forwards to a shared Core, which listeners
 * hold weakly and running pairings hold strongly, so a pairing that outlasts Stop still has its
 * Core.
 */
#include "core/matchmaker.h"

#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

#include "core/tree_layout.h"
#include "engine/platform/log.h"

namespace vorlin::matchmaker {

namespace {

MatchmakerOptions WithDefaults(MatchmakerOptions options) {
    if (!options.clock) options.clock = [] { return Clock::now(); };
    if (!options.newGameId) options.newGameId = RandomGameIds();
    // With 0 the loop in PairWhoWaits would never take a pair.
    if (options.pairingsAtOnce < 1) options.pairingsAtOnce = 1;
    return options;
}

void LogResult(const PairingResult& result) {
    const Pair& pair = result.pair;
    switch (result.outcome) {
        case PairingOutcome::paired:
            engine::Log::Info("matchmaker: game " + result.gameId + ": " + pair.dealer +
                              " deals, " + pair.other + " plays");
            break;
        case PairingOutcome::dealerTaken:
            engine::Log::Info("matchmaker: " + pair.dealer + " was paired elsewhere; game " +
                              result.gameId + " dropped, " + pair.other + " waits on");
            break;
        case PairingOutcome::otherTaken:
            engine::Log::Info("matchmaker: " + pair.other + " was paired elsewhere; game " +
                              result.gameId + " dropped, " + pair.dealer + " waits on");
            break;
        case PairingOutcome::failed:
            engine::Log::Error("matchmaker: game " + result.gameId + " for " + pair.dealer +
                               " and " + pair.other + " failed: " + result.error);
            break;
    }
}

}  // namespace

class Matchmaker::Core : public std::enable_shared_from_this<Core> {
  public:
    // room_ is built from options_, and members are initialised in the order of their declaration,
    // so options_ must stay declared above room_.
    Core(engine::Database database, MatchmakerOptions options)
        : database_(std::move(database)),
          options_(WithDefaults(std::move(options))),
          room_(options_.freshness) {}

    void Start() {
        // A strong pointer in the handlers would keep the Core alive for as long as the listeners
        // exist.
        std::weak_ptr<Core> weak = weak_from_this();
        const engine::DatabaseReference root = database_.Root();
        std::lock_guard lock(mutex_);
        // A listener id of 0 means not listening. A second Start does nothing, and neither does
        // one after Stop, since stopped_ is never cleared.
        if (stopped_ || queueListener_ != 0) return;
        queueListener_ =
            root.Child(kQueueNode).AddValueListener([weak](const engine::ValueChange& change) {
                if (auto self = weak.lock()) self->Heard(change, /*queue=*/true);
            });
        presenceListener_ =
            root.Child(kPresenceNode).AddValueListener([weak](const engine::ValueChange& change) {
                if (auto self = weak.lock()) self->Heard(change, /*queue=*/false);
            });
    }

    bool WaitUntilWatching(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        // The flags are set by the first good event of each node and never cleared, so later calls
        // return true at once. A listener's error does not count as an event.
        return changed_.wait_for(lock, timeout, [this] { return queueSeen_ && presencesSeen_; });
    }

    void Stop(std::chrono::milliseconds bound) {
        engine::ListenerId queue = 0;
        engine::ListenerId presence = 0;
        {
            std::lock_guard lock(mutex_);
            // Set under the lock that PairWhoWaits checks it under, so no pair is taken from here
            // on.
            stopped_ = true;
            // Swapping the ids out leaves 0 behind, so a second Stop, such as the destructor's
            // after an explicit one, removes nothing twice.
            std::swap(queue, queueListener_);
            std::swap(presence, presenceListener_);
        }
        // Not under the lock: removing waits for a handler under way, which takes it.
        const engine::DatabaseReference root = database_.Root();
        if (queue != 0) root.Child(kQueueNode).RemoveValueListener(queue);
        if (presence != 0) root.Child(kPresenceNode).RemoveValueListener(presence);
        std::unique_lock lock(mutex_);
        // When the bound runs out first, the remaining pairings go on and still report; their
        // callbacks keep the Core alive.
        if (!changed_.wait_for(lock, bound, [this] { return underWay_ == 0; })) {
            engine::Log::Error("matchmaker: stopped with " + std::to_string(underWay_) +
                               " pairings still under way");
        }
    }

    void PairWhoWaits() {
        std::vector<std::pair<Pair, std::string>> starts;
        {
            std::lock_guard lock(mutex_);
            if (stopped_) return;
            // The clock and the id maker are called with the mutex held, so neither may call back
            // into the matchmaker.
            const TimePoint now = options_.clock();
            while (underWay_ < options_.pairingsAtOnce) {
                std::optional<Pair> pair = room_.TakePair(now);
                if (!pair) break;
                // Counted before the lock is released, so that threads coming here together keep
                // the limit between them: with 3 of 4 under way, one more pair is taken even if
                // six players wait.
                ++underWay_;
                starts.emplace_back(std::move(*pair), options_.newGameId());
            }
        }
        // Started without the lock, because Finished takes the same mutex and a thread cannot lock
        // it twice.
        for (auto& [pair, gameId] : starts) {
            RunPairing(database_, std::move(pair), std::move(gameId),
                       [self = shared_from_this()](const PairingResult& result) {
                           self->Finished(result);
                       });
        }
    }

    std::uint64_t GamesMade() const {
        std::lock_guard lock(mutex_);
        return gamesMade_;
    }

  private:
    void Heard(const engine::ValueChange& change, bool queue) {
        const char* node = queue ? "queue" : "presence";
        // The room keeps what it last saw, and the node's seen flag stays as it was.
        if (change.error) {
            engine::Log::Error(std::string("matchmaker: the ") + node +
                               " listener failed: " + change.error->message);
            return;
        }
        {
            std::lock_guard lock(mutex_);
            const TimePoint now = options_.clock();
            if (queue) {
                room_.SeeEntries(change.snapshot.Value(), now);
                queueSeen_ = true;
            } else {
                room_.SeePresences(change.snapshot.Value(), now);
                presencesSeen_ = true;
            }
        }
        changed_.notify_all();
        // Must come after the block above: it takes the mutex itself.
        PairWhoWaits();
    }

    void Finished(const PairingResult& result) {
        {
            std::lock_guard lock(mutex_);
            const TimePoint now = options_.clock();
            // Ends the reservation that kept TakePair from choosing these players again. After
            // dealerTaken, for instance, the dealer comes back as taken and the other as waiting.
            room_.GiveBack(result.pair.dealer, ComebackOf(result.outcome, /*dealer=*/true), now);
            room_.GiveBack(result.pair.other, ComebackOf(result.outcome, /*dealer=*/false), now);
            if (result.outcome == PairingOutcome::paired) ++gamesMade_;
        }
        LogResult(result);
        // Called without the lock, so the callback may ask for GamesMade. A Stop from inside it
        // would wait for this very pairing until the bound runs out.
        if (options_.onPairing) options_.onPairing(result);
        // Under way until it has been reported: Stop waits for that, so that no report comes
        // after Stop has returned.
        {
            std::lock_guard lock(mutex_);
            // Has to precede the PairWhoWaits below, which could otherwise find the limit still
            // reached.
            --underWay_;
        }
        changed_.notify_all();
        // After a failure the next event or tick tries again, not a loop against a database
        // that fails at once.
        if (result.outcome != PairingOutcome::failed) PairWhoWaits();
    }

    const engine::Database database_;
    const MatchmakerOptions options_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    // Does no locking of its own; used only with mutex_ held.
    WaitingRoom room_;
    engine::ListenerId queueListener_ = 0;
    engine::ListenerId presenceListener_ = 0;
    bool queueSeen_ = false;
    bool presencesSeen_ = false;
    bool stopped_ = false;
    // Pairs taken from the room and not yet reported, from 0 to pairingsAtOnce.
    int underWay_ = 0;
    std::uint64_t gamesMade_ = 0;
};

Matchmaker::Matchmaker(engine::Database database, MatchmakerOptions options)
    : core_(std::make_shared<Core>(std::move(database), std::move(options))) {}

Matchmaker::~Matchmaker() {
    Stop();
}

void Matchmaker::Start() {
    core_->Start();
}

bool Matchmaker::WaitUntilWatching(std::chrono::milliseconds timeout) {
    return core_->WaitUntilWatching(timeout);
}

void Matchmaker::Tick() {
    core_->PairWhoWaits();
}

void Matchmaker::Stop(std::chrono::milliseconds bound) {
    core_->Stop(bound);
}

std::uint64_t Matchmaker::GamesMade() const {
    return core_->GamesMade();
}

}  // namespace vorlin::matchmaker
