#include "core/pairing.h"

#include <memory>
#include <vector>

#include "core/claim.h"
#include "core/tree_steps.h"
#include "engine/platform/log.h"

namespace vorlin::matchmaker {

namespace {

constexpr int kTriesOfTheOthersEntry = 4;

// One pairing's steps, each started from the end of the one before.
class PairingRun : public std::enable_shared_from_this<PairingRun> {
  public:
    PairingRun(engine::Database database, Pair pair, std::string gameId, PairingTerms terms,
               std::function<void(const PairingResult&)> done)
        : database_(std::move(database)),
          terms_(std::move(terms)),
          result_{std::move(pair), std::move(gameId), PairingOutcome::failed, {}},
          done_(std::move(done)),
          started_(terms_.clock()) {}

    void Start() { ClaimDealer(); }

  private:
    const std::string& Dealer() const { return result_.pair.dealer; }
    const std::string& Other() const { return result_.pair.other; }
    Claim ClaimOf(bool dealer) const { return {result_.gameId, dealer ? Other() : Dealer()}; }

    void ClaimDealer() {
        MakeClaim(database_, Dealer(), ClaimOf(true),
                  [self = shared_from_this()](StepEnd end, const std::string& error) {
                      if (end == StepEnd::done) return self->ClaimOther();
                      // A claim with no answer may stand: it is released like one made.
                      self->Unwind(end == StepEnd::refused ? PairingOutcome::dealerTaken
                                                           : PairingOutcome::failed,
                                   error, /*gameWritten=*/false, end == StepEnd::refused ? 0 : 1);
                  });
    }

    void ClaimOther() {
        if (Overdue(1, false)) return;
        MakeClaim(database_, Other(), ClaimOf(false),
                  [self = shared_from_this()](StepEnd end, const std::string& error) {
                      if (end == StepEnd::done) return self->ConfirmOtherWaits();
                      self->Unwind(end == StepEnd::refused ? PairingOutcome::otherTaken
                                                           : PairingOutcome::failed,
                                   error, /*gameWritten=*/false, end == StepEnd::refused ? 1 : 2);
                  });
    }

    // Another matchmaker may have paired the other and released its claims before this one's
    // view of the queue caught up: its entry then holds that game, and the dealer must not get
    // this one. With both claimed, no other matchmaker writes either entry.
    void ConfirmOtherWaits() {
        if (Overdue(2, false)) return;
        ConfirmWaiting(
            database_, Other(), [self = shared_from_this()](StepEnd end, const std::string& error) {
                if (end == StepEnd::done) return self->WriteGame();
                self->Unwind(
                    end == StepEnd::refused ? PairingOutcome::otherGone : PairingOutcome::failed,
                    error, /*gameWritten=*/false, 2);
            });
    }

    void WriteGame() {
        if (Overdue(2, false)) return;
        WritePlayersIds(database_, result_.gameId, Dealer(), Other(),
                        [self = shared_from_this()](StepEnd end, const std::string& error) {
                            if (end == StepEnd::done) return self->WriteDealersEntry();
                            // The write may have landed: the game goes with the claims.
                            self->Unwind(PairingOutcome::failed, error, true, 2);
                        });
    }

    // The first write any device can see: from here on, a device may hold the game id.
    void WriteDealersEntry() {
        if (Overdue(2, true)) return;
        WriteGameId(database_, Dealer(), result_.gameId,
                    [self = shared_from_this()](StepEnd end, const std::string& error) {
                        if (end == StepEnd::done) return self->WriteOthersEntry();
                        if (end == StepEnd::refused) {
                            return self->Unwind(PairingOutcome::dealerLeft, "", true, 2);
                        }
                        self->LeaveClaims(PairingOutcome::failed, error);
                    });
    }

