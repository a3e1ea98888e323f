/*
 * Drives the app's screens headless for one script. The constructor registers the screens before
 * it loads the home scene, and AdvanceUntil is the frame loop that later waiting goes through. The
 * game's controller is looked up anew from the current screen at each question, so no pointer to
 * it is kept when the app changes screens.
 */
#include "app_session.h"

#include <utility>

#include "app_script_reader.h"
#include "engine/ads/ads_testing.h"
#include "engine/screen/screen.h"
#include "engine/ui/element.h"
#include "engine/ui/scene.h"
#include "game/game_vc.h"
#include "screens/screens.h"
#include "user_seat_bot.h"

namespace vorlin::cli {

AppSession::AppSession(AppServices& services, std::optional<double> pace,
                       std::function<std::string()> connectedServer)
    : services_(services),
      driver_(VORLIN_ASSETS_DIR),
      onlineLines_(services.mpPrefs, services.session, std::move(connectedServer)) {
    RegisterScreens(driver_.GetApp(), services);
    if (pace) driver_.SetRealTimePace(*pace);
    driver_.Load("HomeScene");
}

void AppSession::Settle() {
    engine::AdsTesting::WaitIdle();
}

bool AppSession::AdvanceUntil(const std::function<bool()>& condition, std::int64_t maxMs) {
    return driver_.AdvanceUntil(
        [&] {
            Settle();
            // Comes before the condition, so the frame that ends the wait still has its online
            // lines printed.
            onlineLines_.AfterFrame(Game());
            return condition();
        },
        maxMs);
}

GameVC* AppSession::Game() {
    engine::Screen* screen = driver_.GetApp().Current();
    return screen != nullptr ? screen->FindController<GameVC>() : nullptr;
}

bool AppSession::IsUserTurn() {
    const GameVC* game = Game();
    return game != nullptr && game->IsChoosingCardEnabled();
}

std::string AppSession::ShownPopups() {
    std::string popups;
    for (const engine::Element* child : driver_.CurrentScene().Root().Children()) {
        if (child->BlocksTouches() && child->IsActiveInHierarchy()) {
            popups += (popups.empty() ? "" : ", ") + child->Name();
        }
    }
    return popups;
}

void AppSession::PlayMove() {
    // The game screen must be current, since Game() is null elsewhere; a true IsUserTurn()
    // guarantees it.
    GameVC& game = *Game();
    try {
        UserSeatBot(driver_).PlayMove(game.GetMatch(), *game.random);
    } catch (const BotError& error) {
        // A bot that cannot move fails the script step in the same way as other steps do.
        throw ScriptError(error.what());
    }
}

}  // namespace vorlin::cli
