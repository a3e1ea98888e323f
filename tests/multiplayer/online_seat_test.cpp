// The top seat of an online game on its own: a scheduler on a virtual clock, the game's nodes in
// a tree that answers at once, and the test as the other device.
#include "multiplayer/online_seat.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/log.h"
#include "engine/prefs/prefs_store.h"
#include "engine/tasks/clock.h"
#include "engine/tasks/scheduler.h"
#include "multiplayer/firebase_paths.h"
#include "rules/deck.h"
#include "support/settling_tree_database.h"

namespace vorlin::test {
namespace {

const std::string kGame = "g1";

// The seat and the result are taken by reference and must outlive the wait. The result stays empty
// until the seat hands something back, which is how a test tells a wait that never returned.
engine::Task AwaitTheDeck(OnlineSeat& seat, engine::StepContext flow,
                          std::optional<PublishedDeck>& got) {
    got = co_await seat.AwaitDeck(flow);
}

// The outer optional says whether the wait returned, the inner one whether it brought a move: a
// refused entry gives a set outer and an empty inner one.
engine::Task AwaitTheMove(OnlineSeat& seat, engine::StepContext flow,
                          std::optional<std::optional<MoveEntry>>& got) {
    got = co_await seat.AwaitOpponentMove(flow);
}

class OnlineSeatTest : public ::testing::Test {
  protected:
    // The sink captures this fixture, so TearDown has to put the previous one back before the
    // fixture is destroyed.
    void SetUp() override {
        previousLog_ = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        // The seat ends while the sink and the members it was given are still there.
        seat.reset();
        engine::Log::SetSink(previousLog_);
    }

