#include "screens/screens.h"

#include "game/game_vc.h"
#include "shell/home_vc.h"
#include "shell/menu_vc.h"

namespace vorlin {

void RegisterScreens(engine::App& app, AppServices& services) {
    app.Register("HomeScene", [&services](engine::Screen& screen) {
        const HomeVC& home = screen.AddController<HomeVC>(services);
        screen.AddController<MenuVC>(services, home.GetSounds());
    });
    // The menu comes after the game's controller, so the game starts before the menu is wired.
    app.Register("GameScene", [&services](engine::Screen& screen) {
        const GameVC& game = screen.AddController<GameVC>(services);
        screen.AddController<MenuVC>(services, game.GetSounds());
    });
}

}  // namespace vorlin