    // A refusal may come from a copy of the bucket that has not applied the device's join yet:
    // tried again, and then left to whoever settles the claims, which reads it much later.
    void WriteOthersEntry(int triesLeft = kTriesOfTheOthersEntry) {
        WriteGameId(database_, Other(), result_.gameId,
                    [self = shared_from_this(), triesLeft](StepEnd end, const std::string& error) {
                        if (end == StepEnd::done) {
                            self->result_.outcome = PairingOutcome::paired;
                            return self->ReleaseClaims(2);
                        }
                        if (end == StepEnd::refused && triesLeft > 1) {
                            return self->WriteOthersEntry(triesLeft - 1);
                        }
                        self->LeaveClaims(end == StepEnd::refused ? PairingOutcome::otherLeft
                                                                  : PairingOutcome::failed,
                                          error);
                    });
    }

    // Past its lease the pairing writes nothing a device sees: another matchmaker may already
    // be settling its claims.
    bool Overdue(int claimsMade, bool gameWritten) {
        if (terms_.clock() - started_ <= terms_.lease) return false;
        Unwind(PairingOutcome::failed, "it took longer than its lease", gameWritten, claimsMade);
        return true;
    }

    // No entry holds the game id: the game goes, then the first `claims` claims made.
    void Unwind(PairingOutcome outcome, std::string error, bool gameWritten, int claims) {
        result_.outcome = outcome;
        result_.error = std::move(error);
        if (!gameWritten) return ReleaseClaims(claims);
        RemoveGame(database_, result_.gameId,
                   [self = shared_from_this(), claims](StepEnd end, const std::string& why) {
                       if (end != StepEnd::done) {
                           engine::Log::Error("matchmaker: unused game " + self->result_.gameId +
                                              " was not removed: " + why);
                       }
                       self->ReleaseClaims(claims);
                   });
    }

    // An entry may hold the game id: whoever settles the claims finds out which.
    void LeaveClaims(PairingOutcome outcome, const std::string& error) {
        result_.outcome = outcome;
        if (outcome == PairingOutcome::failed) {
            result_.error = error + "; its claims are left to be settled";
        }
        Report();
    }

    // Of the first `count` claims made (the dealer's, then the other's), the last first.
    void ReleaseClaims(int count) {
        if (count == 0) return Report();
        const bool dealer = count == 1;
        ReleaseClaim(
            database_, dealer ? Dealer() : Other(), ClaimOf(dealer),
            [self = shared_from_this(), count, dealer](StepEnd end, const std::string& error) {
                if (end != StepEnd::done) {
                    engine::Log::Error("matchmaker: the claim on " +
                                       (dealer ? self->Dealer() : self->Other()) +
                                       " is left to be settled: " + error);
                }
                self->ReleaseClaims(count - 1);
            });
    }

    void Report() {
        // Each path through the run ends here exactly once, which the matchmaker's count of
        // pairings under way depends on.
        if (done_) done_(result_);
    }

    engine::Database database_;
    const PairingTerms terms_;
    PairingResult result_;
    std::function<void(const PairingResult&)> done_;
    const TimePoint started_;
};

}  // namespace

// A refusal read from one copy of the bucket says little: an entry or a claim it found may be
// older than what the service has seen. The service's own view decides whether the player waits:
// a claim it sees keeps the player out, an entry it sees taken too.
Comeback ComebackOf(PairingOutcome outcome, bool dealer) {
    switch (outcome) {
        case PairingOutcome::paired:
            return Comeback::taken;
        case PairingOutcome::otherLeft:
            return dealer ? Comeback::taken : Comeback::waiting;
        case PairingOutcome::dealerTaken:
        case PairingOutcome::otherTaken:
        case PairingOutcome::dealerLeft:
        case PairingOutcome::otherGone:
        case PairingOutcome::failed:
            break;
    }
    return Comeback::waiting;
}

void RunPairing(engine::Database database, Pair pair, std::string gameId, PairingTerms terms,
                std::function<void(const PairingResult&)> done) {
    std::make_shared<PairingRun>(std::move(database), std::move(pair), std::move(gameId),
                                 std::move(terms), std::move(done))
        ->Start();
}

}  // namespace vorlin::matchmaker
