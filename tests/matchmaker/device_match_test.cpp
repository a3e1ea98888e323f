// One simulated device's side of an online game in the load run: two of them, fed each other's
// entries, play the deck by the game's rules and end with the same match; what the other sends
// is checked first.
#include "load/device_match.h"

#include <gtest/gtest.h>

#include <string>

#include "load/match_digest.h"
#include "multiplayer/moves_string.h"
#include "rules/deck.h"

namespace vorlin::matchmaker {
namespace {

// The two sides of one game mirror each other: the device's own id comes first, then its
// opponent's, and the flag is true for the dealer alone. Entries open with the id of whoever
// moved, so swapping the ids on one side only would make each device's entries look foreign to the
// other.
const OnlineGame kDealer{"g1", "pDealer", "pOther", true};
const OnlineGame kOther{"g1", "pOther", "pDealer", false};

// The two devices of one game, the dealer's deck adopted by the other.
struct TwoDevices {
    DeviceMatch dealer{kDealer};
    DeviceMatch other{kOther};
    // One engine with a fixed seed shuffles the deck and then picks the moves of both devices, so
    // an additional draw anywhere shifts all later ones.
    RandomEngine random{7};

    explicit TwoDevices(GameType variant, std::size_t moveLimit = DeviceMatch::kMovesPerDeck)
        : dealer(kDealer, moveLimit), other(kOther, moveLimit) {
        // The variant is given to the dealer alone. The other device has just the deck text to
        // learn it from, which is what the variant check on the other device relies on.
        const std::string deck = dealer.Deal(GetNewDeck(random), variant);
        EXPECT_EQ(other.Adopt(deck), std::nullopt);
    }

