#include "app_play.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "app_online_lines.h"
#include "engine/ads/house_ad_overlay.h"
#include "game/game_vc.h"
#include "online_digest.h"

namespace vorlin::cli {

namespace {

// Whether a play goes on after acting on where it settled.
enum class Play { on, done };

// A play command's bound: maxMs of virtual time from its start.
struct Bound {
    std::int64_t deadline;
    std::int64_t maxMs;
};

Bound BoundFromNow(AppSession& app, std::int64_t maxMs) {
    const std::int64_t now = app.Driver().NowMs();
    const std::int64_t most = std::numeric_limits<std::int64_t>::max();
    return {maxMs > most - now ? most : now + maxMs, maxMs};
}

// Advances to where the play settles and acts there, until an act says the play is done;
// notDone says what did not happen when the bound passes first.
void PlayOn(AppSession& app, const Bound& bound, const std::string& notDone,
            const std::function<bool()>& settled, const std::function<Play()>& act) {
    do {
        if (!app.AdvanceUntil(settled, bound.deadline - app.Driver().NowMs())) {
            throw ScriptError(notDone + " within " + std::to_string(bound.maxMs) + " ms");
        }
    } while (act() == Play::on);
}

bool AdShowing(AppSession& app) {
    return engine::IsHouseAdShowing(app.Driver().CurrentScene());
}

// The play waits for the user, or stopped: the end popup, an alert or an advertisement.
bool Settled(AppSession& app) {
    engine::HeadlessDriver& driver = app.Driver();
    return app.IsUserTurn() || driver.IsVisible("EndPanel") || driver.IsVisible("AlertPanel") ||
           AdShowing(app);
}

std::string AlertMessage(AppSession& app) {
    return app.Driver().Text("AlertPanel/AlertPopup/Message");
}

void StopOnAlert(AppSession& app) {
    if (app.Driver().IsVisible("AlertPanel")) {
        throw ScriptError("an alert stopped the play: " + AlertMessage(app));
    }
}

void TouchNextDeck(AppSession& app) {
    if (!app.Driver().Touch("EndPanel/NewDeckButton")) {
        throw ScriptError("the end popup offers no next deck");
    }
}

Play TowardEndPopup(AppSession& app) {
    if (app.Driver().IsVisible("EndPanel")) return Play::done;
    StopOnAlert(app);
    if (AdShowing(app)) throw ScriptError("an advertisement stopped the play");
    app.PlayMove();
    return Play::on;
}

// An ad that cannot be closed yet is given time, within the same bound.
void CloseAdWithin(AppSession& app, const Bound& bound) {
    CloseAd(app);
    if (!AdShowing(app)) return;
    app.AdvanceUntil([] { return false; },
                     std::min<std::int64_t>(500, bound.deadline - app.Driver().NowMs()));
    if (app.Driver().NowMs() >= bound.deadline) {
        throw ScriptError("an advertisement stayed on for " + std::to_string(bound.maxMs) + " ms");
    }
}

Play TowardGameEnd(AppSession& app, const Bound& bound) {
    if (AdShowing(app)) {
        CloseAdWithin(app, bound);
        return Play::on;
    }
    StopOnAlert(app);
    if (app.Driver().IsVisible("EndPanel/NewGameButton")) return Play::done;
    if (app.Driver().IsVisible("EndPanel")) {
        TouchNextDeck(app);
        return Play::on;
    }
    app.PlayMove();
    return Play::on;
}

Play OnOnlineAlert(AppSession& app, OnlineGoal goal) {
    const std::string message = AlertMessage(app);
    PrintLine("alert " + message);
    if (goal == OnlineGoal::alert) return Play::done;
    throw ScriptError("an alert stopped the online game: " + message);
}

Play OnOnlineEndPopup(AppSession& app, OnlineGoal goal) {
    if (app.Driver().IsVisible("EndPanel/NewGameButton")) {
        PrintLine(ResultDigest(app.Game()->GetMatch(), OnlineSeatIds(app.Services().session)));
        if (goal != OnlineGoal::alert) return Play::done;
        throw ScriptError("the game ended without an alert");
    }
    if (goal == OnlineGoal::deckEnd) return Play::done;
    TouchNextDeck(app);
    return Play::on;
}

Play TowardOnlineGoal(AppSession& app, OnlineGoal goal) {
    if (app.Driver().IsVisible("AlertPanel")) return OnOnlineAlert(app, goal);
    if (app.Driver().IsVisible("EndPanel")) return OnOnlineEndPopup(app, goal);
    app.PlayMove();
    return Play::on;
}

}  // namespace

void PlayOneMove(AppSession& app) {
    if (!app.IsUserTurn()) throw ScriptError("it is not the user's turn");
    // A user could not reach the cards through a popup.
    if (const std::string popups = app.ShownPopups(); !popups.empty()) {
        throw ScriptError("the board is covered by " + popups);
    }
    app.PlayMove();
}

void PlayUntilEndPopup(AppSession& app, std::int64_t maxMs) {
    PlayOn(
        app, BoundFromNow(app, maxMs), "the end popup was not shown", [&] { return Settled(app); },
        [&] { return TowardEndPopup(app); });
}

void PlayUntilGameEnd(AppSession& app, std::int64_t maxMs) {
    const Bound bound = BoundFromNow(app, maxMs);
    PlayOn(
        app, bound, "the game did not end", [&] { return Settled(app); },
        [&] { return TowardGameEnd(app, bound); });
}

void PlayOnline(AppSession& app, OnlineGoal goal, std::int64_t maxMs) {
    // It settles at the user's turn, the end popup or an alert.
    const auto settled = [&] {
        engine::HeadlessDriver& driver = app.Driver();
        return app.IsUserTurn() || driver.IsVisible("EndPanel") || driver.IsVisible("AlertPanel");
    };
    PlayOn(app, BoundFromNow(app, maxMs), "the online game did not get on", settled,
           [&] { return TowardOnlineGoal(app, goal); });
}

void CloseAd(AppSession& app) {
    engine::HeadlessDriver& driver = app.Driver();
    for (const std::string& name :
         {engine::HouseAdNames::interstitial, engine::HouseAdNames::rewarded}) {
        if (driver.IsVisible(name)) {
            driver.Touch(name + "/" + engine::HouseAdNames::closeButton);
            AppSession::Settle();
            driver.RunFrame();
            return;
        }
    }
}

}  // namespace vorlin::cli