    // Opens the seat as player "me", dealing or not, and starts its first single game. A second
    // call replaces the seat, but the tree and the recorded endings stay, so a test that loops
    // clears what it needs to.
    OnlineSeat& Open(bool deals) {
        seat = std::make_unique<OnlineSeat>(
            database.Root(), OnlineGame{kGame, "me", "them", deals}, match, scheduler,
            [this](std::function<void()> work) { posted.push_back(std::move(work)); },
            [this](OnlineEnding ending) { endings.push_back(ending); });
        seat->Start();
        seat->BeginSingleGame();
        Settle();
        return *seat;
    }
    // The tree answers before each call returns; what it posts runs, then what is due, until
    // nothing more is posted.
    void Settle() {
        do {
            // The batch is moved out before it runs, since an item may post more work and growing
            // the vector during the loop would invalidate the iteration. New work waits for the
            // next pass.
            std::vector<std::function<void()>> work = std::move(posted);
            posted.clear();
            for (const auto& item : work) item();
            scheduler.RunDue();
        } while (!posted.empty());
    }
    void AdvanceMs(std::int64_t ms) {
        // Moves in steps of at most 100 ms, settling after each, so that a timer set along the way
        // counts from about its own time and not from the end of the jump. 250 ms goes as 100, 100
        // and 50.
        for (std::int64_t step = 0; step < ms; step += 100) {
            clock.Advance(std::min<std::int64_t>(100, ms - step));
            Settle();
        }
    }
    engine::StepContext Flow() { return engine::StepContext(scheduler, flow.Token()); }
    // Gives the empty text for an absent node as well as an emptied one. Capturing the local by
    // reference works because the tree calls back before GetValueOnce returns.
    std::string Node(const std::string& path) {
        std::string text;
        database.Root().Child(path).GetValueOnce([&](const engine::Snapshot& snapshot) {
            if (snapshot.Value().is_string()) text = snapshot.Value().get<std::string>();
        });
        return text;
    }
    void Write(const std::string& path, const std::string& text) {
        database.Root().Child(path).SetValue(text);
        Settle();
    }
    std::string Moves() { return Node(FirebasePaths::GetMovesPath(kGame)); }
    bool Logged(const std::string& part) const {
        for (const std::string& line : log) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    // The same seed gives the same text, so a test can write a deck and later build it again to
    // compare.
    static std::string ADeck(std::uint64_t seed) {
        RandomEngine engine(seed);
        return DeckString(GetNewDeck(engine), GameType::regular);
    }

    engine::VirtualClock clock;
    engine::Scheduler scheduler{clock};
    engine::CancellationSource flow;
    std::shared_ptr<SettlingTreeDatabase> backend = std::make_shared<SettlingTreeDatabase>();
    engine::Database database{backend};
    Match match;
    std::vector<std::function<void()>> posted;
    std::vector<OnlineEnding> endings;
    std::vector<std::string> log;
    // Declared after the clock, scheduler, database, match and lists it uses, so it is also
    // destroyed before them.
    std::unique_ptr<OnlineSeat> seat;

  private:
    engine::Log::Sink previousLog_;
};

TEST_F(OnlineSeatTest, TheDealerEmptiesTheNodesAndPublishesItsDeck) {
    // Leftovers of an earlier game, which the dealer must clear before the other device can take
    // them for this one's.
    Write(FirebasePaths::GetMovesPath(kGame), "old:K-S;");
    Write(FirebasePaths::GetDeckPath(kGame), ADeck(1));
    Open(true);
    EXPECT_EQ(Moves(), "");
    EXPECT_EQ(Node(FirebasePaths::GetDeckPath(kGame)), "");
    RandomEngine engine(2);
    const Cards deck = GetNewDeck(engine);
    seat->PublishDeck(deck, GameType::reverse);
    EXPECT_EQ(Node(FirebasePaths::GetDeckPath(kGame)), DeckString(deck, GameType::reverse));
}

// The waits for the other device, each to the millisecond: a deck, a move.
TEST_F(OnlineSeatTest, NoDeckWithinAMinuteAndNoMoveWithinTheTimeAndSlackCountAsLost) {
    for (const bool awaitsAMove : {false, true}) {
        SCOPED_TRACE(awaitsAMove ? "a move" : "a deck");
        endings.clear();
        // Removes the left entry that the first round's seat wrote.
        Write(FirebasePaths::GetMovesPath(kGame), "");
        // The dealer is the one that waits for a move here, and the other device the one that
        // waits for a deck, so the flag serves for both.
        Open(awaitsAMove);
        std::optional<PublishedDeck> deck;
        std::optional<std::optional<MoveEntry>> move;
        const int limit = awaitsAMove ? OnlineSeat::OpponentMoveWaitMs() : OnlineSeat::deckWaitMs;
        if (awaitsAMove) {
            AwaitTheMove(*seat, Flow(), move);
        } else {
            AwaitTheDeck(*seat, Flow(), deck);
        }
        // With a limit of 60'000 ms nothing may have ended at 59'900, and the last 100 ms must
        // bring the ending.
        AdvanceMs(limit - 100);
        EXPECT_TRUE(endings.empty());
        AdvanceMs(100);
        EXPECT_EQ(endings, std::vector<OnlineEnding>{OnlineEnding::opponentLost});
        // On giving up, the seat writes its own left entry, so the other device can learn that the
        // game is over.
        EXPECT_EQ(Moves(), LeftEntryText("me"));
        EXPECT_FALSE(deck.has_value());
        EXPECT_FALSE(move.has_value());
    }
    EXPECT_EQ(OnlineSeat::OpponentMoveWaitMs(), 60'000);
}

TEST_F(OnlineSeatTest, AMoveThatCannotBeAppendedIsTriedFiveTimesASecondApart) {
    Open(false);
    backend->failTransactions = true;
    seat->PostMove({Position::bottom, Card(), std::nullopt}, 0, Flow());
    Settle();
    // The first attempt is made at once, so five attempts have four gaps: at one second each the
    // last falls at 4'000 ms, and this stops at 3'900.
    AdvanceMs((OnlineSeat::postAttempts - 1) * OnlineSeat::postRetryMs - 100);
    EXPECT_TRUE(endings.empty());
    AdvanceMs(100);
    EXPECT_EQ(endings, std::vector<OnlineEnding>{OnlineEnding::moveNotSent});
}

// A garbage entry in the place of the opponent's move is said to be unreadable, not another
// player's.
TEST_F(OnlineSeatTest, AnUnreadableEntryIsRefusedAsUnreadable) {
    Open(true);
    std::optional<std::optional<MoveEntry>> move;
    AwaitTheMove(*seat, Flow(), move);
    Write(FirebasePaths::GetMovesPath(kGame), "garbage;");
    // The wait does return, but without a move, so the flow that awaited it is not left hanging.
    ASSERT_TRUE(move.has_value());
    EXPECT_FALSE(move->has_value());
    EXPECT_EQ(endings, std::vector<OnlineEnding>{OnlineEnding::illegalMove});
    EXPECT_TRUE(
        Logged("online: refused the opponent's move: the entry at 0 does not read: "
               "garbage;"));
    EXPECT_FALSE(Logged("is not the opponent's"));
}

// Between single games the dealer empties the deck node first; a deck put in place of the one
// in play without that is refused, while one after it is the next single game's.
TEST_F(OnlineSeatTest, ADeckReplacingTheOneInPlayIsRefusedAndTheNextOneIsKept) {
    for (const bool emptiedFirst : {false, true}) {
        SCOPED_TRACE(emptiedFirst ? "emptied first" : "replaced");
        endings.clear();
        match = Match();
        // Without this the deck of the round before would be there when the seat opens.
        Write(FirebasePaths::GetDeckPath(kGame), "");
        Open(false);
        std::optional<PublishedDeck> first;
        AwaitTheDeck(*seat, Flow(), first);
        Write(FirebasePaths::GetDeckPath(kGame), ADeck(1));
        ASSERT_TRUE(first.has_value());
        // From here on the first deck is the one in play, which the next write to the node is
        // judged against.
        match.UseDeck(first->cards);
        if (emptiedFirst) Write(FirebasePaths::GetDeckPath(kGame), "");
        // The same write in both rounds; only the emptying before it decides between a refusal and
        // the next single game's deck.
        Write(FirebasePaths::GetDeckPath(kGame), ADeck(2));
        if (!emptiedFirst) {
            EXPECT_EQ(endings, std::vector<OnlineEnding>{OnlineEnding::badDeck});
            EXPECT_TRUE(Logged("online: refused the deck: it replaced the deck"));
            continue;
        }
        EXPECT_TRUE(endings.empty());
        // The second deck came before this call and before anyone awaited it, so the seat must
        // have kept it for the next wait.
        seat->BeginSingleGame();
        std::optional<PublishedDeck> next;
        AwaitTheDeck(*seat, Flow(), next);
        Settle();
        ASSERT_TRUE(next.has_value());
        EXPECT_EQ(DeckString(next->cards, GameType::regular), ADeck(2));
    }
}

}  // namespace
}  // namespace vorlin::test
