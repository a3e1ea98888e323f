/*
 * Turns the events of three database nodes into pairings and settlings that run asynchronously. An
 * event updates the waiting room and the claim book, then pairs are taken while slots are free;
 * the end of a run gives its players back, frees its slot and looks for pairs again. Tick does
 * this without an event, after settling old claims. One mutex guards the shared state, and it is
 * let go before runs are started or their ends reported, since those paths take it again.
 */
#include "core/matchmaker.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "core/claim_book.h"
#include "core/claim_settling.h"
#include "core/tree_layout.h"
#include "engine/platform/log.h"

namespace vorlin::matchmaker {

namespace {

// Fills in the clock and the id maker, which the core calls without a check, and brings
// pairingsAtOnce into range: 0 becomes 1, 5000 becomes 1024. With 0 no pair would ever be taken.
MatchmakerOptions WithDefaults(MatchmakerOptions options) {
    if (!options.clock) options.clock = [] { return Clock::now(); };
    if (!options.newGameId) options.newGameId = RandomGameIds();
    options.pairingsAtOnce = std::clamp(options.pairingsAtOnce, 1, kMostPairingsAtOnce);
    return options;
}

void LogResult(const PairingResult& result) {
    const Pair& pair = result.pair;
    const std::string game = "game " + result.gameId;
    switch (result.outcome) {
        case PairingOutcome::paired:
            engine::Log::Info("matchmaker: " + game + ": " + pair.dealer + " deals, " + pair.other +
                              " plays");
            break;
        case PairingOutcome::dealerTaken:
        // The two cases mirror each other: the claimed player is named first, the partner as the
        // one who waits on.
        case PairingOutcome::otherTaken: {
            const bool dealer = result.outcome == PairingOutcome::dealerTaken;
            engine::Log::Info("matchmaker: " + (dealer ? pair.dealer : pair.other) +
                              " was claimed elsewhere; " + game + " dropped, " +
                              (dealer ? pair.other : pair.dealer) + " waits on");
            break;
        }
        case PairingOutcome::dealerLeft:
            engine::Log::Info("matchmaker: " + pair.dealer + " left; " + game + " dropped, " +
                              pair.other + " waits on");
            break;
        case PairingOutcome::otherGone:
            engine::Log::Info("matchmaker: " + pair.other + " no longer waits; " + game +
                              " dropped, " + pair.dealer + " waits on");
            break;
        case PairingOutcome::otherLeft:
            engine::Log::Info("matchmaker: " + pair.other + " did not wait as " + pair.dealer +
                              " got " + game + "; its claims are left to be settled");
            break;
        case PairingOutcome::failed:
            engine::Log::Error("matchmaker: " + game + " for " + pair.dealer + " and " +
                               pair.other + " failed: " + result.error);
            break;
    }
}

void LogSettling(const SettlingResult& result) {
    const std::string claim =
        "the claim on " + result.claim.player + " for game " + result.claim.claim.gameId;
    switch (result.outcome) {
        case SettlingOutcome::gone:
            break;
        case SettlingOutcome::released:
            engine::Log::Info("matchmaker: " + claim + " was left behind; released");
            break;
        case SettlingOutcome::rolledForward:
            engine::Log::Info("matchmaker: " + claim +
                              " was left behind; rolled forward, the game id is in every entry"
                              " that waited for it");
            break;
        case SettlingOutcome::failed:
            engine::Log::Error("matchmaker: " + claim + " could not be settled: " + result.error);
            break;
    }
}

// The three nodes the service listens to.
enum class Node { queue, presence, claims };

// The claims node leaves the switch for the last return, so a Node added without a case of its own
// would get the claims path.
std::string_view PathOf(Node node) {
    switch (node) {
        case Node::queue:
            return kQueueNode;
        case Node::presence:
            return kPresenceNode;
        case Node::claims:
            break;
    }
    return kClaimsNode;
}

}  // namespace

// Lives in a shared_ptr because listeners hold it weakly and runs under way strongly: a late event
// finds no core and does nothing, while a pairing that outlasts Stop still has a core to report
// to.
class Matchmaker::Core : public std::enable_shared_from_this<Core> {
  public:
    // room_ is built from options_, defaults included, so options_ must stay declared before it:
    // members are initialised in the order of their declaration.
    Core(engine::Database database, MatchmakerOptions options)
        : database_(std::move(database)),
          options_(WithDefaults(std::move(options))),
          room_(options_.freshness, options_.share) {}

