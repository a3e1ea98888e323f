#pragma once

// The app as a script runs it: headless from the home screen on the virtual clock, and what the
// steps ask of it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app_online_lines.h"
#include "engine/headless/headless_driver.h"
#include "shell/app_services.h"

namespace vorlin::cli {

class AppSession {
  public:
    // With a pace, virtual time keeps to real time (see HeadlessDriver::SetRealTimePace).
    // connectedServer names the online database's server the app is on now.
    // The services outlive the session.
    explicit AppSession(AppServices& services, std::optional<double> pace = std::nullopt,
                        std::function<std::string()> connectedServer = {});

    engine::HeadlessDriver& Driver() { return driver_; }
    AppServices& Services() { return services_; }

    // Advertising events come from the provider's thread: they land before each frame, so the
    // same script plays the same frames every time.
    static void Settle();

    // Runs frames until the condition holds or maxMs pass; answers whether it held. The online
    // game's lines are printed as its frames go by.
    bool AdvanceUntil(const std::function<bool()>& condition, std::int64_t maxMs);

    // The game screen's controller; null on another screen.
    GameVC* Game();
    bool IsUserTurn();
    // The root children that are shown and keep touches off what lies below them: the popups
    // of the screen and a house ad.
    std::string ShownPopups();
    // The user's move as the bot chooses it, touched on the screen.
    void PlayMove();

  private:
    AppServices& services_;
    engine::HeadlessDriver driver_;
    OnlineLines onlineLines_;
};

}  // namespace vorlin::cli
