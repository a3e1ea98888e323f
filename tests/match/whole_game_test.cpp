// Whole games to a winner through the match's operations alone, both seats played as the
// computer chooses, checked after every move, every dealing and every deck.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <ostream>
#include <string>

#include "computer_seats.h"
#include "model/card_arrays.h"
#include "rules/game_params.h"

namespace vorlin::test {
namespace {

// Two hands of six cards, one card a move.
constexpr std::size_t kMovesPerDealing = 12;
// Four dealings of 12 moves: the 52 cards less the four that start on the table.
constexpr std::size_t kMovesPerDeck = 48;
// What the cards of both piles are worth together once the whole deck is taken, without the bonus
// for the larger pile.
constexpr int kDeckCardPoints = 22;
constexpr int kDeckPointsWithBonus = kDeckCardPoints + GameParams::numberOfPointsForMostTakenCards;
// Far more single games than any game lasts: each deck hands out at least 22 points.
constexpr std::size_t kMostSingleGames = 40;

Position Other(Position seat) {
    return seat == Position::top ? Position::bottom : Position::top;
}

// Gives 0 for an empty list, as in a game whose first deck is not counted yet.
int Sum(const std::vector<int>& values) {
    return std::accumulate(values.begin(), values.end(), 0);
}

// A notch is worth a different number of points in each variant, so every score worked out here
// has to go through this.
int NotchValue(GameType variant) {
    return variant == GameType::reverse ? GameParams::pointsForReverseNotch
                                        : GameParams::pointsForRegularNotch;
}

// Every one of the 52 cards exactly once in the deck, the hands, the table and the taken piles.
::testing::AssertionResult CardsAccountedFor(const Match& match) {
    // One counter per card at value * 4 + suit. This needs values numbered 0 to 12 and suits 0 to
    // 3, which makes the last index 12 * 4 + 3 = 51.
    std::array<int, 52> seen{};
    int strangers = 0;
    const auto add = [&](const Cards& cards) {
        for (const Card& card : cards) {
            // The suit is tested for presence first, because the later conditions and the index
            // below dereference it. An unknown value or suit would index outside the array, so
            // such a card is counted apart.
            if (!card.suit || !IsKnownValue(card.value) || !IsKnownSuit(*card.suit)) {
                ++strangers;
                continue;
            }
            ++seen[static_cast<std::size_t>(static_cast<int>(card.value) * 4 +
                                            static_cast<int>(*card.suit))];
        }
    };
    add(match.GetDeck());
    add(match.GetMappedTableCards());
    for (const Player* player : match.GetPlayers().allPlayers()) {
        add(player->cards);
        add(player->cardsTaken);
    }
    if (strangers == 0 &&
        std::all_of(seen.begin(), seen.end(), [](int count) { return count == 1; })) {
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    if (strangers > 0) failure << strangers << " cards of no deck ";
    // Names just the cards that are off: x0 for a lost card, x2 for one held in two places.
    for (CardValue value : kAllCardValues) {
        for (CardSuit suit : kAllCardSuits) {
            const int count = seen[static_cast<std::size_t>(static_cast<int>(value) * 4 +
                                                            static_cast<int>(suit))];
            if (count != 1) failure << Card(value, suit).GetCardString() << " x" << count << " ";
        }
    }
    return failure;
}

::testing::AssertionResult ScoresAreTheSingleGamesPlusNotches(const Match& match) {
    // Works each total out anew from its parts. As this is also checked after single moves, a
    // notch has to raise allGamesPoints at once, while the cards in a pile add nothing before the
    // deck is counted.
    for (const Player* player : match.GetPlayers().allPlayers()) {
        const int expected =
            Sum(player->singleGamePoints) + player->notches * NotchValue(match.GetVariant());
        if (player->allGamesPoints != expected) {
            return ::testing::AssertionFailure()
                   << ToString(player->position) << " has " << player->allGamesPoints
                   << " instead of " << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

// What the runs went through, so that runs which never reach a case show it.
struct Tally {
    int games = 0;
    int wonByUser = 0;
    int notches = 0;
    // Goes up when a take ends a player's right to notches; later cleared tables by that player
    // give no outcome and are not counted again.
    int notchRightsEnded = 0;
    int decksWithCardsLeft = 0;
    int decksWithEqualPiles = 0;

    // Adds up the runners of all seeds. A new counter has to be added here too, or it stays 0 in
    // the total and its check at the end of the test fails.
    Tally& operator+=(const Tally& other) {
        games += other.games;
        wonByUser += other.wonByUser;
        notches += other.notches;
        notchRightsEnded += other.notchRightsEnded;
        decksWithCardsLeft += other.decksWithCardsLeft;
        decksWithEqualPiles += other.decksWithEqualPiles;
        return *this;
    }
};

// Plays games one after the other on one match, as one game screen does.
class GameRunner {
  public:
    // The seed fixes the random choices, so a failing run can be repeated from the seed in its
    // trace.
    GameRunner(GameType variant, std::uint64_t seed, int gamesPlayedCount)
        : variant_(variant), random_(seed), gamesPlayedCount_(gamesPlayedCount) {}

    // Returns void because the fatal ASSERT macros need it. They leave just the current function,
    // so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    void PlayGame() {
        ++gamesPlayedCount_;
        // Read before StartGame, which must keep it: empty on a fresh match, otherwise the player
        // who began the last deck.
        const std::optional<Position> firstBefore = match_.GetPlayerOnGameTurn();
        match_.StartGame(variant_, "Me", "Đorđe");
        ASSERT_EQ(match_.GetVariant(), variant_);
        ASSERT_EQ(match_.GetPlayerOnGameTurn(), firstBefore) << "the alternation carries over";
        ASSERT_FALSE(match_.GetPlayerOnMoveTurn().has_value());
        ASSERT_EQ(match_.SingleGamesPlayed(), 0u);
        for (const Player* player : match_.GetPlayers().allPlayers()) {
            ASSERT_EQ(player->allGamesPoints, 0);
            ASSERT_EQ(player->notches, 0);
            ASSERT_TRUE(player->canScoreNotches);
        }
        ASSERT_EQ(match_.GetPlayers().bottom.name, "Me");
        ASSERT_EQ(match_.GetPlayers().top.name, "Đorđe");

        DeckCount count;
        // The count is filled in by CountDeck at the end of each deck and starts without a winner,
        // so at least one deck is played.
        for (std::size_t played = 0; !count.hasWinner; ++played) {
            ASSERT_LT(played, kMostSingleGames) << "no winner";
            SCOPED_TRACE("single game " + std::to_string(played + 1));
            ASSERT_NO_FATAL_FAILURE(PlaySingleGame(count));
            ASSERT_EQ(match_.SingleGamesPlayed(), played + 1);
        }
        const int top = match_.GetPlayers().top.allGamesPoints;
        const int bottom = match_.GetPlayers().bottom.allGamesPoints;
        // Equal scores never end a game, however high they are; another deck follows.
        ASSERT_NE(top, bottom);
        ASSERT_GE(std::max(top, bottom), GameParams::numberOfPointsForTheWin);
        // The higher score wins a regular game, the lower a reverse one.
        ASSERT_EQ(match_.UserHasLost(), variant_ == GameType::regular ? bottom < top : bottom > top)
            << "top " << top << ", bottom " << bottom;
        ++tally.games;
        if (!match_.UserHasLost()) ++tally.wonByUser;
    }

    Tally tally;

  private:
    void PlaySingleGame(DeckCount& count) {
        // Has to be read before StartDeck, which moves the game turn on to the next first player.
        const std::optional<Position> previousFirst = match_.GetPlayerOnGameTurn();
        const Dealing dealing = StartDeck(match_, gamesPlayedCount_, random_);
        ASSERT_TRUE(match_.GetPlayerOnGameTurn().has_value());
        const Position first = *match_.GetPlayerOnGameTurn();
        if (previousFirst) {
            ASSERT_EQ(first, Other(*previousFirst)) << "the first player alternates";
        } else {
            // A fresh match: an odd games-played count lets the user begin.
            ASSERT_EQ(first, gamesPlayedCount_ % 2 != 0 ? Position::bottom : Position::top);
        }
        ASSERT_EQ(dealing.first, first);
        ASSERT_EQ(dealing.second, Other(first));
        ASSERT_EQ(match_.GetCurrentDealing(), 1);
        ASSERT_EQ(match_.GetTableCards().size(), 4u);
        // 52 cards less four on the table and two hands of six.
        ASSERT_EQ(match_.GetDeck().size(), 36u);
        ASSERT_TRUE(match_.GetMoves().empty());
        ASSERT_FALSE(match_.GetLastTakenBy().has_value());
        ASSERT_FALSE(match_.GetPlayers().playerWithMoreCardsTakenPosition.has_value());
        for (const Player* player : match_.GetPlayers().allPlayers()) {
            ASSERT_EQ(player->cards.size(), 6u);
            ASSERT_TRUE(player->cardsTaken.empty());
        }
        ASSERT_TRUE(CardsAccountedFor(match_));

        for (;;) {
            // Kept from before the move and the pass, to check below that the turn went to the
            // other seat.
            const Position mover = *match_.GetPlayerOnMoveTurn();
            ASSERT_NO_FATAL_FAILURE(PlayMove());
            // Taken after PlayMove has recorded its move, so it runs from 1 to 48 and a multiple
            // of 12 means both hands are used up.
            const std::size_t played = match_.GetMoves().size();
            ASSERT_EQ(match_.AreHandCardsUsed(), played % kMovesPerDealing == 0) << played;
            if (match_.AreHandCardsUsed()) {
                ASSERT_TRUE(match_.GetPlayers().top.cards.empty());
                ASSERT_TRUE(match_.GetPlayers().bottom.cards.empty());
                // The next cards are not dealt until the turn is passed, so after move 12 this is
                // still dealing 1, and after move 48 it is dealing 4 with the deck empty.
                ASSERT_EQ(match_.GetCurrentDealing(), static_cast<int>(played / kMovesPerDealing));
                ASSERT_EQ(match_.GetDeck().empty(), match_.GetCurrentDealing() == 4);
            }
            // Passing the turn also deals new hands when the old ones are used up. It returns
            // false once nothing is left to deal, which is the way out of the loop.
            if (!PassTheTurn(match_)) break;
            // Here the pass has dealt again: after move 12 the dealing is 2 and the deck holds 48
            // - 24 = 24 cards.
            if (played % kMovesPerDealing == 0) {
                ASSERT_EQ(match_.GetCurrentDealing(),
                          static_cast<int>(played / kMovesPerDealing + 1));
                ASSERT_EQ(match_.GetPlayerOnMoveTurn(), first)
                    << "each dealing starts with the first";
                ASSERT_EQ(match_.GetPlayers().top.cards.size(), 6u);
                ASSERT_EQ(match_.GetPlayers().bottom.cards.size(), 6u);
                ASSERT_EQ(match_.GetDeck().size(),
                          48u - 12u * static_cast<std::size_t>(match_.GetCurrentDealing()));
                ASSERT_TRUE(CardsAccountedFor(match_));
            } else {
                ASSERT_EQ(match_.GetPlayerOnMoveTurn(), Other(mover));
            }
        }
        ASSERT_EQ(match_.GetMoves().size(), kMovesPerDeck);
        ASSERT_EQ(match_.GetCurrentDealing(), 4);
        ASSERT_NO_FATAL_FAILURE(CountDeck(count));
    }

    // Plays one move, compares the match with a copy from before it, and records the move last.
    // The loop in PlaySingleGame counts recorded moves, so the recording is what brings a dealing
    // to its end.
    void PlayMove() {
        SCOPED_TRACE("move " + std::to_string(match_.GetMoves().size() + 1));
        // A full copy, so the references taken from it keep showing the old state while match_
        // changes.
        const Match before = match_;
        const Position seat = *before.GetPlayerOnMoveTurn();
        const std::optional<PlayedCard> played = PlayOnMove(match_, random_);
        ASSERT_TRUE(played.has_value()) << ToString(seat) << " could not play";
        const Move& move = played->move;
        ASSERT_EQ(move.player, seat);
        const Player& moverBefore = before.At(seat);
        // Refers into the live match and is taken after the play, so it shows the player with the
        // card gone and any notch counted.
        const Player& mover = match_.At(seat);
        ASSERT_EQ(mover.cards.size() + 1, moverBefore.cards.size());
        ASSERT_EQ(std::count(mover.cards.begin(), mover.cards.end(), move.card), 0);
        // A move must leave the other player untouched in every field the comparison covers, not
        // just in the hand.
        ASSERT_EQ(match_.At(Other(seat)), before.At(Other(seat)));
        ASSERT_EQ(match_.GetDeck(), before.GetDeck());

        // A discard carries no taken cards, so takenCards may be dereferenced in the other branch
        // alone.
        if (move.IsDiscard()) {
            ASSERT_EQ(played->notch.outcome, NotchOutcome::none);
            ASSERT_EQ(played->notch.pauseMs, 0);
            ASSERT_EQ(match_.GetTableCards().size(), before.GetTableCards().size() + 1);
            // The discarded card goes to the end of the table, unmarked.
            ASSERT_EQ(match_.GetTableCards().back(), TableCard(move.card, false));
            ASSERT_EQ(match_.GetLastTakenBy(), before.GetLastTakenBy());
            ASSERT_EQ(mover.cardsTaken, moverBefore.cardsTaken);
            ASSERT_EQ(mover.notches, moverBefore.notches);
        } else {
            const Cards& taken = *move.takenCards;
            ASSERT_FALSE(taken.empty());
            // The table shrinks by exactly the taken cards, because the played card goes straight
            // to the pile and never lies on the table.
            ASSERT_EQ(match_.GetTableCards().size() + taken.size(), before.GetTableCards().size());
            // The order counts as well: the old pile, then the taken cards in the order of the
            // move, then the played card on top.
            Cards pile = moverBefore.cardsTaken;
            pile.insert(pile.end(), taken.begin(), taken.end());
            pile.push_back(move.card);
            ASSERT_EQ(mover.cardsTaken, pile);
            ASSERT_EQ(match_.GetLastTakenBy(), seat);
            ASSERT_TRUE(std::none_of(match_.GetTableCards().begin(), match_.GetTableCards().end(),
                                     [](const TableCard& card) { return card.isSelected; }))
                << "the marks went with the take";

            // Needs the player from both sides of the take: the notches from before it, the pile
            // from after it.
            const NotchOutcome expected =
                ExpectedNotch(moverBefore, mover, match_.GetTableCards().empty());
            ASSERT_EQ(played->notch.outcome, expected);
            ASSERT_EQ(mover.notches,
                      moverBefore.notches + (expected == NotchOutcome::notch ? 1 : 0));
            // Once lost, the right stays lost: a false flag from before the take makes the
            // expected value false whatever the outcome.
            ASSERT_EQ(mover.canScoreNotches,
                      moverBefore.canScoreNotches && expected != NotchOutcome::noMoreNotches);
            if (expected == NotchOutcome::notch) ++tally.notches;
            if (expected == NotchOutcome::noMoreNotches) ++tally.notchRightsEnded;
        }
        // Playing the card does not add it to the list of moves; this separate step does, and the
        // checks after it rely on it.
        match_.RecordMove(move);
        ASSERT_EQ(match_.GetMoves().size(), before.GetMoves().size() + 1);
        ASSERT_EQ(match_.GetMoves().back(), move);
        ASSERT_TRUE(CardsAccountedFor(match_));
        ASSERT_TRUE(ScoresAreTheSingleGamesPlusNotches(match_));
    }

    // The notch test's answer to a take, by the rule: a cleared table and the right not lost,
    // with the limit counting this take's cards and the notches before this one.
    NotchOutcome ExpectedNotch(const Player& before, const Player& after, bool tableIsEmpty) const {
        // A player who has already lost the right gets none, not noMoreNotches, when clearing the
        // table again.
        if (!tableIsEmpty || !before.canScoreNotches) return NotchOutcome::none;
        // The pile is not yet part of singleGamePoints, so its points are added here. A score
        // equal to the limit already ends the right, as the comparison is strict.
        const int limitScore = Sum(after.singleGamePoints) + before.notches * NotchValue(variant_) +
                               GetCardsPoints(after.cardsTaken);
        return limitScore < GameParams::pointsLimitForNotchesCounting ? NotchOutcome::notch
                                                                      : NotchOutcome::noMoreNotches;
    }

    // Runs after the last move, when both hands and the deck are empty: counts the deck, checks
    // where the cards left on the table went, and works the points out anew for comparison.
    void CountDeck(DeckCount& count) {
        const Match before = match_;
        count = match_.CountSingleGame();
        ASSERT_TRUE(match_.GetTableCards().empty());
        ASSERT_EQ(count.cardsWereLeftOnTable, !before.GetTableCards().empty());
        // Nobody took in the deck: the last mover gets the table.
        const Position receiver = before.GetLastTakenBy().value_or(*before.GetPlayerOnMoveTurn());
        Cards pile = before.At(receiver).cardsTaken;
        // Cards left over go on top of the receiver's pile in table order. With an empty table the
        // pile must stay as it was.
        for (const TableCard& card : before.GetTableCards()) pile.push_back(card.card);
        ASSERT_EQ(match_.At(receiver).cardsTaken, pile);
        ASSERT_EQ(match_.At(Other(receiver)).cardsTaken, before.At(Other(receiver)).cardsTaken);
        ASSERT_TRUE(CardsAccountedFor(match_));

        const Player& top = match_.GetPlayers().top;
        const Player& bottom = match_.GetPlayers().bottom;
        ASSERT_EQ(top.cardsTaken.size() + bottom.cardsTaken.size(), 52u);
        ASSERT_EQ(GetCardsPoints(top.cardsTaken) + GetCardsPoints(bottom.cardsTaken),
                  kDeckCardPoints);
        ASSERT_EQ(top.singleGamePoints.size(), before.GetPlayers().top.singleGamePoints.size() + 1);
        ASSERT_EQ(bottom.singleGamePoints.size(),
                  before.GetPlayers().bottom.singleGamePoints.size() + 1);
        // Empty when both piles hold 26 cards; 27 against 25 is enough for the bonus.
        const std::optional<Position> more =
            top.cardsTaken.size() > bottom.cardsTaken.size()   ? std::optional(Position::top)
            : bottom.cardsTaken.size() > top.cardsTaken.size() ? std::optional(Position::bottom)
                                                               : std::nullopt;
        ASSERT_EQ(match_.GetPlayers().playerWithMoreCardsTakenPosition, more);
        for (const Player* player : match_.GetPlayers().allPlayers()) {
            // An empty optional equals no position, so with equal piles neither player gets the
            // bonus.
            const int bonus =
                more == player->position ? GameParams::numberOfPointsForMostTakenCards : 0;
            ASSERT_EQ(player->singleGamePoints.back(), GetCardsPoints(player->cardsTaken) + bonus)
                << ToString(player->position);
        }
        const int deckPoints = top.singleGamePoints.back() + bottom.singleGamePoints.back();
        // Both players' points for one deck always add up to one of two sums, depending on whether
        // the bonus was paid.
        ASSERT_EQ(deckPoints, more ? kDeckPointsWithBonus : kDeckCardPoints);
        ASSERT_TRUE(ScoresAreTheSingleGamesPlusNotches(match_));
        // Both parts are needed: a lead below the limit does not win, and neither does a tie at or
        // above it.
        ASSERT_EQ(count.hasWinner, top.allGamesPoints != bottom.allGamesPoints &&
                                       std::max(top.allGamesPoints, bottom.allGamesPoints) >=
                                           GameParams::numberOfPointsForTheWin);
        if (count.cardsWereLeftOnTable) ++tally.decksWithCardsLeft;
        if (!more) ++tally.decksWithEqualPiles;
    }

    GameType variant_;
    // Shared by all games of the runner, so a second game continues the random sequence instead of
    // repeating the first.
    RandomEngine random_;
    // Raised at the start of PlayGame, so seed 0 plays its first game with count 1 and the user
    // begins, while seed 1 plays with 2 and the computer begins.
    int gamesPlayedCount_;
    // Kept from game to game, which is what lets the alternation of the first player be checked
    // across games.
    Match match_;
};

struct VariantRuns {
    GameType variant;
    // Seeds run from 0 to one less than this, each with a runner and a match of its own.
    int seeds;
    int gamesPerSeed;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// VariantRuns. Without it the parameter would be printed as raw bytes.
void PrintTo(const VariantRuns& runs, std::ostream* os) {
    *os << ToString(runs.variant);
}

class WholeGames : public ::testing::TestWithParam<VariantRuns> {};

// Plays every seed's games for one variant and stops at the first fatal failure, with the traces
// naming seed, game, single game and move.
TEST_P(WholeGames, KeepEveryCardAndScoreAndEndDecided) {
    const VariantRuns& runs = GetParam();
    Tally tally;
    for (int seed = 0; seed < runs.seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The seed also varies the games-played count, so both seats begin a fresh match.
        GameRunner runner(runs.variant, static_cast<std::uint64_t>(seed), seed);
        for (int game = 0; game < runs.gamesPerSeed; ++game) {
            SCOPED_TRACE("game " + std::to_string(game + 1));
            ASSERT_NO_FATAL_FAILURE(runner.PlayGame());
        }
        tally += runner.tally;
    }
    // The runs went through the cases the checks are for.
    EXPECT_GT(tally.wonByUser, 0);
    // Together with the check above, this means each seat won at least one game, so both results
    // of UserHasLost were seen.
    EXPECT_LT(tally.wonByUser, tally.games);
    EXPECT_GT(tally.notches, 0);
    EXPECT_GT(tally.notchRightsEnded, 0);
    EXPECT_GT(tally.decksWithCardsLeft, 0);
    EXPECT_GT(tally.decksWithEqualPiles, 0);
}

// 100 seeds of two games make 200 games per variant. Lowering the numbers can leave a rare case,
// such as equal piles, unreached and fail the checks on the tally.
INSTANTIATE_TEST_SUITE_P(BothVariants, WholeGames,
                         ::testing::Values(VariantRuns{GameType::regular, 100, 2},
                                           VariantRuns{GameType::reverse, 100, 2}));

}  // namespace
}  // namespace vorlin::test