    void Start() {
        std::lock_guard lock(mutex_);
        // A second call adds no second set of listeners, and once stopped the core cannot be
        // started again.
        if (stopped_ || !listeners_.empty()) return;
        // The claims first: a player is known claimed before it is seen waiting.
        for (const Node node : {Node::claims, Node::queue, Node::presence}) {
            listeners_.emplace_back(node, Listen(node));
        }
    }

    bool WaitUntilWatching(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        // A set, so a node that reports currentDone twice counts once. The 3 is the number of
        // nodes Start listens to and must change with it.
        return changed_.wait_for(lock, timeout, [this] { return currentNodes_.size() == 3; });
    }

    // Sets stopped_ first, so that no new run starts while the old ones are waited for. When the
    // bound passes it logs and returns, and the runs go on. Not to be called from onPairing: the
    // pairing being reported still counts as under way, so the whole bound would pass.
    void Stop(std::chrono::milliseconds bound) {
        std::vector<std::pair<Node, engine::ListenerId>> listeners;
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
            // Leaves listeners_ empty, so a second Stop, such as the destructor's, removes nothing
            // twice.
            std::swap(listeners, listeners_);
        }
        // Not under the lock: removing waits for a handler under way, which takes it.
        for (const auto& [node, id] : listeners) {
            if (id != 0) database_.Root().Child(PathOf(node)).RemoveChildListener(id);
        }
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, bound, [this] { return Busy() == 0; })) {
            engine::Log::Error("matchmaker: stopped with " + std::to_string(Busy()) +
                               " pairings and settlings still under way");
        }
    }

    // Settling goes first because it reserves the players of the claims due, before pairs are
    // taken from the line.
    void Tick() {
        SettleClaimsLeftBehind();
        PairWhoWaits();
    }

    std::uint64_t GamesMade() const {
        std::lock_guard lock(mutex_);
        return gamesMade_;
    }

  private:
    engine::ListenerId Listen(Node node) {
        std::weak_ptr<Core> weak = weak_from_this();
        return database_.Root()
            .Child(PathOf(node))
            .AddChildListener([weak, node](const engine::ChildChange& change) {
                if (auto self = weak.lock()) self->Heard(node, change);
            });
    }

    void Heard(Node node, const engine::ChildChange& change) {
        // A failed listener changes no state: its node is not added to currentNodes_, and what was
        // seen before stays.
        if (change.error) {
            engine::Log::Error("matchmaker: the listener of " + std::string(PathOf(node)) +
                               " failed: " + change.error->message);
            return;
        }
        {
            std::lock_guard lock(mutex_);
            See(node, change, options_.clock());
        }
        if (change.currentDone) changed_.notify_all();
        // Outside the block above, as it locks the same mutex, which is not recursive.
        PairWhoWaits();
    }

    // Called with mutex_ held. A currentDone event only marks its node as current and never
    // reaches the switch.
    void See(Node node, const engine::ChildChange& change, TimePoint now) {
        if (change.currentDone) {
            if (node == Node::presence) room_.EndFirstLookAtPresences();
            currentNodes_.insert(node);
            return;
        }
        switch (node) {
            case Node::queue:
                return room_.SeeEntry(change.key, change.value, now);
            case Node::presence:
                return room_.SeePresence(change.key, change.value, now);
            case Node::claims:
                // The book takes the change first, so that Of answers for the state after it; the
                // room learns only whether a claim stands on the player.
                claims_.See(change.key, change.value, now);
                return room_.SeeClaim(change.key, claims_.Of(change.key).has_value(), now);
        }
    }

    // Works in two phases: pairs are taken and counted under the lock, then started without it,
    // since a run's end comes back through Paired, which locks.
    void PairWhoWaits() {
        std::vector<std::pair<Pair, std::string>> starts;
        {
            std::lock_guard lock(mutex_);
            if (stopped_) return;
            const TimePoint now = options_.clock();
            while (pairingsUnderWay_ < PairingsAtOnce()) {
                std::optional<Pair> pair = room_.TakePair(now);
                if (!pair) break;
                // Counted and entered under the same lock that took the pair: Stop then waits for
                // it, and settling passes over its claims, even before it has started.
                ++pairingsUnderWay_;
                std::string gameId = options_.newGameId();
                gamesUnderWay_.insert(gameId);
                starts.emplace_back(std::move(*pair), std::move(gameId));
            }
        }
        // With the default 20000 ms the lease is 10000 ms, so a pairing gives up before its next
        // step long before its claims come due for settling.
        const PairingTerms terms{options_.clock, options_.claimsSettledAfter / 2};
        for (auto& [pair, gameId] : starts) {
            RunPairing(
                NextPairingDatabase(), std::move(pair), std::move(gameId), terms,
                [self = shared_from_this()](const PairingResult& result) { self->Paired(result); });
        }
    }

    // An empty pool counts as one connection, the service's own: 16 at once stay 16, while 4
    // pairing databases make it 64.
    int PairingsAtOnce() const {
        const auto connections = std::max<std::size_t>(1, options_.pairingDatabases.size());
        return options_.pairingsAtOnce * static_cast<int>(connections);
    }

    // Goes round the pool: with three connections 0, 1, 2, 0 and so on. It is called without the
    // mutex, hence the atomic counter.
    const engine::Database& NextPairingDatabase() {
        const std::vector<engine::Database>& pool = options_.pairingDatabases;
        if (pool.empty()) return database_;
        return pool[nextPairingDatabase_++ % pool.size()];
    }

    void Paired(const PairingResult& result) {
        {
            std::lock_guard lock(mutex_);
            const TimePoint now = options_.clock();
            // Each player comes back by role: after otherLeft the dealer is taken while the other
            // waits, and after a failure both wait.
            room_.GiveBack(result.pair.dealer, ComebackOf(result.outcome, /*dealer=*/true), now);
            room_.GiveBack(result.pair.other, ComebackOf(result.outcome, /*dealer=*/false), now);
            if (result.outcome == PairingOutcome::paired) ++gamesMade_;
        }
        LogResult(result);
        // Called without the lock, so the callback may ask for GamesMade, which already includes
        // this game.
        if (options_.onPairing) options_.onPairing(result);
        // Under way until it has been reported: Stop waits for that, so that no report comes
        // after Stop has returned.
        {
            std::lock_guard lock(mutex_);
            --pairingsUnderWay_;
            gamesUnderWay_.erase(result.gameId);
        }
        changed_.notify_all();
        // After a failure the next event or tick tries again, not a loop against a database
        // that fails at once.
        if (result.outcome != PairingOutcome::failed) PairWhoWaits();
    }

    // Claims of games under way here, pairings or settlings, are passed over.
    void SettleClaimsLeftBehind() {
        std::vector<ClaimOn> due;
        {
            std::lock_guard lock(mutex_);
            if (stopped_) return;
            // Settlings have a limit of their own, not multiplied by the pairing databases,
            // because they all run on database_: with 16 allowed and 3 under way, 13 more are
            // asked for.
            const auto room =
                static_cast<std::size_t>(options_.pairingsAtOnce - settlingsUnderWay_);
            due = claims_.SeenFor(
                options_.claimsSettledAfter, options_.clock(), room,
                [this](const Claim& claim) { return gamesUnderWay_.contains(claim.gameId); });
            // Both claims of a pair come due together: one settling takes both.
            std::erase_if(due, [this](const ClaimOn& claim) {
                return !gamesUnderWay_.insert(claim.claim.gameId).second;
            });
            // Counted after the second claim of a game is dropped: two claims of one game add 1,
            // matching the single decrement in Settled.
            settlingsUnderWay_ += static_cast<int>(due.size());
            // Out of line while settled, so that both come back at once, in their order.
            const TimePoint now = options_.clock();
            for (const ClaimOn& claim : due) {
                for (const std::string& player : PlayersOf(claim)) room_.Reserve(player, now);
            }
        }
        std::weak_ptr<Core> weak = weak_from_this();
        // Takes the mutex itself, so SettleClaim must be called after the block above has let it
        // go.
        auto sawGameId = [weak](const std::string& player, const std::string& gameId) {
            auto self = weak.lock();
            if (!self) return false;
            std::lock_guard lock(self->mutex_);
            return self->room_.SawGameIdIn(player, gameId);
        };
        for (ClaimOn& claim : due) {
            SettleClaim(database_, std::move(claim), sawGameId,
                        [self = shared_from_this()](const SettlingResult& result) {
                            self->Settled(result);
                        });
        }
    }

    void Settled(const SettlingResult& result) {
        LogSettling(result);
        {
            std::lock_guard lock(mutex_);
            const bool rolledForward = result.outcome == SettlingOutcome::rolledForward;
            // A pairing of this service that left its claims was not counted in Paired, so its
            // game is counted here.
            if (rolledForward) ++gamesMade_;
            const TimePoint now = options_.clock();
            for (const std::string& player : PlayersOf(result.claim)) {
                // Every other outcome, failed included, puts the reserved players back in line.
                room_.GiveBack(player, rolledForward ? Comeback::taken : Comeback::waiting, now);
            }
            --settlingsUnderWay_;
            gamesUnderWay_.erase(result.claim.claim.gameId);
        }
        changed_.notify_all();
        // Runs after a failure too: settlings start only from Tick, so this cannot repeat a failed
        // one at once.
        PairWhoWaits();
    }

    // A claim without a partner gives one player, so that the room is never asked about an empty
    // name.
    static std::vector<std::string> PlayersOf(const ClaimOn& claim) {
        if (claim.claim.partner.empty()) return {claim.player};
        return {claim.player, claim.claim.partner};
    }

    // The caller holds mutex_.
    int Busy() const { return pairingsUnderWay_ + settlingsUnderWay_; }

    const engine::Database database_;
    std::atomic<std::size_t> nextPairingDatabase_{0};
    const MatchmakerOptions options_;
    // Guards the members below it, except changed_; those above are const or atomic.
    mutable std::mutex mutex_;
    // Notified when a node becomes current and when a run ends; WaitUntilWatching and Stop wait on
    // it, each with its own condition.
    std::condition_variable changed_;
    WaitingRoom room_;
    ClaimBook claims_;
    std::vector<std::pair<Node, engine::ListenerId>> listeners_;
    std::set<Node> currentNodes_;
    bool stopped_ = false;
    int pairingsUnderWay_ = 0;
    int settlingsUnderWay_ = 0;
    // The games of the pairings and settlings under way.
    std::set<std::string> gamesUnderWay_;
    // Games paired here and claims rolled forward.
    std::uint64_t gamesMade_ = 0;
};

Matchmaker::Matchmaker(engine::Database database, MatchmakerOptions options)
    : core_(std::make_shared<Core>(std::move(database), std::move(options))) {}

// May block for Stop's default bound while runs are under way.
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
    core_->Tick();
}

void Matchmaker::Stop(std::chrono::milliseconds bound) {
    core_->Stop(bound);
}

std::uint64_t Matchmaker::GamesMade() const {
    return core_->GamesMade();
}

}  // namespace vorlin::matchmaker