    // Whoever is on turn moves; the other applies the entry. False when it was refused.
    bool OneMove() {
        // Both references are bound before the move, because playing it changes whose turn it is.
        // When neither is on turn this would still pick the other device, so callers check Over()
        // first.
        DeviceMatch& mover = dealer.MyTurn() ? dealer : other;
        DeviceMatch& hearer = dealer.MyTurn() ? other : dealer;
        const std::string entry = mover.PlayMyMove(random);
        const std::optional<std::string> refusal = hearer.ApplyOpponentEntry(entry);
        EXPECT_EQ(refusal, std::nullopt) << entry;
        return !refusal;
    }
};

TEST(DeviceMatchTest, TwoDevicesPlayTheWholeDeckToTheSameCount) {
    for (const GameType variant : {GameType::regular, GameType::reverse}) {
        TwoDevices game(variant);
        // In the first single game the one who does not deal leads.
        EXPECT_TRUE(game.other.MyTurn());
        EXPECT_FALSE(game.dealer.MyTurn());
        while (!game.dealer.Over()) {
            // OneMove looks at the dealer's turn only, so a state with both or neither on turn has
            // to be caught here, before it picks a mover.
            ASSERT_NE(game.dealer.MyTurn(), game.other.MyTurn()) << "both or neither on turn";
            ASSERT_TRUE(game.OneMove());
        }
        EXPECT_TRUE(game.other.Over());
        EXPECT_EQ(game.dealer.MovesPlayed(), DeviceMatch::kMovesPerDeck);
        EXPECT_EQ(game.dealer.State().SingleGamesPlayed(), 1u) << "the deck was not counted";
        EXPECT_EQ(game.dealer.State().GetVariant(), variant);
        EXPECT_EQ(game.other.State().GetVariant(), variant) << "the dealer's variant is the game's";
        EXPECT_EQ(MatchDigest(game.dealer.State()), MatchDigest(game.other.State()));
    }
}

TEST(DeviceMatchTest, AMoveLimitEndsBothAtTheSamePlace) {
    TwoDevices game(GameType::regular, 7);
    // A refused entry also ends the loop; the two matches would have drifted apart and the limit
    // might never be reached.
    while (!game.dealer.Over() && game.OneMove()) {
    }
    EXPECT_TRUE(game.other.Over());
    EXPECT_EQ(game.dealer.MovesPlayed(), 7u);
    EXPECT_FALSE(game.dealer.MyTurn());
    EXPECT_FALSE(game.other.MyTurn());
    EXPECT_EQ(MatchDigest(game.dealer.State()), MatchDigest(game.other.State()));
}

TEST(DeviceMatchTest, RefusesWhatTheMatchDoesNotAllow) {
    struct Case {
        const char* name;
        // A function instead of a finished string, since the cards are known only once the case's
        // own game has been dealt.
        std::string (*entry)(const DeviceMatch& dealer);
    };
    const Case cases[] = {
        {"another player's id",
         [](const DeviceMatch& dealer) {
             // In the dealer's view the opponent sits at the top, so this card is really held and
             // only the id is wrong. The next case reverses that: right id, but a card from the
             // dealer's own hand at the bottom.
             return "pSomeone:" + dealer.State().GetPlayers().top.cards[0].GetCardString() + ";";
         }},
        {"a card the other does not hold",
         [](const DeviceMatch& dealer) {
             return "pOther:" + dealer.State().GetPlayers().bottom.cards[0].GetCardString() + ";";
         }},
        {"an entry that does not read", [](const DeviceMatch&) { return std::string("pOther:;"); }},
        {"the other left", [](const DeviceMatch&) { return LeftEntryText("pOther"); }},
    };
    for (const Case& c : cases) {
        // After a fresh deal the other device leads, so the dealer is waiting for an entry and
        // none of these is refused merely for being out of turn.
        TwoDevices game(GameType::regular);
        // Has to be a copy: a reference would compare the match with itself.
        const Match before = game.dealer.State();
        EXPECT_NE(game.dealer.ApplyOpponentEntry(c.entry(game.dealer)), std::nullopt) << c.name;
        EXPECT_EQ(game.dealer.State(), before) << c.name << ": a refused entry changed the match";
    }
}

TEST(DeviceMatchTest, RefusesAMoveOutOfTurnOrBeforeTheDeck) {
    TwoDevices game(GameType::regular);
    const std::string lead = game.other.PlayMyMove(game.random);
    EXPECT_NE(game.other.ApplyOpponentEntry(lead), std::nullopt) << "its own turn is over";
    EXPECT_EQ(game.dealer.ApplyOpponentEntry(lead), std::nullopt);
    EXPECT_NE(game.dealer.ApplyOpponentEntry(lead), std::nullopt) << "the same entry twice";

    // This side would lead once it had the deck, so it is the absence of a deck that keeps it off
    // turn.
    DeviceMatch waiting(kOther);
    EXPECT_NE(waiting.ApplyOpponentEntry(lead), std::nullopt);
    EXPECT_FALSE(waiting.MyTurn());
}

TEST(DeviceMatchTest, RefusesADamagedDeck) {
    RandomEngine random(3);
    DeviceMatch dealer(kDealer);
    std::string deck = dealer.Deal(GetNewDeck(random), GameType::regular);
    // The second card twice, the first gone.
    const std::size_t first = deck.find(',');
    const std::size_t second = deck.find(',', first + 1);
    // With a deck "A,B,C", first is 1 and second is 3: "B" is put before ",B,C", giving "B,B,C".
    // The number of cards stays right, so a check that only counts them would let it pass.
    deck = deck.substr(first + 1, second - first - 1) + deck.substr(first);
    DeviceMatch other(kOther);
    EXPECT_NE(other.Adopt(deck), std::nullopt);
    EXPECT_FALSE(other.HasDeck());
}

// Each device has itself at the bottom: the digest must not depend on the seat.
TEST(MatchDigestTest, NamesThePlayersByIdNotBySeat) {
    TwoDevices game(GameType::regular);
    // Stops partway through the deck: the altered copies below need cards in the top hand and on
    // the table, as pop_back on an empty container is undefined.
    for (int i = 0; i < 13; ++i) ASSERT_TRUE(game.OneMove());
    const std::string dealer = MatchDigest(game.dealer.State());
    EXPECT_EQ(dealer, MatchDigest(game.other.State()));
    EXPECT_NE(dealer.find("pDealer"), std::string::npos);

    const MatchParts same = game.other.State().Parts();
    MatchParts taken = same;
    // The card moves from the hand to the taken pile, so the total is unchanged and the digest
    // must tell the two places apart. Each of the other copies alters a single part.
    taken.players.top.cardsTaken.push_back(taken.players.top.cards.back());
    taken.players.top.cards.pop_back();
    MatchParts hand = same;
    hand.players.top.cards.pop_back();
    MatchParts points = same;
    points.players.bottom.singleGamePoints.push_back(3);
    MatchParts table = same;
    table.tableCards.pop_back();
    for (const MatchParts& apart : {taken, hand, points, table}) {
        EXPECT_NE(MatchDigest(*Match::FromParts(apart)), dealer);
    }
}

}  // namespace
}  // namespace vorlin::matchmaker
