/*
 * Carries one pair through a chain of asynchronous database steps: write the players, claim the
 * dealer's entry, claim the other's, report. A step that is refused or fails turns the chain
 * round: the claimed entries are put back one by one, then the game is removed, then the result is
 * reported. The run has no other owner than the callbacks of its pending step, which hold it by
 * shared pointer, and since each step starts from the end of the one before, its fields need no
 * lock.
 */
#include "core/pairing.h"

#include <memory>
#include <vector>

#include "core/tree_layout.h"
#include "engine/platform/log.h"

namespace vorlin::matchmaker {

namespace {

using engine::DatabaseError;
using engine::Json;

bool Holds(const Json& value, const std::string& text) {
    // The type is tested first because get_ref throws on a value that is not a string.
    return value.is_string() && value.get_ref<const std::string&>() == text;
}

// One pairing's steps, each started from the completion of the one before.
class PairingRun : public std::enable_shared_from_this<PairingRun> {
  public:
    PairingRun(engine::Database database, Pair pair, std::string gameId,
               std::function<void(const PairingResult&)> done)
        : database_(std::move(database)),
          result_{std::move(pair), std::move(gameId), PairingOutcome::failed, {}},
          done_(std::move(done)) {}

    void WritePlayers() {
        // A list of pairs that each begin with a string becomes a JSON object, here {"0": dealer,
        // "1": other}.
        const Json players = {{"0", result_.pair.dealer}, {"1", result_.pair.other}};
        Node(PlayersIdsPath(result_.gameId))
            .SetValue(
                players, [self = shared_from_this()] { self->Claim(self->result_.pair.dealer); },
                [self = shared_from_this()](const DatabaseError& error) {
                    // The write may have been applied: nobody holds the id, so the game goes.
                    self->GiveUp(PairingOutcome::failed, {}, error.message);
                });
    }

  private:
    engine::DatabaseReference Node(const std::string& path) const {
        return database_.Root().Child(path);
    }

    // Writes the game id over the player's placeholder, and over nothing else.
    void Claim(const std::string& player) {
        // Relies on the two ids being different; only then does this tell which of the two claims
        // is running.
        const bool dealer = player == result_.pair.dealer;
        Node(QueueEntryPath(player))
            .RunTransaction(
                [id = result_.gameId](const Json& current) -> std::optional<Json> {
                    // Returning nothing leaves the entry alone and reaches Claimed as written
                    // being false: the player has left or holds another game's id.
                    if (!Holds(current, std::string(kPlaceholder))) return std::nullopt;
                    return id;
                },
                [self = shared_from_this(), dealer](const engine::Snapshot&, bool written) {
                    self->Claimed(dealer, written);
                },
                [self = shared_from_this(), dealer, player](const DatabaseError& error) {
                    // An unknown outcome: the entry may hold the id.
                    std::vector<std::string> held = self->HeldBefore(dealer);
                    // PutBackNext takes from the back, so the doubtful entry is tried first. If
                    // the other's claim fails, the list is dealer, other, and the dealer's entry
                    // comes second.
                    held.push_back(player);
                    self->GiveUp(PairingOutcome::failed, std::move(held), error.message);
                });
    }

    void Claimed(bool dealer, bool written) {
        if (written && dealer) return Claim(result_.pair.other);
        if (written) return Finish(PairingOutcome::paired);
        // A refused dealer gives an empty list, so the game is removed straight away; a refused
        // other means the dealer's entry has to be put back first.
        GiveUp(dealer ? PairingOutcome::dealerTaken : PairingOutcome::otherTaken,
               HeldBefore(dealer), "");
    }

    // The entries holding the game id before the claim of the dealer's entry (or the other's):
    // the dealer's is claimed first.
    std::vector<std::string> HeldBefore(bool dealer) const {
        if (dealer) return {};
        return {result_.pair.dealer};
    }

    void GiveUp(PairingOutcome outcome, std::vector<std::string> toPutBack, std::string error) {
        // Outcome and error are settled here. Trouble while putting back or removing is logged but
        // does not change them.
        result_.outcome = outcome;
        result_.error = std::move(error);
        toPutBack_ = std::move(toPutBack);
        PutBackNext();
    }

    // The entries one after the other; the game goes once none can hold its id.
    void PutBackNext() {
        // If an entry could not be put back, the game stays, so that a device reading that id
        // still finds its players.
        if (toPutBack_.empty()) return allPutBack_ ? RemoveGame() : Report();
        const std::string player = toPutBack_.back();
        toPutBack_.pop_back();
        Node(QueueEntryPath(player))
            .RunTransaction(
                [id = result_.gameId](const Json& current) -> std::optional<Json> {
                    // An entry that has changed since belongs to someone else's decision and is
                    // left alone. That counts as success too, as it no longer holds this game's
                    // id.
                    if (!Holds(current, id)) return std::nullopt;
                    return std::string(kPlaceholder);
                },
                [self = shared_from_this()](const engine::Snapshot&, bool) { self->PutBackNext(); },
                [self = shared_from_this(), player](const DatabaseError& error) {
                    engine::Log::Error("matchmaker: the entry of " + player +
                                       " may still hold game " + self->result_.gameId + ": " +
                                       error.message);
                    // One failure does not end the clean-up: the remaining entries are still
                    // tried, and only the removal of the game is given up.
                    self->allPutBack_ = false;
                    self->PutBackNext();
                });
    }

    void RemoveGame() {
        // The players' ids are all that this pairing wrote under the game, so clearing them undoes
        // it.
        Node(PlayersIdsPath(result_.gameId))
            .SetValue(
                nullptr, [self = shared_from_this()] { self->Report(); },
                [self = shared_from_this()](const DatabaseError& error) {
                    engine::Log::Error("matchmaker: unused game " + self->result_.gameId +
                                       " was not removed: " + error.message);
                    self->Report();
                });
    }

    void Finish(PairingOutcome outcome) {
        result_.outcome = outcome;
        Report();
    }

    void Report() {
        // Each path through the run ends here exactly once, which the matchmaker's count of
        // pairings under way depends on.
        if (done_) done_(result_);
    }

    engine::Database database_;
    PairingResult result_;
    std::function<void(const PairingResult&)> done_;
    std::vector<std::string> toPutBack_;
    // Goes to false at the first failed put-back and stays there.
    bool allPutBack_ = true;
};

}  // namespace

// A player given back as taken is not paired again until its entry changes; one given back as
// waiting keeps its place while its presence is fresh.
Comeback ComebackOf(PairingOutcome outcome, bool dealer) {
    switch (outcome) {
        case PairingOutcome::paired:
            return Comeback::taken;
        case PairingOutcome::dealerTaken:
            return dealer ? Comeback::taken : Comeback::waiting;
        case PairingOutcome::otherTaken:
            return dealer ? Comeback::waiting : Comeback::taken;
        case PairingOutcome::failed:
            break;
    }
    // An unknown outcome: the next claim's compare-and-set tells.
    return Comeback::waiting;
}

void RunPairing(engine::Database database, Pair pair, std::string gameId,
                std::function<void(const PairingResult&)> done) {
    // WritePlayers calls shared_from_this, so the run must already belong to a shared pointer.
    // This one is gone after the statement, and the callbacks carry the run on.
    std::make_shared<PairingRun>(std::move(database), std::move(pair), std::move(gameId),
                                 std::move(done))
        ->WritePlayers();
}

}  // namespace vorlin::matchmaker
