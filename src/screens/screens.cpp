#include "screens/screens.h"

#include "game/game_vc.h"
#include "shell/home_vc.h"
#include "shell/menu_vc.h"

namespace vorlin {

void RegisterScreens(engine::App& app) {
    app.Register("HomeScene", [](engine::Screen& screen) {
        screen.AddController<HomeVC>();
        screen.AddController<MenuVC>();
    });
    // The menu comes after the game's controller, so the game starts before the menu is wired.
    app.Register("GameScene", [](engine::Screen& screen) {
        screen.AddController<GameVC>();
        screen.AddController<MenuVC>();
    });
}

}  // namespace vorlin
