// The start of the game screen: who deals, who moves first and what the status line says.
#include <gtest/gtest.h>

#include "engine/platform/platform.h"
#include "engine/ui/ui_helpers.h"
#include "game_screen_fixture.h"
#include "game_timeline.h"
#include "text/card_wording.h"

namespace vorlin::test {
namespace {

// One row per language and number of earlier games. The texts are spelled out here instead of
// being looked up in the translations, so a changed translation makes the test fail.
struct StartCase {
    const char* name;
    Language language;
    int gamesPlayedBefore;
    // Fixes both who is on turn from the opening and whether choosing a card is enabled at the
    // first turn. The other player deals, so a row with true needs a "%" in dealerMessage and a
    // row with false has none.
    bool userFirst;
    // The dealer part of the first message; the computer's name follows "%" when it deals.
    const char* dealerMessage;
    const char* shuffling;
    const char* lastCardPrefix;
    const char* turnSuffix;  // after the computer's name, or after the last-card message
};

// The last card depends on the shuffle, so its message can't stand in the table and is built from
// the match once the deck exists. The result ends in a full stop without a trailing space, so the
// caller adds the space before the turn text.
std::string LastCardMessage(const StartCase& c, const Card& last) {
    return std::string(c.lastCardPrefix) + " " + GetNominative(c.language, last.value) + " " +
           GetSuitTranslation(c.language, last.suit) + ".";
}

// GoogleTest finds this overload through the argument's namespace and prints the case name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class GameStart : public GameScreenTest, public ::testing::WithParamInterface<StartCase> {};

// Each change is checked twice, 1 ms before it is due and on the due millisecond, so a delay that
// is too short fails as surely as one that is too long. The moments are 350, 2350 and 8050 ms
// after the opening.
TEST_P(GameStart, DealerAndShufflingThenTheLastCardThenTheFirstTurn) {
    const StartCase& c = GetParam();
    Prefs().SetLanguage(c.language);
    // The earlier games have to be counted before the screen opens, because opening counts the new
    // game itself: one earlier game gives 2 afterwards.
    for (int i = 0; i < c.gamesPlayedBefore; ++i) Prefs().IncrementGamesPlayedCount();

    GameVC& game = OpenGame();
    EXPECT_EQ(Prefs().GetGamesPlayedCount(), c.gamesPlayedBefore + 1);
    // With no earlier game the user at the bottom leads, and after one earlier game the computer
    // at the top does.
    const Position first = c.userFirst ? Position::bottom : Position::top;
    EXPECT_EQ(game.GetMatch().GetPlayerOnGameTurn(), first);
    // The table gives no name for the computer, so it is read from the match and reused in every
    // expected text below.
    const std::string opponent = game.GetMatch().GetPlayers().top.name;
    // An empty name would let the plate comparison below pass with nothing shown on the plate.
    EXPECT_FALSE(opponent.empty());
    EXPECT_EQ(driver.Text("TPName/Name"), opponent);
    EXPECT_EQ(driver.Text("BPName/Name"), c.language == Language::english ? "Me" : "Ja");

    // The board is cleared and the deck hidden until the shuffle starts.
    driver.AdvanceMs(Timeline::shuffleStarts - 1);
    // The clock stands at 349 ms here, the last millisecond before the shuffle.
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(DeckHidden());
    driver.AdvanceMs(1);
    std::string dealer = c.dealerMessage;
    // Only the rows where the computer deals hold a "%". The npos check is needed for the others,
    // since replace at npos would throw std::out_of_range.
    if (const auto at = dealer.find('%'); at != std::string::npos) {
        dealer.replace(at, 1, opponent);
    }
    EXPECT_EQ(Status(), dealer + " " + c.shuffling);
    EXPECT_TRUE(DeckShown());
    // Comparing the whole list of times also proves that the shuffle was heard just once, at 350
    // ms.
    EXPECT_EQ(TimesOf("Audio/shuffle"), std::vector<std::int64_t>{Timeline::shuffleStarts});

    // The clock already stands at 350 ms, so the difference of the two moments less one leads to
    // 2349 ms, where the deck must still be empty.
    driver.AdvanceMs(Timeline::deckDealt - Timeline::shuffleStarts - 1);
    EXPECT_TRUE(game.GetMatch().GetDeck().empty());
    EXPECT_EQ(Status(), dealer + " " + c.shuffling);
    driver.AdvanceMs(1);
    // The 52 cards less the four on the table leave 48. This is an ASSERT because back() is called
    // on the deck below, which is undefined for an empty one.
    ASSERT_EQ(game.GetMatch().GetDeck().size(), 48u);  // the table has its four
    EXPECT_EQ(game.GetMatch().GetCurrentDealing(), 1);
    EXPECT_TRUE(game.IsDealingCards());
    // The card named to the players is the one at the back of the deck, read right after the deal.
    const std::string lastCard = LastCardMessage(c, game.GetMatch().GetDeck().back());
    EXPECT_EQ(Status(), lastCard);

    // From 2350 to 8049 ms the status line must keep the last card's message through the whole
    // dealing and sorting.
    driver.AdvanceMs(Timeline::firstTurn - Timeline::deckDealt - 1);
    // The game turn is known from the opening, but the move turn stays without a value until the
    // hands are dealt and sorted.
    EXPECT_EQ(game.GetMatch().GetPlayerOnMoveTurn(), std::nullopt);
    EXPECT_EQ(Status(), lastCard);
    driver.AdvanceMs(1);
    EXPECT_EQ(game.GetMatch().GetPlayerOnMoveTurn(), first);
    EXPECT_FALSE(game.IsDealingCards());
    // The user can pick a card at this moment only when leading; while the computer is on move,
    // choosing stays disabled.
    EXPECT_EQ(game.IsChoosingCardEnabled(), c.userFirst);
    // The turn text is appended to the last card's message and doesn't replace it. For the user
    // the space is added here; for the computer the suffix follows the name directly, so it
    // carries its own space in Serbian (" na potezu.") and none in English ("'s turn.").
    EXPECT_EQ(Status(), c.userFirst ? lastCard + " " + c.turnSuffix
                                    : lastCard + " " + opponent + c.turnSuffix);
}

// The last argument turns the case name into the test name, so names must be unique and made of
// characters that GoogleTest accepts there, without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(FirstGames, GameStart,
                         ::testing::Values(StartCase{.name = "AfterInstallationSerbian",
                                                     .language = Language::serbian,
                                                     .gamesPlayedBefore = 0,
                                                     .userFirst = true,
                                                     .dealerMessage = "U ovoj partiji deli %.",
                                                     .shuffling = "Mešanje karata...",
                                                     .lastCardPrefix = "Poslednja karta u špilu je",
                                                     .turnSuffix = "Ti si na potezu."},
                                           StartCase{.name = "AfterInstallationEnglish",
                                                     .language = Language::english,
                                                     .gamesPlayedBefore = 0,
                                                     .userFirst = true,
                                                     .dealerMessage = "Dealer in this game is %.",
                                                     .shuffling = "Shuffling cards...",
                                                     .lastCardPrefix = "Last card in the deck is",
                                                     .turnSuffix = "It's your turn."},
                                           StartCase{.name = "SecondGameSerbian",
                                                     .language = Language::serbian,
                                                     .gamesPlayedBefore = 1,
                                                     .userFirst = false,
                                                     .dealerMessage = "Ti deliš u ovoj partiji.",
                                                     .shuffling = "Mešanje karata...",
                                                     .lastCardPrefix = "Poslednja karta u špilu je",
                                                     .turnSuffix = " na potezu."},
                                           StartCase{
                                               .name = "SecondGameEnglish",
                                               .language = Language::english,
                                               .gamesPlayedBefore = 1,
                                               .userFirst = false,
                                               .dealerMessage = "You're the dealer in this game.",
                                               .shuffling = "Shuffling cards...",
                                               .lastCardPrefix = "Last card in the deck is",
                                               .turnSuffix = "'s turn."}),
                         [](const auto& p) { return std::string(p.param.name); });

struct CountersCase {
    const char* name;
    GameType type;
    Language language;
    engine::NetworkReachability network;
    // Compared as a whole with the recorded counters, so the order matters and an extra or missing
    // counter fails.
    std::vector<std::string> counters;
};

void PrintTo(const CountersCase& c, std::ostream* os) {
    *os << c.name;
}

// The test replaces the process-wide platform values, so the fixture keeps a copy and puts it back
// whatever the outcome of the test.
class GameStartCounters : public GameScreenTest,
                          public ::testing::WithParamInterface<CountersCase> {
  protected:
    // Without this, the reachability of one case would carry over into later tests in the same
    // process. The base class is torn down last.
    void TearDown() override {
        engine::Platform::SetValues(platform_);
        GameScreenTest::TearDown();
    }
    // Filled while the fixture is constructed, before the test body can change the values.
    engine::PlatformValues platform_ = engine::Platform::Values();
};

TEST_P(GameStartCounters, TheStartedGameIsCountedTheNoAdsCounterRunsDownTheOpponentIsNamed) {
    const CountersCase& c = GetParam();
    // Starting from the saved values changes the reachability alone and leaves the other platform
    // settings as they were.
    engine::PlatformValues values = platform_;
    values.reachability = c.network;
    engine::Platform::SetValues(values);
    Prefs().SetGameType(c.type);
    Prefs().SetLanguage(c.language);
    // The reward, like the game type and language, has to be in place before OpenGame, because
    // opening the screen is what uses it up and writes the counters.
    Prefs().SetNoAdsReward();

    GameVC& game = OpenGame();
    std::vector<std::string> started;
    // Opening the game can write other records too, so only those with the counter prefix are
    // kept, in the order they were written.
    for (const Record& record : records) {
        if (record.type.starts_with("GAMES_STARTED_")) {
            EXPECT_EQ(record.value, "") << "a counter";
            started.push_back(record.type);
        }
    }
    EXPECT_EQ(started, c.counters);
    EXPECT_EQ(Prefs().GetNoAdsCounter(), 1);
    // English draws the opponent from the foreign names and Serbian from the domestic ones. Any
    // name in the list passes, as the test doesn't fix which one is drawn.
    const auto& names =
        c.language == Language::english ? Player::foreignPlayerNames : Player::domesticPlayerNames;
    EXPECT_NE(std::find(names.begin(), names.end(), game.GetMatch().GetPlayers().top.name),
              names.end())
        << game.GetMatch().GetPlayers().top.name;
}

// The offline row expects two counters, the game type first and the missing connection second; the
// online row expects the type alone.
INSTANTIATE_TEST_SUITE_P(
    Variants, GameStartCounters,
    ::testing::Values(CountersCase{"RegularOnline",
                                   GameType::regular,
                                   Language::serbian,
                                   engine::NetworkReachability::viaLocalAreaNetwork,
                                   {"GAMES_STARTED_REGULAR"}},
                      CountersCase{"ReverseOffline",
                                   GameType::reverse,
                                   Language::english,
                                   engine::NetworkReachability::notReachable,
                                   {"GAMES_STARTED_REVERSE", "GAMES_STARTED_NOINTERNET"}}),
    [](const auto& p) { return std::string(p.param.name); });

using GameStartPlates = GameScreenTest;

// No earlier game is counted here, so the user leads and the bottom plate is the one that must
// change.
TEST_F(GameStartPlates, ThePlateOfThePlayerOnMoveIsHighlighted) {
    OpenGame();
    const engine::Color active{250, 206, 51, 255};
    const engine::Color inactive{23, 70, 49, 255};
    // Both lambdas look the object up again on each call, so they give the colour at the current
    // moment and not one captured before the clock moved.
    const auto tint = [&](const char* plate) {
        return driver.Require(plate).Get<engine::Image>()->tint;
    };
    const auto nameColor = [&](const char* name) {
        return engine::FindFirstText(driver.Require(name))->Get<engine::Text>()->color;
    };

    driver.AdvanceMs(Timeline::firstTurn - 1);
    // At 8049 ms nobody is on move, so neither plate may be highlighted yet.
    EXPECT_EQ(tint("TPName"), inactive);
    EXPECT_EQ(tint("BPName"), inactive);
    driver.AdvanceMs(1);
    EXPECT_EQ(tint("BPName"), active);
    // The extra parentheses keep the commas inside the braces from being read as separators
    // between macro arguments.
    EXPECT_EQ(nameColor("BPName/Name"), (engine::Color{0, 0, 0, 255}));
    // The top plate must keep its colours when the bottom one lights up, so at most one plate is
    // highlighted.
    EXPECT_EQ(tint("TPName"), inactive);
    EXPECT_EQ(nameColor("TPName/Name"), (engine::Color{255, 255, 255, 255}));
}

}  // namespace
}  // namespace vorlin::test
