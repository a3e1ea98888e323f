// vorlin-cli app --script FILE: the whole app headless from the home screen on the virtual
// clock, driven by a small script of touches and waits, then what it shows and what it recorded.
// The script only touches, waits and reads: every rule runs in the game's own code.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <future>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app_script_reader.h"
#include "commands.h"
#include "database_choice.h"
#include "engine/ads/ad_failure.h"
#include "engine/ads/ad_types.h"
#include "engine/ads/ads_testing.h"
#include "engine/ads/house_ad_overlay.h"
#include "engine/db/database.h"
#include "engine/db/embedded_tree_database.h"
#include "engine/db/tree_file.h"
#include "engine/headless/headless_driver.h"
#include "engine/platform/log.h"
#include "engine/platform/stored_file.h"
#include "engine/screen/screen.h"
#include "engine/ui/element.h"
#include "engine/ui/scene.h"
#include "game/game_vc.h"
#include "in_memory_only.h"
#include "multiplayer/session.h"
#include "named_input.h"
#include "online_digest.h"
#include "option_values.h"
#include "screens/screens.h"
#include "settings/app_settings.h"
#include "settings/player_prefs_utils.h"
#include "shell/home_vc.h"
#include "stats/fb_database_manager.h"
#include "user_seat_bot.h"

namespace vorlin::cli {

namespace {

constexpr std::int64_t kDefaultWaitMs = 60 * 1000;
// A whole single game at the game's own pace takes a few virtual minutes.
constexpr std::int64_t kDefaultPlayMs = 15 * 60 * 1000;
// A whole game, deck after deck to its winner.
constexpr std::int64_t kDefaultGameMs = 4 * 60 * 60 * 1000;
// A whole online game to its winner, deck after deck.
constexpr std::int64_t kDefaultOnlineMs = 3 * 60 * 60 * 1000;

// Online, a wait of the game means something to the other device: virtual time runs at most
// this many times as fast as real time.
constexpr double kDefaultOnlinePace = 20;

const char* const kUsage =
    "usage: vorlin-cli app --script FILE [--db PATH] [--seed S] [--online SETTINGS [--pace X]]\n"
    "  --script: a file, a pipe, or - for standard input\n"
    "  --online: the online database of the settings file, time paced to X times real time\n";

struct Options {
    std::string script;
    std::filesystem::path database;  // empty: the tree stays in memory
    std::optional<std::uint64_t> seed;
    std::filesystem::path onlineSettings;  // empty: offline, the tree in memory or in --db
    double pace = kDefaultOnlinePace;
};

double ParsePace(const std::string& text) {
    std::size_t used = 0;
    double pace = 0;
    try {
        pace = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used == 0 || used != text.size() || !(pace > 0) || !std::isfinite(pace)) {
        throw std::invalid_argument("--pace must be a number above 0, not \"" + text + "\"");
    }
    return pace;
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    if (argc % 2 != 0)
        throw std::invalid_argument("missing value after " + std::string(argv[argc - 1]));
    for (int i = 0; i < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--script") {
            options.script = value;
        } else if (flag == "--db") {
            options.database = value;
        } else if (flag == "--seed") {
            options.seed = ParseSeedOption(flag, value);
        } else if (flag == "--online") {
            options.onlineSettings = value;
        } else if (flag == "--pace") {
            options.pace = ParsePace(value);
        } else {
            throw std::invalid_argument("unknown option " + flag);
        }
    }
    if (options.script.empty()) throw std::invalid_argument("--script FILE is required");
    if (!options.onlineSettings.empty() && !options.database.empty()) {
        throw std::invalid_argument("--db and --online exclude each other");
    }
    return options;
}

// --- running it ---

class AppRun {
  public:
    // With a pace, virtual time keeps to real time (see HeadlessDriver::SetRealTimePace).
    // connectedServer names the online database's server the app is on now.
    explicit AppRun(std::optional<double> pace = std::nullopt,
                    std::function<std::string()> connectedServer = {})
        : driver_(VORLIN_ASSETS_DIR), connectedServer_(std::move(connectedServer)) {
        RegisterScreens(driver_.GetApp());
        if (pace) driver_.SetRealTimePace(*pace);
        driver_.Load("HomeScene");
    }

