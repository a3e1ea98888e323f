// Plays whole games on the real game screen, headless on the virtual clock, with a bot in the
// user's seat that touches the screen's elements, and checks the bookkeeping after every deck.
#include <bitset>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "commands.h"
#include "engine/ads/ads_testing.h"
#include "engine/ads/house_ad_overlay.h"
#include "engine/headless/headless_driver.h"
#include "engine/platform/log.h"
#include "engine/screen/screen.h"
#include "engine/ui/element.h"
#include "engine/ui/scene.h"
#include "game/game_vc.h"
#include "model/card_arrays.h"
#include "option_values.h"
#include "rules/scoring.h"
#include "screens/screens.h"
#include "settings/app_settings.h"
#include "settings/player_prefs_utils.h"
#include "user_seat_bot.h"

namespace vorlin::cli {

namespace {

struct Options {
    int games = 10;
    std::uint64_t seed = 1;
    GameType variant = GameType::regular;
    OpponentStrength top = OpponentStrength::normal;     // the game's computer
    OpponentStrength bottom = OpponentStrength::normal;  // the bot in the user's seat
};

OpponentStrength ParseLevel(const std::string& flag, const std::string& value) {
    const auto strength = ParseOpponentStrength(value);
    if (!strength) throw std::invalid_argument(flag + " must be normal, strong or gentle");
    return *strength;
}

// A check that failed or a run that cannot go on. RunSelfPlayCommand catches exactly this type and
// turns it into exit code 1.
struct Violation : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    // Takes flag and value in pairs and stops before a flag without a value, so both reads stay
    // inside argv. With "--games 5 --seed" the loop reads the first pair, and the odd count below
    // reports --seed. A flag given twice keeps its last value.
    for (int i = 0; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--games") {
            options.games = ParseCountOption(flag, value, 1, std::numeric_limits<int>::max());
        } else if (flag == "--seed") {
            options.seed = ParseSeedOption(flag, value);
        } else if (flag == "--variant") {
            const auto variant = ParseGameType(value);
            if (!variant) throw std::invalid_argument("--variant must be regular or reverse");
            options.variant = *variant;
        } else if (flag == "--top" || flag == "--bottom") {
            (flag == "--top" ? options.top : options.bottom) = ParseLevel(flag, value);
        } else {
            throw std::invalid_argument("unknown option " + flag);
        }
    }
    if (argc % 2 != 0)
        throw std::invalid_argument(std::string("missing value after ") + argv[argc - 1]);
    if (options.games < 1) throw std::invalid_argument("--games must be at least 1");
    return options;
}

// Counts the cards in play and the different ones among them (asked at every turn, so without
// building texts: a card is a value and a suit, or no suit, and unknown values are told apart
// by their code).
class CardCensus {
  public:
    void Add(const Cards& cards) {
        for (const Card& card : cards) Add(card);
    }
    // Every card raises count_, but only the first of its kind raises distinct_. If one card is
    // lost and another is there twice, the result is 52 cards and 51 different ones.
    void Add(const Card& card) {
        ++count_;
        const auto value = static_cast<std::size_t>(card.value);
        if (!IsKnownValue(card.value) || (card.suit && !IsKnownSuit(*card.suit))) {
            // insert tells whether the text is new, so a repeated unknown card is counted but is
            // not a different one.
            if (others_.insert(card.GetCardString()).second) ++distinct_;
            return;
        }
        // Each suit has 13 bits and cards without a suit have the fifth group: suit 2 with value 5
        // is bit 31, no suit with value 5 is bit 57. This relies on known values being 0 to 12 and
        // known suits 0 to 3; a larger value would run into the next group.
        const std::size_t suit = card.suit ? static_cast<std::size_t>(*card.suit) : 4;
        if (!seen_.test(suit * 13 + value)) ++distinct_;
        seen_.set(suit * 13 + value);
    }
    std::size_t Count() const { return count_; }
    std::size_t Distinct() const { return distinct_; }

  private:
    std::bitset<5 * 13> seen_;
    std::set<std::string> others_;
    std::size_t count_ = 0;
    std::size_t distinct_ = 0;
};

