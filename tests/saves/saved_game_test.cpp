// A saved game written as JSON reads back equal at every kind of point of a game; what no game
// could have left is refused whole.
#include "saves/saved_game.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ai/whole_game.h"

namespace vorlin {
namespace {

using nlohmann::json;

// The first turn of a whole game (played by the computer in both seats) at which the condition
// holds.
Match FirstTurnWhere(GameType variant, std::uint64_t seed,
                     const std::function<bool(const Match&)>& condition) {
    // A fixed seed for each case, so that a failure can be repeated with the same game.
    RandomEngine random(seed);
    std::optional<Match> found;
    PlayWholeGame(variant, Seating{}, Position::bottom, random, [&](const Match& match) {
        // The match is copied at once because play goes on after the callback. The game runs to
        // its end, and the test on found keeps the first hit from being overwritten by later ones.
        if (!found && condition(match)) found = match;
    });
    // Thrown when the seed's game has no such turn, for example after a change in how the computer
    // plays. The case then fails openly instead of testing some other point; another seed may be
    // needed.
    if (!found) throw std::logic_error("no such turn in the game");
    return *found;
}

// The match at the end of a whole game: the last deck counted.
Match CountedLastDeck(GameType variant, std::uint64_t seed) {
    RandomEngine random(seed);
    return PlayWholeGame(variant, Seating{}, Position::bottom, random).match;
}

// A saved game and the name that is traced when it fails to read back.
struct SaveCase {
    const char* name;
    SavedGame saved;
};

// The order matters: two tests below take the entry at index 1 and rely on its strong computer,
// its fast pace and its second dealing. Each call plays the games again.
std::vector<SaveCase> Cases() {
    // The returned function holds the seat by value, since it is used after this call has ended.
    const auto onMove = [](Position seat) {
        return [seat](const Match& match) { return match.playerOnMoveTurn == seat; };
    };
    // Each entry pairs a turn picked out of a played game with a save point, a strength and a
    // pace. In the entry for the last turn 47 moves are already made and the deck is empty, so the
    // turn is the 48th.
    return {
        {"the first dealing just ended, the user to move",
         {FirstTurnWhere(GameType::regular, 1,
                         [](const Match& m) {
                             return m.moves.empty() && m.playerOnMoveTurn == Position::bottom;
                         }),
          SavePoint::dealt, OpponentStrength::normal, AnimationSpeed::normal}},
        {"mid-dealing, the user's turn, a strong computer at the fast pace",
         {FirstTurnWhere(GameType::regular, 2,
                         [&](const Match& m) {
                             // All three conditions must hold at the same turn. If the play for
                             // this seed changes, the search may find nothing and throw.
                             return m.currentDealing == 2 && m.moves.size() == 15 &&
                                    onMove(Position::bottom)(m);
                         }),
          SavePoint::moved, OpponentStrength::strong, AnimationSpeed::fast}},
        {"mid-dealing, the computer's turn, a gentle computer",
         {FirstTurnWhere(
              GameType::regular, 3,
              [&](const Match& m) { return m.currentDealing == 3 && onMove(Position::top)(m); }),
          SavePoint::moved, OpponentStrength::gentle, AnimationSpeed::normal}},
        {"the last dealing's last turn, the deck used up",
         {FirstTurnWhere(GameType::regular, 4,
                         [](const Match& m) { return m.deck.empty() && m.moves.size() == 47; }),
          SavePoint::moved, OpponentStrength::normal, AnimationSpeed::fast}},
        {"the end of a deck, counted",
         {CountedLastDeck(GameType::regular, 5), SavePoint::counted, OpponentStrength::normal,
          AnimationSpeed::normal}},
        {"the reverse variant in a later deck",
         {FirstTurnWhere(GameType::reverse, 6,
                         [](const Match& m) {
                             // Two entries in the points mean that two decks have been counted, so
                             // the turn found lies in the third.
                             return m.players.bottom.singleGamePoints.size() == 2 &&
                                    m.currentDealing == 2;
                         }),
          SavePoint::moved, OpponentStrength::strong, AnimationSpeed::normal}},
        {"notches scored, and the right to them lost",
         {FirstTurnWhere(GameType::regular, 7,
                         [](const Match& m) {
                             const Players& p = m.players;
                             // Asks for both at once, so that the save holds a notch count above 0
                             // and a flag that has been turned off.
                             return p.top.notches + p.bottom.notches > 0 &&
                                    (!p.top.canScoreNotches || !p.bottom.canScoreNotches);
                         }),
          SavePoint::moved, OpponentStrength::normal, AnimationSpeed::normal}},
    };
}

// Through text, as the file holds it.
SavedGameReading ReadBack(const json& stored) {
    // A JSON value in memory can keep number types that its text does not, such as signed against
    // unsigned. Going through text tests what a real file would give back.
    return SavedGameFromJson(json::parse(stored.dump()));
}

TEST(SavedGameJson, EveryKindOfSavePointReadsBackEqual) {
    for (const SaveCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const SavedGameReading reading = ReadBack(SavedGameToJson(c.saved));
        // Checked before the game itself, so that a refusal shows its reason in the failure.
        EXPECT_EQ(reading.error, "");
        ASSERT_TRUE(reading.saved.has_value());
        EXPECT_EQ(*reading.saved, c.saved);
    }
}

// These names are part of the file format. If one were changed, saves already on disk would no
// longer be understood.
TEST(SavedGameJson, TheStrengthAndThePaceAreWrittenByName) {
    const SavedGame saved = Cases()[1].saved;
    const json stored = SavedGameToJson(saved);
    EXPECT_EQ(stored["version"], savedGameFormatVersion);
    EXPECT_EQ(stored["point"], "moved");
    EXPECT_EQ(stored["strength"], "strong");
    EXPECT_EQ(stored["speed"], "fast");
}

// One change made in place to a good save, and a part of the error it must lead to.
struct DamageCase {
    const char* name;
    std::function<void(json&)> damage;
    const char* reason;  // a part of the error
};

TEST(SavedGameJson, WhatNoGameCouldHaveLeftIsRefusedWhole) {
    // The base save is in its second dealing, so its deck still has cards; the rows that repeat or
    // drop the first card of the deck need that. Each row changes one thing only, so the refusal
    // can be traced to it. A version given as the text "1" is refused although it looks like the
    // right number.
    const json good = SavedGameToJson(Cases()[1].saved);
    const std::vector<DamageCase> cases = {
        {"not an object",
         [](json& s) {
             // Replaces the whole value and not a member, so that the outermost shape is wrong.
             s = json::array({1, 2});
         },
         "not an object"},
        {"another version", [](json& s) { s["version"] = 2; }, "unsupported version 2"},
        {"no version", [](json& s) { s.erase("version"); }, "unsupported version"},
        {"a version as text", [](json& s) { s["version"] = "1"; }, "unsupported version"},
        {"an unknown point", [](json& s) { s["point"] = "paused"; }, "no save point"},
        {"an unknown strength", [](json& s) { s["strength"] = "brutal"; }, "strength"},
        {"no pace", [](json& s) { s.erase("speed"); }, "animation speed"},
        {"no match", [](json& s) { s.erase("match"); }, "no match"},
        {"a match missing its deck", [](json& s) { s["match"].erase("deck"); }, "match: no deck"},
        {"a card twice", [](json& s) { s["match"]["deck"].push_back(s["match"]["deck"][0]); },
         "one deck"},
        {"a card lost", [](json& s) { s["match"]["deck"].erase(0); }, "one deck"},
        {"a fifth dealing", [](json& s) { s["match"]["currentDealing"] = 5; }, "dealing 5"},
        {"nobody on move at a turn", [](json& s) { s["match"]["playerOnMoveTurn"] = nullptr; },
         "nobody is on move"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each row, or the damage of earlier rows would add up.
        json damaged = good;
        c.damage(damaged);
        const SavedGameReading reading = ReadBack(damaged);
        // A refusal gives no game at all, not the parts that could still be read, and it names its
        // cause.
        EXPECT_FALSE(reading.saved.has_value());
        EXPECT_NE(reading.error.find(c.reason), std::string::npos) << reading.error;
    }
}

}  // namespace
}  // namespace vorlin