    void Run(const Step& step) {
        Settle();
        const std::string& c = step.command;
        const auto& a = step.args;
        if (c == "touch") {
            if (!driver_.Touch(a[0])) throw ScriptError(a[0] + " is not a shown button");
        } else if (c == "touch-child") {
            if (!driver_.TouchChild(a[0], ParseIndex(a[1]))) {
                throw ScriptError("child " + a[1] + " of " + a[0] + " is not a shown button");
            }
        } else if (c == "wait") {
            AdvanceUntil([] { return false; }, ParseMs(a[0]));
        } else if (c == "wait-until") {
            WaitUntil(step);
        } else if (c == "play-move") {
            if (!IsUserTurn()) throw ScriptError("it is not the user's turn");
            // A user could not reach the cards through a popup.
            if (const std::string popups = ShownPopups(); !popups.empty()) {
                throw ScriptError("the board is covered by " + popups);
            }
            PlayMove();
        } else if (c == "play-until" && a[0] == "game-end") {
            PlayUntilGameEnd(a.size() == 2 ? ParseMs(a[1]) : kDefaultGameMs);
        } else if (c == "play-until") {
            PlayUntilEndPopup(a.size() == 2 ? ParseMs(a[1]) : kDefaultPlayMs);
        } else if (c == "play-online") {
            PlayOnline(*ParseOnlineGoal(a[0]), a.size() == 2 ? ParseMs(a[1]) : kDefaultOnlineMs);
        } else if (c == "close-ad") {
            CloseAd();
        } else if (c == "set-lang") {
            SetLanguage(a[0] == "en" ? Language::english : Language::serbian);
        } else if (c == "set-variant") {
            driver_.RunInFrame([&] { PlayerPrefsUtils::SetGameType(*ParseGameType(a[0])); });
        } else if (c == "sound") {
            driver_.RunInFrame([&] { PlayerPrefsUtils::SetSoundSettings(a[0] == "on"); });
        } else if (c == "ad-failure") {
            const auto [format, failure] = ParseAdFailure(step);
            engine::AdsTesting::SetFailure(format, failure);
        } else if (c == "expect-text") {
            const std::string shown = driver_.Text(a[0]);
            if (shown != step.rest) {
                throw ScriptError(a[0] + " shows \"" + shown + "\", expected \"" + step.rest +
                                  "\"");
            }
        } else if (c == "expect-visible") {
            if (!driver_.IsVisible(a[0])) throw ScriptError(a[0] + " is not shown");
        } else if (c == "expect-hidden") {
            if (driver_.IsVisible(a[0])) throw ScriptError(a[0] + " is shown");
        } else if (c == "print") {
            // Read first: a missing element fails the step before half a line is out.
            const std::string shown = driver_.Text(a[0]);
            std::cout << a[0] << ": " << shown << "\n";
        }
    }

    // The screen, the status line and the popups shown.
    void PrintScreen(std::ostream& out) {
        Settle();
        engine::Scene& scene = driver_.CurrentScene();
        out << "screen: " << driver_.GetApp().CurrentName() << "\n";
        const engine::Element* status = scene.Find("MoveDescriptionText");
        out << "status: " << (status != nullptr ? driver_.Text("MoveDescriptionText") : "") << "\n";
        const std::string popups = ShownPopups();
        out << "popups: " << (popups.empty() ? "none" : popups) << "\n";
    }

  private:
    // The root children that are shown and keep touches off what lies below them: the popups
    // of the screen and a house ad.
    std::string ShownPopups() {
        std::string popups;
        for (const engine::Element* child : driver_.CurrentScene().Root().Children()) {
            if (child->BlocksTouches() && child->IsActiveInHierarchy()) {
                popups += (popups.empty() ? "" : ", ") + child->Name();
            }
        }
        return popups;
    }

    // Advertising events come from the provider's thread: they land before each frame, so the
    // same script plays the same frames every time.
    static void Settle() { engine::AdsTesting::WaitIdle(); }