// Every card of the deck is in exactly one place.
void CheckCardsAccountedFor(const Match& match, std::string_view when) {
    CardCensus census;
    census.Add(match.GetDeck());
    for (const Player* player : match.GetPlayers().allPlayers()) {
        census.Add(player->cards);
        census.Add(player->cardsTaken);
    }
    for (const TableCard& table : match.GetTableCards()) census.Add(table.card);
    if (census.Count() != 52 || census.Distinct() != 52) {
        throw Violation(std::string(when) + ": " + std::to_string(census.Count()) +
                        " cards in play, " + std::to_string(census.Distinct()) +
                        " different (52 expected)");
    }
}

void CheckCountedDeck(const Match& match, GameType variant, int singleGame) {
    const std::string when = "after single game " + std::to_string(singleGame);
    CheckCardsAccountedFor(match, when);
    const Players& players = match.GetPlayers();
    const int cardPoints =
        GetCardsPoints(players.top.cardsTaken) + GetCardsPoints(players.bottom.cardsTaken);
    if (cardPoints != 22)
        throw Violation(when + ": card points " + std::to_string(cardPoints) + ", not 22");
    const int deckPoints =
        players.top.singleGamePoints.back() + players.bottom.singleGamePoints.back();
    if (deckPoints != 22 && deckPoints != 25) {
        throw Violation(when + ": the deck's points add up to " + std::to_string(deckPoints));
    }
    for (const Player* player : players.allPlayers()) {
        int expected = player->notches * GetSingleNotchPoints(variant);
        for (int points : player->singleGamePoints) expected += points;
        if (player->allGamesPoints != expected) {
            throw Violation(when + ": running score " + std::to_string(player->allGamesPoints) +
                            " of " + player->name + ", expected " + std::to_string(expected));
        }
    }
}

// Play fills this through a reference, so the counts reached before a violation can still be
// printed.
struct Tally {
    int games = 0;
    int singleGames = 0;
    int userWins = 0;
    int computerWins = 0;
};

// Ten minutes, 600000 ms, of the driver's clock without a turn or a panel count as a stall.
constexpr std::int64_t kStallMs = 10 * 60 * 1000;

// The panels the bot looks at after every frame, found once per screen (an interstitial loads
// the screen anew).
class WatchedPanels {
  public:
    explicit WatchedPanels(engine::HeadlessDriver& driver) : driver_(driver) {}

    // The end popup, an alert or the house advertisement is shown.
    bool AnyShown() {
        engine::Scene& scene = driver_.CurrentScene();
        // The address alone is not enough: a new root may be allocated where the old one was. The
        // expired token tells that the old one is gone, and with it the panel pointers.
        const bool sameScreen = !found_.alive.expired() && found_.root == &scene.Root();
        // What shows changes only with the tree, and every change of the tree (an element shown
        // or hidden, added or removed) asks for a layout pass: between two passes the answer
        // stands.
        if (sameScreen && !scene.IsLayoutPending() && answeredAt_ == scene.LayoutPasses()) {
            return answer_;
        }
        if (!sameScreen) {
            // A panel that is not found stays null and counts as not shown until the next screen
            // is loaded.
            found_ = {scene.Root().AliveToken(), &scene.Root(), scene.Find("EndPanel"),
                      scene.Find("AlertPanel")};
        }
        // The advertisement is looked up each time, because it may have been added since the
        // panels were found.
        answer_ = Shown(found_.end) || Shown(found_.alert) || Shown(HouseAd(scene.Root()));
        // While a layout is pending the answer belongs to no pass, and the empty value makes the
        // next call look again. An answer found after pass 7 with nothing pending holds until the
        // count reaches 8 or a layout is asked for.
        answeredAt_ = scene.IsLayoutPending() ? std::nullopt
                                              : std::optional<std::uint64_t>(scene.LayoutPasses());
        return answer_;
    }

  private:
    // Plain pointers into the scene's tree; they may be used only while alive has not expired.
    struct Found {
        std::weak_ptr<const bool> alive;
        const engine::Element* root = nullptr;
        const engine::Element* end = nullptr;
        const engine::Element* alert = nullptr;
    };
    // The house advertisement comes as a new child of the root while it shows.
    static const engine::Element* HouseAd(const engine::Element& root) {
        return root.FindChild(engine::HouseAdNames::interstitial);
    }

    static bool Shown(const engine::Element* element) {
        return element != nullptr && element->IsActiveInHierarchy();
    }

