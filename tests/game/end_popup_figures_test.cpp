// The end popup's rows add up in front of the player: for counted games of both variants, each
// row's deck points and notch points lead from the score before to the score after it, the last
// score is the total, and the line under the rows says how the total was reached.
#include <gtest/gtest.h>

#include <string>

#include "ai/whole_game.h"
#include "engine/ui/components.h"
#include "engine/ui/ui_helpers.h"
#include "game_screen_fixture.h"
#include "saves/game_record.h"
#include "saves/record_replay.h"

namespace vorlin::test {
namespace {

using EndPopupFigures = GameScreenTest;

int Number(const std::string& text) {
    return std::stoi(text);
}

// A whole game of the seed, as it ended or right after the count of one of its earlier decks.
Match CountedAfter(GameType variant, std::uint64_t seed, std::optional<std::size_t> decks) {
    RandomEngine random(seed);
    Match match = PlayWholeGame(variant, Seating{}, Position::bottom, random).match;
    if (!decks) return match;
    GameRecord record = *RecordOf(match);
    record.singleGames.resize(*decks);
    Match earlier = *ReplayRecord(record, SavePoint::moved).match;
    earlier.CountSingleGame();
    return earlier;
}

void ExpectBlockAddsUp(engine::HeadlessDriver& driver, const std::string& block,
                       const Player& player) {
    SCOPED_TRACE(block);
    engine::Element& rows = driver.Require(block + "/Points");
    ASSERT_EQ(rows.ChildCount(), player.singleGamePoints.size());
    int score = 0;
    for (std::size_t i = 0; i < rows.ChildCount(); ++i) {
        engine::Element& cells = rows.Child(i);
        const auto text = [&](const char* cell) {
            return engine::FindFirstText(cells.Require(cell))->Get<engine::Text>()->text;
        };
        score += Number(text("Value")) + Number(text("Notches"));
        EXPECT_EQ(Number(text("Running")), score) << "deck " << i + 1;
    }
    const std::string total = driver.Text(block + "/Total");
    EXPECT_EQ(Number(total.substr(total.rfind(' ') + 1)), score);
    const std::string breakdown = driver.Text(block + "/Breakdown");
    EXPECT_EQ(breakdown.substr(breakdown.rfind('\n') + 1).rfind(std::to_string(score) + " = ", 0),
              0u)
        << breakdown;
}

TEST_F(EndPopupFigures, EveryRowLeadsToTheNextScoreAndTheLastToTheTotal) {
    struct Case {
        GameType variant;
        std::uint64_t seed;
        std::optional<std::size_t> decks;  // none: the decided game
    };
    const Case cases[] = {
        {GameType::regular, 1, std::nullopt},
        {GameType::regular, 2, 3},
        {GameType::regular, 3, std::nullopt},
        {GameType::reverse, 4, std::nullopt},
        {GameType::reverse, 5, 2},
        {GameType::reverse, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.variant)) + " seed " + std::to_string(c.seed));
        const Match match = CountedAfter(c.variant, c.seed, c.decks);
        GameVC& game = OpenGame();
        game.ReplaceMatch(match);
        game.ShowEndPopup(!c.decks.has_value());
        ASSERT_TRUE(driver.IsVisible("EndPanel"));
        ExpectBlockAddsUp(driver, "EndPanel/Panel/OpponentData", match.GetPlayers().top);
        ExpectBlockAddsUp(driver, "EndPanel/Panel/MyData", match.GetPlayers().bottom);
    }
}

}  // namespace
}  // namespace vorlin::test
