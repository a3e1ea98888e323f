// A saved game is the game's record: every save the game writes reads back as the very match it
// was made from, and goes on from there to the end the game itself reached.
#include "saves/saved_game.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "match/match_json.h"
#include "saves/game_record.h"
#include "support/headless_saving_game.h"

namespace vorlin {
namespace {

using nlohmann::json;
using test::HeadlessSavingGame;

// Through text, as the file holds it.
SavedGameReading ReadBack(const json& stored) {
    // Writing and parsing the text drops whatever the JSON object in memory knew beyond it, such
    // as whether a number was stored as signed.
    return SavedGameFromJson(json::parse(stored.dump()));
}

struct PlayedGame {
    const char* name;
    GameType variant;
    Seating seating;
    Position firstLeader;
    std::uint64_t seed;
};

// GoogleTest finds this by the type's namespace and prints the name in place of the raw bytes of
// the parameter.
void PrintTo(const PlayedGame& game, std::ostream* os) {
    *os << game.name;
}

class EverySavePoint : public ::testing::TestWithParam<PlayedGame> {};

// Each save point of every single game: the dealings, the moves and the counts.
TEST_P(EverySavePoint, ReadsBackAsTheMatchAndGoesOnToTheEndTheGameReached) {
    const PlayedGame& played = GetParam();
    HeadlessSavingGame game(played.variant, played.seating, played.firstLeader, played.seed);
    // A copy is played out, so game itself still stands at its start for the loop below.
    const Match end = HeadlessSavingGame(game).PlayToTheEnd();
    std::size_t saves = 0;
    // The first save is taken before any step, so the opening dealing is covered as well.
    do {
        const SavedGame saved = game.Save();
        SCOPED_TRACE("single game " + std::to_string(saved.match.GetEarlierDecks().size() + 1) +
                     ", move " + std::to_string(saved.match.GetMoves().size()) + ", " +
                     std::string(ToString(saved.point)));
        const SavedGameReading reading = ReadBack(SavedGameToJson(saved));
        // Checked before the save is dereferenced: a refused reading has none, and the failure
        // then shows the reason.
        ASSERT_EQ(reading.error, "");
        ASSERT_EQ(*reading.saved, saved);
        // The resumed game gets the random engine as it stands at this point. With another one the
        // decks still to come would differ, and the two ends could not be compared.
        EXPECT_EQ(HeadlessSavingGame(*reading.saved, played.seating, game.Random()).PlayToTheEnd(),
                  end);
        ++saves;
    } while (game.Step());
    // Keeps the loop from passing on too little: a single game has 48 moves, 4 dealings of 12
    // moves and a count, 53 points in all, so the saves must come to more than 50 for each one
    // played.
    EXPECT_GT(end.SingleGamesPlayed(), 1u);
    EXPECT_GT(saves, 50 * end.SingleGamesPlayed());
}

// Seeds of short games (five or six decks): each save point plays the rest of its game again.
INSTANTIATE_TEST_SUITE_P(
    SeededGames, EverySavePoint,
    ::testing::Values(
        PlayedGame{
            "regular, the computer in both seats", GameType::regular, {}, Position::bottom, 22},
        PlayedGame{"regular, a gentle computer, the computer leading",
                   GameType::regular,
                   {OpponentStrength::gentle, OpponentStrength::normal, {}},
                   Position::top,
                   14},
        PlayedGame{"reverse, the computer in both seats", GameType::reverse, {}, Position::top, 13},
        PlayedGame{"reverse, a gentle user's seat",
                   GameType::reverse,
                   {OpponentStrength::normal, OpponentStrength::gentle, {}},
                   Position::bottom,
                   18}));

TEST(SavedGameJson, HoldsTheRecordAndNothingThatFollowsFromIt) {
    const SavedGame saved = test::SaveOfAGame(5, [](const SavedGame& s) {
        // One single game is counted and the second is 15 moves old. As 15 is not a multiple of
        // 12, the save falls within a dealing and its point is a move.
        return s.match.SingleGamesPlayed() == 1 && s.match.GetMoves().size() == 15;
    });
    const json stored = SavedGameToJson(saved);
    EXPECT_EQ(stored["version"], 2);
    EXPECT_EQ(stored["point"], "moved");
    EXPECT_EQ(stored["strength"], "normal");
    EXPECT_EQ(stored["speed"], "normal");
    const json& game = stored["game"];
    EXPECT_EQ(game["variant"], "regular");
    EXPECT_EQ(game["userName"], "Me");
    EXPECT_EQ(game["opponentName"], "Marko");
    EXPECT_EQ(game["firstLeader"], "bottom");
    // The counted single game and the running one, both kept with their moves.
    ASSERT_EQ(game["singleGames"].size(), 2u);
    // The deck is kept whole as it was shuffled, not as what is left of it after 15 moves; the
    // hands and the table follow from the replay.
    EXPECT_EQ(game["singleGames"][1]["deck"].size(), 52u);
    EXPECT_EQ(game["singleGames"][1]["moves"].size(), 15u);
    EXPECT_FALSE(stored.contains("match"));
}

TEST(SavedGameJson, TheUsersSortedHandIsSortedAgain) {
    SavedGame saved = test::SaveOfAGame(6, [](const SavedGame& s) {
        const Cards& hand = s.match.GetPlayers().bottom.cards;
        // A hand that was dealt in order would not change when sorted, and the test would pass
        // without showing anything.
        return s.point == SavePoint::dealt && hand != Card::SortCards(hand);
    });
    // Sorting is no move, so the moves alone cannot bring this order back; the save has to carry
    // it in some other way.
    saved.match.SortCards(Position::bottom);
    const SavedGameReading reading = ReadBack(SavedGameToJson(saved));
    ASSERT_TRUE(reading.saved) << reading.error;
    EXPECT_EQ(reading.saved->match, saved.match);
}

// A save of the first version: the match itself. It is read, held to the rules' invariants
// (tests/saves/impossible_save_test.cpp), and the game it holds is saved on as it was read.
TEST(SavedGameJson, ASaveOfTheFirstVersionReadsAndIsWrittenAsItWasRead) {
    SavedGame saved = test::SaveOfAGame(7, [](const SavedGame& s) {
        return s.match.SingleGamesPlayed() == 2 && s.match.GetMoves().size() == 30;
    });
    // Put together by hand, since the game writes this version only for a match that has no
    // record. The strength and speed are not the normal ones, so they must come from the save.
    const json first = {{"version", 1},
                        {"point", "moved"},
                        {"strength", "gentle"},
                        {"speed", "fast"},
                        {"match", MatchToJson(saved.match)}};
    const SavedGameReading reading = ReadBack(first);
    ASSERT_TRUE(reading.saved) << reading.error;
    // The first version's match is its position alone: it keeps no record.
    EXPECT_EQ(reading.saved->match, *Match::FromParts(saved.match.Parts()));
    EXPECT_EQ(reading.saved->strength, OpponentStrength::gentle);
    // Equal to the text it was read from, version included: a match without a record cannot be
    // written as the second version.
    EXPECT_EQ(SavedGameToJson(*reading.saved), first);
}

// Its earlier single games are gone: however long it goes on, it has no whole record to write.
TEST(SavedGameJson, AGameContinuedFromTheFirstVersionIsSavedInIt) {
    const SavedGame counted =
        test::SaveOfAGame(9, [](const SavedGame& s) { return s.point == SavePoint::counted; });
    const json first = {{"version", 1},
                        {"point", "counted"},
                        {"strength", "normal"},
                        {"speed", "normal"},
                        {"match", MatchToJson(counted.match)}};
    const SavedGameReading reading = ReadBack(first);
    ASSERT_TRUE(reading.saved) << reading.error;
    // Any engine will do, as the game is not compared with the end of the one it came from.
    HeadlessSavingGame game(*reading.saved, {}, RandomEngine(9));
    // Thirty points at most, or fewer if the game ends before. Starting from a count, they reach
    // into the next single game, whose own deck and moves still do not make the record whole.
    for (int point = 0; point < 30 && game.Step(); ++point) {
        const json stored = SavedGameToJson(game.Save());
        ASSERT_EQ(stored["version"], 1);
        const SavedGameReading again = ReadBack(stored);
        ASSERT_TRUE(again.saved) << again.error;
        // The hands, piles and scores must survive each round of saving and reading, not just the
        // first.
        EXPECT_EQ(again.saved->match.GetPlayers(), game.GetMatch().GetPlayers());
    }
}

struct DamageCase {
    const char* name;
    // Changes a good save in one place, so the refusal can be laid to that change.
    std::function<void(json&)> damage;
    const char* reason;  // a part of the error
};

TEST(SavedGameJson, WhatIsNotASaveIsRefusedWhole) {
    const json good = SavedGameToJson(
        test::SaveOfAGame(8, [](const SavedGame& s) { return s.match.GetMoves().size() == 20; }));
    const std::vector<DamageCase> cases = {
        {"not an object",
         [](json& s) {
             s = json::array({1, 2});
         },
         "not an object"},
        {"another version", [](json& s) { s["version"] = 3; }, "unsupported version 3"},
        {"no version", [](json& s) { s.erase("version"); }, "unsupported version"},
        {"a version as text", [](json& s) { s["version"] = "2"; }, "unsupported version"},
        {"an unknown point", [](json& s) { s["point"] = "paused"; }, "no save point"},
        {"an unknown strength", [](json& s) { s["strength"] = "brutal"; }, "strength"},
        {"no pace", [](json& s) { s.erase("speed"); }, "animation speed"},
        {"no game", [](json& s) { s.erase("game"); }, "no game"},
        {"a version 2 save holding a match",
         [](json& s) {
             // The record is moved to the key of the first version while the version stays 2. The
             // version decides which key is read, so the save has no game.
             s["match"] = s["game"];
             s.erase("game");
         },
         "no game"},
        {"a record missing its decks", [](json& s) { s["game"].erase("singleGames"); },
         "game: no singleGames"},
        {"a card code that is no card",
         [](json& s) { s["game"]["singleGames"][0]["deck"][3] = "Z-S"; }, "not a card code"},
        {"a move by nobody",
         [](json& s) { s["game"]["singleGames"][0]["moves"][0]["player"] = "left"; }, "not a seat"},
        {"an unknown variant", [](json& s) { s["game"]["variant"] = "sideways"; },
         "unknown variant"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case; otherwise the damage would pile up and a later case could be
        // refused for an earlier one's reason.
        json damaged = good;
        c.damage(damaged);
        const SavedGameReading reading = ReadBack(damaged);
        // Refused whole means that no partly read game comes back along with the error.
        EXPECT_FALSE(reading.saved.has_value());
        EXPECT_NE(reading.error.find(c.reason), std::string::npos) << reading.error;
    }
}

}  // namespace
}  // namespace vorlin