    engine::HeadlessDriver& driver_;
    Found found_;
    bool answer_ = false;
    std::optional<std::uint64_t> answeredAt_;  // the layout pass the answer was found after
};

void Play(const Options& options, Tally& tally) {
    engine::HeadlessDriver driver(VORLIN_ASSETS_DIR);
    // Preferences in memory: the tool never reads or changes the player's own.
    AppServices services{AppSettings::FromFile(AppSettings::SettingsPath())};
    services.prefs.SetGameType(options.variant);
    services.prefs.SetOpponentStrength(options.top);
    services.prefs.SetSoundSettings(false);
    RegisterScreens(driver.GetApp(), services);
    RandomEngine random(options.seed);
    driver.Load("GameScene");
    GameVC* game = driver.GetApp().Current()->FindController<GameVC>();
    game->random = &random;
    UserSeatBot bot(driver, options.bottom);
    WatchedPanels panels(driver);

    while (tally.games < options.games) {
        const std::string houseAd = engine::HouseAdNames::interstitial;
        const bool ready = driver.AdvanceUntil(
            [&] {
                // Advertising events arrive from the provider's thread: let them land first so
                // that every run of the same seed sees the same frames.
                engine::AdsTesting::WaitIdle();
                return game->IsChoosingCardEnabled() || panels.AnyShown();
            },
            kStallMs);
        if (!ready) {
            for (engine::Element* child : driver.CurrentScene().Root().Children()) {
                if (child->IsActiveInHierarchy()) std::cerr << "shown: " << child->Name() << "\n";
            }
            throw Violation("the match stalled at " + std::to_string(driver.NowMs()) +
                            " ms; status line: \"" + driver.Text("MoveDescriptionText") + "\"");
        }
        if (driver.IsVisible(houseAd)) {
            driver.Touch(houseAd + "/" + engine::HouseAdNames::closeButton);
            continue;
        }
        if (driver.IsVisible("AlertPanel")) {
            throw Violation("an alert interrupted the bot: " +
                            driver.Text("AlertPanel/AlertPopup/Message"));
        }
        if (driver.IsVisible("EndPanel")) {
            // An interstitial reloads the screen for a new game: follow the new controller.
            game = driver.GetApp().Current()->FindController<GameVC>();
            ++tally.singleGames;
            CheckCountedDeck(game->GetMatch(), options.variant, tally.singleGames);
            if (driver.IsVisible("EndPanel/NewGameButton")) {
                ++tally.games;
                (game->GetMatch().UserHasLost() ? tally.computerWins : tally.userWins)++;
                driver.Touch("EndPanel/NewGameButton");
            } else {
                driver.Touch("EndPanel/NewDeckButton");
            }
            continue;
        }
        CheckCardsAccountedFor(game->GetMatch(), "on the user's turn");
        try {
            bot.PlayMove(game->GetMatch(), random);
        } catch (const BotError& error) {
            throw Violation(error.what());
        }
    }
}

}  // namespace

int RunSelfPlayCommand(int argc, char** argv) {
    Options options;
    try {
        options = ParseOptions(argc, argv);
    } catch (const std::exception& error) {
        std::cerr
            << "selfplay: " << error.what() << "\n"
            << "usage: vorlin-cli selfplay --games N --seed S --variant regular|reverse"
               " [--top LEVEL] [--bottom LEVEL]\n"
               "  LEVEL is normal (the default), strong or gentle: the computer's strength in\n"
               "  the top seat and the bot's in the user's seat\n";
        return 2;
    }
    engine::Log::SetSink([](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::error) std::cerr << "[error] " << line << "\n";
    });

    Tally tally;
    const auto start = std::chrono::steady_clock::now();
    int exitCode = 0;
    try {
        Play(options, tally);
    } catch (const Violation& violation) {
        std::cerr << "selfplay: invariant violated in game " << tally.games + 1 << ": "
                  << violation.what() << "\n";
        exitCode = 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "top " << ToString(options.top) << " wins " << tally.computerWins << ", bottom "
              << ToString(options.bottom) << " wins " << tally.userWins << "\n";
    std::cout << "games " << tally.games << ", single games " << tally.singleGames << ", wins user "
              << tally.userWins << " computer " << tally.computerWins << ", "
              << (seconds > 0 ? tally.games / seconds : 0) << " games/s\n";
    return exitCode;
}

}  // namespace vorlin::cli