    bool AdvanceUntil(const std::function<bool()>& condition, std::int64_t maxMs) {
        return driver_.AdvanceUntil(
            [&] {
                Settle();
                PrintOnlineMove();
                return condition();
            },
            maxMs);
    }

    // One write per line: the log lines of other threads may share the file.
    static void PrintLine(const std::string& line) { std::cout << (line + "\n") << std::flush; }

    // After every move of an online game, the line both devices must print alike; and the
    // server the app is on whenever it changes.
    void PrintOnlineMove() {
        if (connectedServer_) {
            const std::string server = connectedServer_();
            if (!server.empty() && server != lastServer_) {
                lastServer_ = server;
                PrintLine("server " + server);
            }
        }
        const GameVC* game = Game();
        if (game == nullptr || !game->IsOnlineGame()) return;
        if (!onlineGameNamed_) {
            onlineGameNamed_ = true;
            PrintLine("online game " + MPPrefs::GetGameID() + " me " + Session::MyName() +
                      " opponent " + Session::OpponentName() +
                      (Session::IsDealerInMP() ? " dealing" : ""));
        }
        const Match& match = game->GetMatch();
        const auto at = std::make_pair(match.SingleGamesPlayed(), match.moves.size());
        if (match.moves.empty() || at == lastPrintedMove_) return;
        lastPrintedMove_ = at;
        PrintLine(MoveDigest(match, {Session::MyName(), Session::OpponentName()}));
    }

    // Plays the user's seat of an online game: its moves, and the next deck at each end popup.
    void PlayOnline(OnlineGoal goal, std::int64_t maxMs) {
        const std::int64_t deadline = driver_.NowMs() + maxMs;
        for (;;) {
            const auto settled = [&] {
                return IsUserTurn() || driver_.IsVisible("EndPanel") ||
                       driver_.IsVisible("AlertPanel");
            };
            if (!AdvanceUntil(settled, deadline - driver_.NowMs())) {
                throw ScriptError("the online game did not get on within " + std::to_string(maxMs) +
                                  " ms");
            }
            if (driver_.IsVisible("AlertPanel")) {
                const std::string message = driver_.Text("AlertPanel/AlertPopup/Message");
                PrintLine("alert " + message);
                if (goal == OnlineGoal::alert) return;
                throw ScriptError("an alert stopped the online game: " + message);
            }
            if (driver_.IsVisible("EndPanel")) {
                if (driver_.IsVisible("EndPanel/NewGameButton")) {
                    PrintLine(ResultDigest(Game()->GetMatch(),
                                           {Session::MyName(), Session::OpponentName()}));
                    if (goal != OnlineGoal::alert) return;
                    throw ScriptError("the game ended without an alert");
                }
                if (goal == OnlineGoal::deckEnd) return;
                if (!driver_.Touch("EndPanel/NewDeckButton")) {
                    throw ScriptError("the end popup offers no next deck");
                }
                continue;
            }
            PlayMove();
        }
    }

    GameVC* Game() {
        engine::Screen* screen = driver_.GetApp().Current();
        return screen != nullptr ? screen->FindController<GameVC>() : nullptr;
    }

    bool IsUserTurn() {
        const GameVC* game = Game();
        return game != nullptr && game->IsChoosingCardEnabled();
    }

    void WaitUntil(const Step& step) {
        const auto& a = step.args;
        if (a[0] == "visible") {
            const std::int64_t maxMs = a.size() == 3 ? ParseMs(a[2]) : kDefaultWaitMs;
            if (!AdvanceUntil([&] { return driver_.IsVisible(a[1]); }, maxMs)) {
                throw ScriptError(a[1] + " was not shown within " + std::to_string(maxMs) + " ms");
            }
            return;
        }
        const std::int64_t maxMs = a.size() == 2 ? ParseMs(a[1]) : kDefaultWaitMs;
        if (!AdvanceUntil([&] { return IsUserTurn(); }, maxMs)) {
            throw ScriptError("the user did not get the turn within " + std::to_string(maxMs) +
                              " ms");
        }
    }

