#pragma once

// The steps that play the user's seat by the bot: one move, to the end popup, to the end of the
// game, or an online game. Each throws ScriptError when the play does not get where it should.
#include <cstdint>

#include "app_script_reader.h"
#include "app_session.h"

namespace vorlin::cli {

// play-move: it must be the user's turn, with no popup over the board.
void PlayOneMove(AppSession& app);
// play-until end-popup: an alert or an advertisement on the way stops it.
void PlayUntilEndPopup(AppSession& app, std::int64_t maxMs);
// play-until game-end: deck after deck, closing the house ads on the way, until the end popup
// offers a new game.
void PlayUntilGameEnd(AppSession& app, std::int64_t maxMs);
// play-online: the user's seat of an online game, its moves and the next deck at each end
// popup, as far as the goal.
void PlayOnline(AppSession& app, OnlineGoal goal, std::int64_t maxMs);
// close-ad: the close button of whichever house ad shows; then one frame, in which the game acts
// on the ad's closed event.
void CloseAd(AppSession& app);

}  // namespace vorlin::cli
