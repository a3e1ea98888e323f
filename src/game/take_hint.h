#pragma once

#include <memory>

#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "game/status_line.h"
#include "match/match.h"
#include "rules/delays.h"
#include "settings/player_prefs_utils.h"
#include "text/texts.h"

namespace vorlin {

// Help for the new player. In the user's turns of the first games, the status line alternates
// between the turn's own message and how a take is made, so neither hides the other: the turn's
// message first, then the help, then the message again, until the card is played. The help ends
// for good with the user's first take; a counter in the preferences keeps it so across screens
// and runs.
class TakeHint {
  public:
    // The games, counting the one in progress, whose turns show the help until a take.
    static constexpr int kFirstGames = 3;
    // The counter's value once the user has taken: the help is over. Below it the counter counts
    // the turns that showed the help (it stops one short).
    static constexpr int kTurns = 4;
    // How long the turn's message stands before the help first shows, and between two showings.
    static constexpr int kMessageMs = Delays::takeHintMessage;
    // How long the help stands each time.
    static constexpr int kHintMs = Delays::takeHintShowing;

    // Whether a turn of the user shows the help: only in the first kFirstGames games played (the
    // count includes the game in progress) and only until the user's first take.
    static bool IsDue(int gamesPlayedCount, int hintTurns);

    // The preferences and texts outlive this.
    TakeHint(StatusLine& statusLine, const Match& match, PlayerPrefsUtils& prefs,
             const Texts& texts);
    ~TakeHint();
    TakeHint(const TakeHint&) = delete;
    TakeHint& operator=(const TakeHint&) = delete;

    // The user's turn has begun: when the help is due, counts the turn and starts alternating.
    void OnUserTurn(const engine::StepContext& flow);
    // The user played a card (a take when tookCards): the alternation ends, the turn's message
    // is back while the move is made, and a take ends the help for good.
    void OnUserPlayed(bool tookCards);

  private:
    engine::Task Alternate(engine::StepContext context);
    void Stop();

    StatusLine& statusLine_;
    const Match& match_;
    PlayerPrefsUtils& prefs_;
    const Texts& texts_;
    std::unique_ptr<engine::CancellationSource> running_;
    bool showingHint_ = false;
};

}  // namespace vorlin