    void PlayMove() {
        GameVC& game = *Game();
        try {
            UserSeatBot(driver_).PlayMove(game.GetMatch(), *game.random);
        } catch (const BotError& error) {
            throw ScriptError(error.what());
        }
    }

    // The play waits for the user, or stopped: the end popup, an alert or an advertisement.
    bool Settled() {
        return IsUserTurn() || driver_.IsVisible("EndPanel") || driver_.IsVisible("AlertPanel") ||
               engine::IsHouseAdShowing(driver_.CurrentScene());
    }

    void PlayUntilEndPopup(std::int64_t maxMs) {
        const std::int64_t deadline = driver_.NowMs() + maxMs;
        for (;;) {
            if (!AdvanceUntil([this] { return Settled(); }, deadline - driver_.NowMs())) {
                throw ScriptError("the end popup was not shown within " + std::to_string(maxMs) +
                                  " ms");
            }
            if (driver_.IsVisible("EndPanel")) return;
            if (driver_.IsVisible("AlertPanel")) {
                throw ScriptError("an alert stopped the play: " +
                                  driver_.Text("AlertPanel/AlertPopup/Message"));
            }
            if (engine::IsHouseAdShowing(driver_.CurrentScene())) {
                throw ScriptError("an advertisement stopped the play");
            }
            PlayMove();
        }
    }

    // Deck after deck, closing the house ads on the way, until the end popup offers a new game.
    void PlayUntilGameEnd(std::int64_t maxMs) {
        const std::int64_t now = driver_.NowMs();
        const std::int64_t deadline = maxMs > std::numeric_limits<std::int64_t>::max() - now
                                          ? std::numeric_limits<std::int64_t>::max()
                                          : now + maxMs;
        for (;;) {
            if (!AdvanceUntil([this] { return Settled(); }, deadline - driver_.NowMs())) {
                throw ScriptError("the game did not end within " + std::to_string(maxMs) + " ms");
            }
            if (engine::IsHouseAdShowing(driver_.CurrentScene())) {
                CloseAd();
                // An ad that cannot be closed yet is given time, within the same bound.
                if (engine::IsHouseAdShowing(driver_.CurrentScene())) {
                    AdvanceUntil([] { return false; },
                                 std::min<std::int64_t>(500, deadline - driver_.NowMs()));
                    if (driver_.NowMs() >= deadline) {
                        throw ScriptError("an advertisement stayed on for " +
                                          std::to_string(maxMs) + " ms");
                    }
                }
                continue;
            }
            if (driver_.IsVisible("AlertPanel")) {
                throw ScriptError("an alert stopped the play: " +
                                  driver_.Text("AlertPanel/AlertPopup/Message"));
            }
            if (driver_.IsVisible("EndPanel/NewGameButton")) return;
            if (driver_.IsVisible("EndPanel")) {
                if (!driver_.Touch("EndPanel/NewDeckButton")) {
                    throw ScriptError("the end popup offers no next deck");
                }
                continue;
            }
            PlayMove();
        }
    }

    // The close button of whichever house ad shows; then one frame, in which the game acts on
    // the ad's closed event.
    void CloseAd() {
        for (const std::string& name :
             {engine::HouseAdNames::interstitial, engine::HouseAdNames::rewarded}) {
            if (driver_.IsVisible(name)) {
                driver_.Touch(name + "/" + engine::HouseAdNames::closeButton);
                Settle();
                driver_.RunFrame();
                return;
            }
        }
    }

    // On the home screen the language buttons' own action, which relabels the screen.
    void SetLanguage(Language language) {
        engine::Screen* screen = driver_.GetApp().Current();
        HomeVC* home = screen != nullptr ? screen->FindController<HomeVC>() : nullptr;
        driver_.RunInFrame([&] {
            if (home != nullptr) {
                home->SetLanguage(language);
            } else {
                PlayerPrefsUtils::SetLanguage(language);
            }
        });
    }

