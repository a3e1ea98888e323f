// Vorlin in a window: the SDL frontend, the game's screens, the frame loop. With --screenshot
// it plays offscreen on a virtual clock and writes one picture instead.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "database_choice.h"
#include "engine/ads/ads_testing.h"
#include "engine/audio/audio_backend.h"
#include "engine/db/database.h"
#include "engine/platform/crash_report.h"
#include "engine/platform/log.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs_store.h"
#include "engine/screen/app.h"
#include "engine/sdl/frame_loop.h"
#include "engine/sdl/picture_preload.h"
#include "engine/sdl/resource_locator.h"
#include "engine/sdl/sdl_audio_backend.h"
#include "engine/sdl/sdl_frontend.h"
#include "engine/sdl/sdl_session.h"
#include "engine/sdl/sdl_window.h"
#include "engine/sdl/window_fit.h"
#include "engine/tasks/clock.h"
#include "engine/ui/scene.h"
#include "engine/ui/scene_loader.h"
#include "options.h"
#include "rules/random_source.h"
#include "scaled_clock.h"
#include "screens/screens.h"
#include "settings/player_prefs_utils.h"
#include "shell/app_services.h"
#include "stand_in_player.h"
#include "stats/fb_database_manager.h"

namespace {

using vorlin::app::Options;

// How long quitting waits for the statistics still being written.
constexpr std::chrono::milliseconds kStatisticsSaveBound{1000};
// The window of a phone held upright, as the portrait layouts are designed.
constexpr engine::WindowSize kPhoneWindow{450, 800};

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

// Scenes live in the source tree; generated pictures and sounds in the build tree.
const std::filesystem::path kScenesRoot = VORLIN_ASSETS_DIR;

engine::ResourceLocator Resources(const Options& options) {
    engine::ResourceLocator locator;
    for (const std::string& dir : options.resourceDirs) locator.AddRoot(dir);
    locator.AddRoot(VORLIN_GENERATED_ASSETS_DIR);
    locator.AddRoot(kScenesRoot);
    return locator;
}

std::string FirstScene(const Options& options) {
    if (options.scene) return *options.scene;
    std::error_code error;
    return std::filesystem::exists(engine::SceneFile(kScenesRoot, "HomeScene"), error)
               ? "HomeScene"
               : "GameScene";
}

void ApplyChoices(const Options& options, vorlin::PlayerPrefsUtils& prefs) {
    if (options.seed) vorlin::SharedRandomEngine().seed(*options.seed);
    if (options.language) {
        prefs.SetLanguage(*options.language == "en" ? vorlin::Language::english
                                                    : vorlin::Language::serbian);
    }
    if (options.variant) {
        prefs.SetGameType(*options.variant == "reverse" ? vorlin::GameType::reverse
                                                        : vorlin::GameType::regular);
    }
}

bool IsShown(engine::App& app, const std::string& path) {
    engine::Screen* screen = app.Current();
    const engine::Element* element = screen ? screen->GetScene().Find(path) : nullptr;
    return element && element->IsActiveInHierarchy();
}

int RunOffscreen(engine::App& app, engine::SdlFrontend& frontend, engine::SdlWindow& window,
                 engine::VirtualClock& clock, const Options& options,
                 vorlin::app::StandInPlayer* player) {
    engine::ScreenshotRun run;
    run.afterMs = options.afterMs;
    for (const engine::ScriptedTouch& touch : options.touches) run.script.Add(touch);
    if (player) run.player = [player] { return player->NextTouches(); };
    run.playerUntilMs = options.autoplayUntilMs;
    run.pressWhenShot = options.pressWhenShot;
    // Advertising events come from the provider's thread: letting them land before each frame
    // makes every run of the same options draw the same picture.
    run.beforeFrame = [] { engine::AdsTesting::WaitIdle(); };
    if (options.shootWhenShown) {
        run.shootWhen = [&app, path = *options.shootWhenShown] { return IsShown(app, path); };
    }
    run.file = *options.screenshot;
    return engine::RunToScreenshot(app, frontend, window, clock, std::move(run)) ? 0 : 1;
}

int RunWindow(engine::App& app, engine::SdlFrontend& frontend, engine::SdlWindow& window,
              const engine::Clock& clock, const Options& options,
              vorlin::app::StandInPlayer* player) {
    engine::WindowLoopOptions loop;
    loop.quitAfterMs = options.quitAfterMs;
    loop.clockRate = options.timeScale;
    for (const engine::ScriptedTouch& touch : options.touches) loop.script.Add(touch);
    if (player) loop.player = [player] { return player->NextTouches(); };
    if (options.quitWhenShown) {
        loop.quitWhen = [&app, path = *options.quitWhenShown] { return IsShown(app, path); };
    }
    const engine::LoopEnd end =
        engine::RunWindowLoop(app, frontend, window, clock, std::move(loop));
    if (options.windowShot) {
        frontend.Draw();
        if (!window.SaveScreenshot(*options.windowShot)) return 1;
        std::cout << "screenshot: " << *options.windowShot << std::endl;
    }
    switch (end) {
        case engine::LoopEnd::timeUp:
            if (!options.quitWhenShown) return 0;
            engine::Log::Error("vorlin: \"" + *options.quitWhenShown + "\" was not shown in time");
            return 3;
        case engine::LoopEnd::condition:
        case engine::LoopEnd::closed:
            return 0;
    }
    return 0;
}

// A phone game: without --size the window opens upright, as large as the screen allows.
engine::WindowOptions WindowOptionsFor(const Options& options, bool offscreen) {
    if (offscreen || options.sizeGiven) {
        return {"Vorlin", options.width, options.height, offscreen, false};
    }
    return {"Vorlin", kPhoneWindow.width, kPhoneWindow.height, false, true};
}

int Play(const Options& options, vorlin::AppServices& services) {
    const bool offscreen = options.screenshot.has_value();
    const engine::ResourceLocator resources = Resources(options);
    const std::string firstScene = FirstScene(options);
    // The first screen's pictures are decoded while SDL starts and the window opens.
    auto preload = std::make_unique<engine::PicturePreload>(
        resources, engine::SceneFile(kScenesRoot, firstScene));
    const auto session = engine::SdlSession::Create();
    if (!session) return 1;
    if (!offscreen || options.audio) {
        services.audio = std::make_shared<engine::SdlAudioBackend>(resources);
    }
    int status = 0;
    {
        const auto window = engine::SdlWindow::Create(WindowOptionsFor(options, offscreen));
        if (!window) return 1;
        vorlin::app::ScaledClock windowClock(options.timeScale);
        engine::VirtualClock virtualClock;
        const engine::Clock& clock =
            offscreen ? static_cast<const engine::Clock&>(virtualClock) : windowClock;
        const engine::PixelRect viewport = window->Viewport();
        engine::App app(clock, kScenesRoot.string(),
                        {static_cast<float>(viewport.w), static_cast<float>(viewport.h)});
        vorlin::RegisterScreens(app, services);
        engine::SdlFrontend frontend(app, *window, resources);
        frontend.UsePreloadedPictures(std::move(preload));
        frontend.Sync();
        app.LoadScreen(firstScene);

        vorlin::RandomEngine random(options.seed.value_or(1));
        std::optional<vorlin::app::StandInPlayer> player;
        if (options.autoplay) player.emplace(app, clock, random);
        status = offscreen ? RunOffscreen(app, frontend, *window, virtualClock, options,
                                          player ? &*player : nullptr)
                           : RunWindow(app, frontend, *window, clock, options,
                                       player ? &*player : nullptr);
    }
    // The screens, and with them every effect player, are gone: the mixer can close.
    services.audio = std::make_shared<engine::SilentAudioBackend>();
    return status;
}

// The statistics are written fire-and-forget, and a counter's write-back starts only once its
// read is answered on the database's thread: nothing else waits for them. Letting go of the
// statistics' own handle first makes the database close here, before the process ends.
void SaveStatistics(vorlin::AppServices& services, int status) {
    services.fbDatabaseManager.reference.reset();
    if (!engine::Database::CloseWithin(std::exchange(services.database, nullptr),
                                       kStatisticsSaveBound)) {
        engine::Log::Error("vorlin: the statistics were still being saved after " +
                           std::to_string(kStatisticsSaveBound.count()) +
                           " ms; quitting without waiting for the rest");
        engine::Database::EndProcessAtOnce(status);
    }
}

}  // namespace

