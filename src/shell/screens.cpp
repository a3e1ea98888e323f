/*
 * Registers, under the name "GameScene", a function that adds the game's controller to the screen
 * it is given.
 */
#include "shell/screens.h"

#include "game/game_vc.h"

namespace vorlin {

void RegisterScreens(engine::App& app) {
    app.Register("GameScene", [](engine::Screen& screen) { screen.AddController<GameVC>(); });
}

}  // namespace vorlin