    engine::HeadlessDriver driver_;
    std::pair<std::size_t, std::size_t> lastPrintedMove_{0, 0};  // single games played, moves
    std::function<std::string()> connectedServer_;
    std::string lastServer_;
    bool onlineGameNamed_ = false;
};

// The whole tree once everything started has been written.
engine::Json ReadTree(const engine::Database& database) {
    database.WaitUntilIdle();
    std::promise<engine::Json> tree;
    database.Root().GetValueOnce(
        [&](const engine::Snapshot& snapshot) { tree.set_value(snapshot.Value()); },
        [&](const engine::DatabaseError& error) {
            tree.set_exception(std::make_exception_ptr(std::runtime_error(error.message)));
        });
    return tree.get_future().get();
}

// Runs the steps; a failing one is reported with its line. Answers the exit code.
int RunSteps(const std::vector<Step>& steps, const std::string& name, AppRun& app) {
    for (const Step& step : steps) {
        try {
            app.Run(step);
        } catch (const std::exception& error) {
            std::cerr << name << ":" << step.line << ": " << step.command << ": " << error.what()
                      << "\n";
            return 1;
        }
    }
    return 0;
}

// On the online database of the settings file, as the app plays on it; the shared tree is not
// printed.
int RunOnline(const Options& options, const std::vector<Step>& steps) {
    ::setenv("VORLIN_SETTINGS_FILE", options.onlineSettings.c_str(), 1);
    const AppSettings& settings = AppSettings::Current();
    if (!settings.onlineDatabase) {
        std::cerr << "app: " << options.onlineSettings.string() << " names no online database\n";
        return 2;
    }
    const std::shared_ptr<engine::NatsTreeDatabase> backend = app::InstallTheDatabase(settings);
    // What the app logs goes to standard error: the lines of the online game show how it went.
    engine::Log::SetSink(
        [](engine::LogLevel, std::string_view line) { std::cerr << (std::string(line) + "\n"); });
    int exitCode = 0;
    {
        AppRun app(options.pace, [backend] { return backend->ConnectedServer(); });
        exitCode = RunSteps(steps, InputLabel(options.script), app);
        app.PrintScreen(std::cout);
    }
    FBDatabaseManager::reference.reset();
    engine::Database::CloseDefault(std::chrono::seconds(3));
    engine::Log::SetSink({});
    return exitCode;
}

}  // namespace

int RunAppCommand(int argc, char** argv) {
    Options options;
    try {
        options = ParseOptions(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "app: " << error.what() << "\n" << kUsage;
        return 2;
    }
    const engine::FileRead read = ReadNamedInput(options.script);
    if (read.missing || !read.error.empty()) {
        std::cerr << "app: cannot read " << InputLabel(options.script)
                  << (read.error.empty() ? "" : " (" + read.error + ")") << "\n";
        return 2;
    }
    std::vector<Step> steps;
    try {
        std::istringstream file(read.bytes);
        steps = ReadScript(file, InputLabel(options.script));
    } catch (const ScriptError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }

    engine::Log::SetSink([](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::error) std::cerr << "[error] " << line << "\n";
    });
    if (options.seed) SharedRandomEngine().seed(*options.seed);
    if (!options.onlineSettings.empty()) return RunOnline(options, steps);
    // The statistics go to the file asked for, or stay in memory: never to the user's own.
    const auto backend = std::make_shared<engine::EmbeddedTreeDatabase>(options.database);
    engine::Database::InstallDefault(backend);

    int exitCode = 0;
    {
        AppRun app;
        exitCode = RunSteps(steps, InputLabel(options.script), app);
        app.PrintScreen(std::cout);
        const engine::Json tree = ReadTree(engine::Database(backend));
        // The tree printed is the one in memory: first what of it the file did not get, so that
        // the tree stays the end of the report.
        if (!options.database.empty()) {
            const engine::TreeFileRead kept = engine::ReadTreeFile(options.database);
            const engine::Json onDisk = kept.error.empty() ? kept.tree : engine::Json();
            for (const std::string& line : InMemoryOnlyLines(tree, onDisk)) {
                std::cout << line << "\n";
            }
        }
        std::cout << "statistics:\n" << engine::SerializeTree(tree);
    }
    FBDatabaseManager::reference.reset();
    engine::Database::InstallDefault(nullptr);
    engine::Log::SetSink({});
    return exitCode;
}

}  // namespace vorlin::cli
