/*
 * Runs a timed loop that swaps two messages on the status line during a user's turn, as long as a
 * stored counter allows it. OnUserTurn starts the loop under its own cancellation source; Stop
 * ends it and, if the help is showing, puts the turn's message back.
 */
#include "game/take_hint.h"

#include "settings/player_prefs_utils.h"
#include "text/translations.h"

namespace vorlin {

bool TakeHint::IsDue(int gamesPlayedCount, int hintTurns) {
    // Game 3 with the counter at 3 still shows the help; game 4, or a counter of 4, does not.
    return gamesPlayedCount <= kFirstGames && hintTurns < kTurns;
}

TakeHint::TakeHint(StatusLine& statusLine, const Match& match, PlayerPrefsUtils& prefs,
                   const Texts& texts)
    : statusLine_(statusLine), match_(match), prefs_(prefs), texts_(texts) {}

TakeHint::~TakeHint() {
    if (running_) running_->Cancel();
}

void TakeHint::OnUserTurn(const engine::StepContext& flow) {
    Stop();
    // Turns without a take raise the counter from 0 to 3 and then leave it there.
    const int turns = prefs_.GetTakeHintTurns();
    if (!IsDue(prefs_.GetGamesPlayedCount(), turns)) return;
    // Only a take reaches kTurns.
    if (turns + 1 < kTurns) prefs_.SetTakeHintTurns(turns + 1);
    // Under the flow's token: an abandoned game or a left screen ends it too.
    running_ = std::make_unique<engine::CancellationSource>(flow.token);
    Alternate(engine::StepContext(flow.scheduler, *running_));
}

void TakeHint::OnUserPlayed(bool tookCards) {
    Stop();
    if (tookCards && prefs_.GetTakeHintTurns() < kTurns) {
        prefs_.SetTakeHintTurns(kTurns);
    }
}

void TakeHint::Stop() {
    if (!running_) return;
    running_->Cancel();
    running_.reset();
    if (showingHint_) statusLine_.ShowPlayerOnMove(match_);
    showingHint_ = false;
}

engine::Task TakeHint::Alternate(engine::StepContext context) {
    // The loop has no exit of its own: cancelling the source ends it at a wait.
    for (;;) {
        co_await context.WaitFor(kMessageMs);
        statusLine_.ShowText(texts_.Get(TranslationKey::takeHint));
        showingHint_ = true;
        co_await context.WaitFor(kHintMs);
        statusLine_.ShowPlayerOnMove(match_);
        showingHint_ = false;
    }
}

}  // namespace vorlin
