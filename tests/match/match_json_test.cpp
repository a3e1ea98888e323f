// A match written as JSON reads back equal; damaged input is refused whole.
#include "match/match_json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "computer_seats.h"
#include "support/cards.h"
#include "support/match_position.h"

namespace vorlin::test {
namespace {

using nlohmann::json;

// Every field away from its default: marks on the table, notches, the notch right lost, earlier
// single games, a last taker, an absent seat, a discard, a take and a take of nothing. The cards
// need not make a reachable position.
Match MidDeckMatch() {
    // The eighteen cards spread over hands, piles, deck and table are all different, because
    // building a match refuses a card in two places. The moves repeat K-S and K-H from the user's
    // pile: they are a record of play, not a further place for a card.
    MatchParts parts;
    parts.variant = GameType::reverse;
    Player& user = parts.players.bottom;
    user.name = "Đorđe";
    user.cards = Cs({"7-S", "Q-H", "3-C"});
    user.singleGamePoints = {12, 10};
    user.notches = 2;
    // 12 + 10 from the two single games and two reverse notches of 10 make 42; the computer below
    // has 13 + 15 and no notches, 28. The decks add up as well: 12 + 13 and 10 + 15 both give 25.
    user.allGamesPoints = 42;
    user.cardsTaken = Cs({"K-H", "K-S", "10-D", "2-D"});
    Player& computer = parts.players.top;
    computer.name = "Emma";
    computer.cards = Cs({"A-D", "8-C"});
    computer.singleGamePoints = {13, 15};
    computer.allGamesPoints = 28;
    computer.canScoreNotches = false;
    computer.cardsTaken = Cs({"5-C", "5-D"});
    parts.deck = Cs({"J-S", "4-H", "6-C", "2-C"});
    parts.tableCards = {{C("9-H"), true}, {C("6-D"), false}, {C("3-S"), true}};
    // The three ways a move can stand: no list for a discard, a list with cards, and an empty
    // list. The reader has to tell an absent list from an empty one, or a take of nothing would
    // come back as a discard.
    parts.moves = {Move(Position::top, C("4-C"), std::nullopt),
                   Move(Position::bottom, C("K-S"), Cs({"K-H"})),
                   Move(Position::top, C("2-S"), Cards{})};
    parts.lastTakenBy = Position::bottom;
    parts.playerOnGameTurn = Position::top;
    parts.playerOnMoveTurn = Position::bottom;
    parts.currentDealing = 3;
    Match match = FromParts(std::move(parts));
    return match;
}

// Through text, as a file holds it.
MatchReading ReadBack(const Match& match) {
    // dump and parse put the values through UTF-8 text, so the non-ASCII name and the number types
    // are tested as a file gives them back, not as the json object in memory held them.
    return MatchFromJson(json::parse(MatchToJson(match).dump()));
}

TEST(MatchJson, AMatchInTheMiddleOfADeckReadsBackEqual) {
    const Match match = MidDeckMatch();
    const MatchReading reading = ReadBack(match);
    EXPECT_EQ(reading.error, "");
    ASSERT_TRUE(reading.match.has_value());
    EXPECT_EQ(*reading.match, match);
}

TEST(MatchJson, AFreshMatchReadsBackEqual) {
    const MatchReading reading = ReadBack(Match());
    EXPECT_EQ(reading.error, "");
    ASSERT_TRUE(reading.match.has_value());
    EXPECT_EQ(*reading.match, Match());
}

// Files written today must stay readable: cards by code, seats and the variant by name.
TEST(MatchJson, WritesCardsSeatsAndTheVariantByName) {
    const json stored = MatchToJson(MidDeckMatch());
    EXPECT_EQ(stored["version"], 1);
    EXPECT_EQ(stored["variant"], "reverse");
    EXPECT_EQ(stored["lastTakenBy"], "bottom");
    // An absent seat is written as null under its key. Leaving the key out is damage, as one of
    // the cases further down shows.
    EXPECT_TRUE(stored["players"]["playerWithMoreCardsTakenPosition"].is_null());
    EXPECT_EQ(stored["players"]["bottom"]["cardsTaken"],
              json::parse(R"(["K-H", "K-S", "10-D", "2-D"])"));
    EXPECT_EQ(stored["tableCards"][0], json::parse(R"({"card": "9-H", "isSelected": true})"));
    EXPECT_FALSE(stored["moves"][0].contains("takenCards")) << "a discard takes no list";
    EXPECT_EQ(stored["moves"][2]["takenCards"], json::array()) << "a take of nothing keeps one";
}

// The seed fixes the shuffles and the random choices of both seats, so a failing case plays the
// same game again.
struct PlayedGameCase {
    GameType variant;
    std::uint64_t seed;
};

void PrintTo(const PlayedGameCase& c, std::ostream* os) {
    *os << ToString(c.variant) << ", seed " << c.seed;
}

class MatchJsonPlayed : public ::testing::TestWithParam<PlayedGameCase> {};

TEST_P(MatchJsonPlayed, EveryStateOfAGameReadsBackEqual) {
    RandomEngine random(GetParam().seed);
    Match match;
    match.StartGame(GetParam().variant, "Me", "Luka");
    // An ASSERT inside the lambda returns from the lambda alone, so the calls are wrapped in
    // ASSERT_NO_FATAL_FAILURE to end the test at the first bad state. The match is captured by
    // reference and so is read as it stands at each call.
    const auto expectReadBack = [&match](const char* when) {
        const MatchReading reading = ReadBack(match);
        ASSERT_TRUE(reading.match.has_value()) << when << ": " << reading.error;
        // The match's JSON is the position alone: the game's record is not written with it.
        ASSERT_EQ(*reading.match, FromParts(match.Parts())) << when;
    };
    ASSERT_NO_FATAL_FAILURE(expectReadBack("at the start"));
    // A default DeckCount has no winner, which lets the first deck start; the count at the bottom
    // of the loop then decides whether another follows.
    for (DeckCount count; !count.hasWinner;) {
        ASSERT_LT(match.SingleGamesPlayed(), 40u);
        StartDeck(match, 1, random);
        ASSERT_NO_FATAL_FAILURE(expectReadBack("after the first dealing"));
        do {
            const std::optional<PlayedCard> played = PlayOnMove(match, random);
            ASSERT_TRUE(played.has_value());
            // Read back before RecordMove, so the state between making a move and recording it is
            // covered too.
            ASSERT_NO_FATAL_FAILURE(expectReadBack("after a move"));
            match.RecordMove(played->move);
        } while (PassTheTurn(match));
        count = match.CountSingleGame();
        ASSERT_NO_FATAL_FAILURE(expectReadBack("after the count"));
    }
}

INSTANTIATE_TEST_SUITE_P(Games, MatchJsonPlayed,
                         ::testing::Values(PlayedGameCase{GameType::regular, 7},
                                           PlayedGameCase{GameType::reverse, 7}));

// One damage to the match above: the value at the pointer replaced, or removed (no replacement).
struct DamageCase {
    const char* name;
    const char* pointer;
    // JSON text, so a string needs its own quotes inside the literal: 5 alone is a number, a
    // quoted 3 is text. A null pointer asks for removal, while the word null puts a JSON null in
    // place.
    const char* replacement;
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class DamagedMatchJson : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedMatchJson, IsRefusedWithAReason) {
    const DamageCase& c = GetParam();
    json stored = MatchToJson(MidDeckMatch());
    const json::json_pointer at(c.pointer);
    // operator[] with a pointer creates a missing member, so a mistyped path would add a field
    // instead of damaging one.
    ASSERT_TRUE(stored.contains(at)) << "the damage must hit a field that is there";
    if (c.replacement != nullptr) {
        stored[at] = json::parse(c.replacement);
    } else {
        // erase works on the container, so the pointer is split: /players/bottom/notches gives the
        // parent /players/bottom and the key notches. The empty pointer has no last part, which is
        // why the cases for the whole document carry a replacement.
        json& parent = stored[at.parent_pointer()];
        if (parent.is_array()) {
            parent.erase(std::stoul(at.back()));
        } else {
            parent.erase(at.back());
        }
    }

    const MatchReading reading = MatchFromJson(stored);

    EXPECT_FALSE(reading.match.has_value());
    EXPECT_NE(reading.error, "");
}

// Many replacements are near misses that a lax reader would let through: 2.5 would truncate to
// dealing 2, k-C would pass as K-C, a card the match does not hold yet, and 18446744073709551615,
// the largest unsigned 64-bit value, would turn into -1 when cast to a signed one. Dealing 5 is
// out of range because 4 table cards and four dealings of 12 use up the 52.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DamagedMatchJson,
    ::testing::Values(
        // missing fields
        DamageCase{"no version", "/version", nullptr},
        DamageCase{"no current dealing", "/currentDealing", nullptr},
        DamageCase{"no top player", "/players/top", nullptr},
        DamageCase{"no notches", "/players/bottom/notches", nullptr},
        DamageCase{"an absent seat left out instead of null",
                   "/players/playerWithMoreCardsTakenPosition", nullptr},
        DamageCase{"a table card without its mark", "/tableCards/0/isSelected", nullptr},
        DamageCase{"a move without its card", "/moves/1/card", nullptr},
        // wrong types
        DamageCase{"the deck as one code", "/deck", R"("J-S")"},
        DamageCase{"a name as a number", "/players/bottom/name", "5"},
        DamageCase{"the notch right as a number", "/players/top/canScoreNotches", "1"},
        DamageCase{"the dealing as text", "/currentDealing", R"("3")"},
        DamageCase{"the dealing as a fraction", "/currentDealing", "2.5"},
        DamageCase{"a single game's points as text", "/players/top/singleGamePoints/0", R"("13")"},
        DamageCase{"a table card as a bare code", "/tableCards/0", R"("9-H")"},
        DamageCase{"the moves as an object", "/moves", "{}"},
        DamageCase{"a take's cards as null", "/moves/1/takenCards", "null"},
        DamageCase{"the players as a list", "/players", "[]"},
        DamageCase{"a seat as a number", "/lastTakenBy", "1"},
        DamageCase{"a card as a number", "/players/bottom/cards/0", "7"},
        // unknown card codes
        DamageCase{"a value that is no card", "/deck/0", R"("Z-S")"},
        DamageCase{"eleven of hearts", "/players/bottom/cards/1", R"("11-H")"},
        DamageCase{"a lower-case king", "/players/top/cardsTaken/0", R"("k-C")"},
        DamageCase{"an empty code", "/tableCards/1/card", R"("")"},
        DamageCase{"two hyphens", "/moves/0/card", R"("K-S-H")"},
        // suitless codes
        DamageCase{"an ace without a suit", "/deck/1", R"("A-")"},
        DamageCase{"a suit letter that is none", "/moves/1/takenCards/0", R"("10-X")"},
        // more than one deck holds
        DamageCase{"a card twice in the deck", "/deck", R"(["J-S", "J-S"])"},
        DamageCase{"a fifth dealing", "/currentDealing", "5"},
        // unknown seats and variants
        DamageCase{"a seat that is none", "/lastTakenBy", R"("left")"},
        DamageCase{"a seat in capitals", "/playerOnMoveTurn", R"("Top")"},
        DamageCase{"a move by nobody", "/moves/0/player", "null"},
        DamageCase{"a variant in capitals", "/variant", R"("Reverse")"},
        DamageCase{"a variant that is none", "/variant", R"("classic")"},
        // numbers out of range
        DamageCase{"negative notches", "/players/top/notches", "-1"},
        DamageCase{"a negative dealing", "/currentDealing", "-1"},
        DamageCase{"points beyond any score", "/players/top/allGamesPoints", "10000000000"},
        DamageCase{"points beyond the signed range", "/players/bottom/singleGamePoints/1",
                   "18446744073709551615"},
        // versions
        DamageCase{"version 2", "/version", "2"}, DamageCase{"version 0", "/version", "0"},
        DamageCase{"the version as text", "/version", R"("1")"},
        // not an object
        DamageCase{"a list", "", "[]"}, DamageCase{"null", "", "null"},
        DamageCase{"a number", "", "1"}, DamageCase{"a text", "", R"("match")"}));

}  // namespace
}  // namespace vorlin::test