int main(int argc, char** argv) {
    engine::ReportCrashes("vorlin");
    Options options;
    try {
        options = vorlin::app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::cerr << "vorlin: " << error.what() << "\n" << vorlin::app::kUsage;
        return 2;
    }
    if (options.help) {
        std::cout << vorlin::app::kUsage;
        return 0;
    }
    if (options.screenshot) {
        // The same pixels everywhere: no display needed, the software renderer, and a fresh
        // in-memory profile that leaves the player's own untouched, unless the run is asked to
        // play on the user's files (a game that goes on where the last run left it).
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    } else if (!HasDisplay()) {
        std::cerr << "vorlin: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                     "run it in a virtual one: xvfb-run -a scripts/play\n";
        return 1;
    }
    const bool ownProfile = options.screenshot && !options.userFiles;
    vorlin::AppServices services(vorlin::AppSettings::FromFile(vorlin::AppSettings::SettingsPath()),
                                 ownProfile ? std::filesystem::path() : engine::DefaultPrefsPath());
    ApplyChoices(options, services.prefs);
    std::shared_ptr<engine::TreeDatabase> online = vorlin::app::ConnectTheOnlineDatabase(
        services.settings, services.mpPrefs, services.gameDatabaseOpener);
    services.database = online ? online : engine::Database::OpenEmbeddedAtDefaultPath();
    // The window plays the phone: Escape is its back key and minimising its background.
    engine::PlatformValues platform = engine::Platform::Values();
    platform.isAndroid = true;
    engine::Platform::SetValues(platform);
    int status = 1;
    try {
        status = Play(options, services);
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("vorlin: ") + error.what());
    }
    SaveStatistics(services, status);
    return status;
}
