// A save that reads well but holds a game the rules could not have played is refused with its
// reason, and the store sets it aside with one log line: the next start offers only new games.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/prefs/prefs_test_support.h"
#include "match/match_json.h"
#include "saves/game_record.h"
#include "saves/game_record_json.h"
#include "saves/record_replay.h"
#include "saves/saved_game_store.h"
#include "support/headless_saving_game.h"

namespace vorlin {
namespace {

using engine::testing::LogCapture;
using engine::testing::TempFolder;
using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::SizeIs;

// A record and the point it was saved at, as the game wrote them.
struct Recorded {
    GameRecord record;
    SavePoint point = SavePoint::moved;
};

// RecordOf is dereferenced unchecked, so the match must still have its whole record. A game played
// headless from its start has one; a match read from its position alone does not.
Recorded RecordOfASave(const SavedGame& saved) {
    return {*RecordOf(saved.match), saved.point};
}

// A game in its third single game, a few moves into its second dealing.
Recorded ARegularGame() {
    // Two single games are counted, so the third is running. A dealing lasts 12 moves, so move 17
    // is the fifth of the second dealing. The cases below damage indexes 14, 15 and 16 and rely on
    // this: 14 and 16 are one seat's moves, 15 is the other's, and all three fall in the same
    // dealing.
    return RecordOfASave(test::SaveOfAGame(21, [](const SavedGame& s) {
        return s.match.SingleGamesPlayed() == 2 && s.match.GetMoves().size() == 17;
    }));
}

// A reverse game whose current single game has a take of two cards or more.
Recorded AReverseGameWithABigTake() {
    return RecordOfASave(test::SaveOfAGame(
        22,
        [](const SavedGame& s) {
            // The order of the tests matters: back() needs a move to exist, and size() needs that
            // move to be a take.
            return !s.match.GetMoves().empty() && s.match.GetMoves().back().takenCards &&
                   s.match.GetMoves().back().takenCards->size() >= 2;
        },
        GameType::reverse));
}

// The last move of a single game, its count still to come.
Recorded AUsedUpDeck() {
    // A deck of 52 gives 48 moves, the other 4 cards being laid on the table, so after the 48th
    // there is nothing left to play or deal.
    return RecordOfASave(
        test::SaveOfAGame(23, [](const SavedGame& s) { return s.match.GetMoves().size() == 48; }));
}

Recorded ADecidedGame() {
    const Match end =
        test::HeadlessSavingGame(GameType::regular, {}, Position::bottom, 24).PlayToTheEnd();
    return {*RecordOf(end), SavePoint::counted};
}

// Gives the moves inside the record itself, so that a case's change lands there. The record needs
// at least one single game, and the reference must not be kept while single games are added.
Moves& LastMoves(GameRecord& record) {
    return record.singleGames.back().moves;
}

// The match just after the record's last move, by the replay itself.
Match AfterMoves(GameRecord record, std::size_t moves) {
    // The record came by value, so cutting it short leaves the caller's whole. At least one move
    // must remain: a replay with the point "moved" and no move is refused, and there would be no
    // match to dereference.
    LastMoves(record).resize(moves);
    return *ReplayRecord(record, SavePoint::moved).match;
}

// The move at index made a take of one table card of another rank, which no rule allows.
void MakeAnIllegalTake(GameRecord& record) {
    // Starts at the second move because AfterMoves cannot replay a record of none. Each move is
    // judged against the table as it lay just before it.
    for (std::size_t index = 1; index < LastMoves(record).size(); ++index) {
        Move& move = LastMoves(record)[index];
        for (const Card& onTable : AfterMoves(record, index).GetMappedTableCards()) {
            // A table card of the played rank could be a legal take, which would leave the save
            // possible, and a played ace is passed over altogether.
            if (onTable.value == move.card.value || move.card.value == CardValue::ace) continue;
            move.takenCards = Cards{onTable};
            return;
        }
    }
    // Throwing makes a game that offers no such take fail loudly, where an undamaged record would
    // only look like a save that was wrongly accepted.
    throw std::logic_error("no table to take from");
}

// Version 1: the match itself, damaged in place.
json FirstVersion(const std::function<void(json& match)>& damage, SavePoint point) {
    // Both points lie in the second dealing of the second single game: 12 moves are the whole
    // first dealing, so that save has full hands, while 17 moves leave 7 of the 12 newly dealt
    // cards in the hands.
    const SavedGame saved = test::SaveOfAGame(25, [&](const SavedGame& s) {
        return s.point == point && s.match.SingleGamesPlayed() == 1 &&
               s.match.GetCurrentDealing() == 2 &&
               s.match.GetMoves().size() == (point == SavePoint::dealt ? 12u : 17u);
    });
    json match = MatchToJson(saved.match);
    // The damage is done to the JSON after the match was written, so it can hold values that play
    // would never produce.
    damage(match);
    return {{"version", 1},
            {"point", ToString(point)},
            {"strength", "normal"},
            {"speed", "normal"},
            {"match", match}};
}

// The second version keeps the record under "game", where the first keeps the match under "match".
// The other fields are valid, so a refusal comes from the record or its point.
json SecondVersion(const Recorded& recorded) {
    return {{"version", 2},
            {"point", ToString(recorded.point)},
            {"strength", "normal"},
            {"speed", "normal"},
            {"game", GameRecordToJson(recorded.record)}};
}

// The damage gets the point as well as the record, since some cases leave the record whole and
// only claim that it was saved at another point.
json Damaged(Recorded recorded, const std::function<void(Recorded&)>& damage) {
    damage(recorded);
    return SecondVersion(recorded);
}

// Moves a hand's cards to its taken pile.
void EmptyHand(json& player) {
    // The cards are moved and not dropped, so the match still has all its cards and it is the
    // empty hand that gives it away.
    for (const json& card : player["cards"]) player["cardsTaken"].push_back(card);
    player["cards"] = json::array();
}

// Two takes of one seat swap their played cards, and its taken pile is made to match: the sizes,
// the turns and the piles still agree with the moves, only the rules refuse the takes.
void SwapTwoTakesCards(json& match) {
    json& moves = match["moves"];
    for (std::size_t a = 0; a < moves.size(); ++a) {
        for (std::size_t b = a + 1; b < moves.size(); ++b) {
            // Both moves must be takes of one seat, so that the swap stays within one taken pile.
            // Cards whose codes begin alike are passed over, since swapping those could leave both
            // takes as legal as before.
            if (!moves[a].contains("takenCards") || !moves[b].contains("takenCards") ||
                moves[a]["player"] != moves[b]["player"] ||
                moves[a]["card"].get<std::string>()[0] == moves[b]["card"].get<std::string>()[0]) {
                continue;
            }
            for (json& card :
                 match["players"][moves[a]["player"].get<std::string>()]["cardsTaken"]) {
                // The else keeps a card that was just replaced from being turned back in the same
                // pass. With A and B both in the pile, A becomes B, B becomes A, and the pile
                // follows the swapped moves.
                if (card == moves[a]["card"]) {
                    card = moves[b]["card"];
                } else if (card == moves[b]["card"]) {
                    card = moves[a]["card"];
                }
            }
            // The moves change last, because the loop over the pile still compares with their old
            // cards.
            std::swap(moves[a]["card"], moves[b]["card"]);
            return;
        }
    }
    throw std::logic_error("no two takes of one seat");
}

struct ImpossibleSave {
    const char* name;
    // A function, so that the game behind a case is played only when its turn comes, under the
    // trace that names it.
    std::function<json()> save;
    const char* reason;  // a part of the log line
};

std::vector<ImpossibleSave> Cases() {
    return {
        // --- the first version: the match as it was, held to the rules' invariants ---
        {"a billion notches",
         [] {
             return FirstVersion([](json& m) { m["players"]["top"]["notches"] = 1'000'000'000; },
                                 SavePoint::moved);
         },
         "1000000000 notches"},
        {"single games' points whose sum passes an int",
         [] {
             return FirstVersion(
                 [](json& m) {
                     for (const char* seat : {"top", "bottom"}) {
                         m["players"][seat]["singleGamePoints"] = {1'000'000'000};
                         m["players"][seat]["allGamesPoints"] = 1'000'000'000;
                     }
                 },
                 SavePoint::moved);
         },
         "single game 1 gave 1000000000 and 1000000000 points"},
        {"a score that is not its single games and notches",
         [] {
             return FirstVersion([](json& m) { m["players"]["bottom"]["allGamesPoints"] = -7; },
                                 SavePoint::moved);
         },
         "a score of -7"},
        {"a seat holding 30 cards",
         [] {
             return FirstVersion(
                 [](json& m) {
                     // After two dealings the deck holds 52 - 4 - 24 = 24 cards, so this moves all
                     // that is left of it into one hand. No card is lost or doubled; only the size
                     // of the hand is impossible.
                     for (int i = 0; i < 24; ++i) {
                         m["players"]["bottom"]["cards"].push_back(m["deck"].back());
                         m["deck"].erase(m["deck"].size() - 1);
                     }
                 },
                 SavePoint::moved);
         },
         "hands of"},
        {"the seat on move without cards",
         [] {
             return FirstVersion(
                 [](json& m) { EmptyHand(m["players"][m["playerOnMoveTurn"].get<std::string>()]); },
                 SavePoint::dealt);
         },
         "hands of"},
        {"a dealing with nothing left to play",
         [] {
             return FirstVersion(
                 [](json& m) {
                     EmptyHand(m["players"]["top"]);
                     EmptyHand(m["players"]["bottom"]);
                 },
                 SavePoint::moved);
         },
         "hands of 0 and 0 cards"},
        {"a card played twice",
         [] {
             // Indexes 12 and 14 are moves of the same seat, so the order of turns still holds and
             // the repeated card is what is wrong.
             return FirstVersion([](json& m) { m["moves"][14]["card"] = m["moves"][12]["card"]; },
                                 SavePoint::moved);
         },
         "played twice"},
        {"takes the rules refuse, the piles made to match",
         [] { return FirstVersion(SwapTwoTakesCards, SavePoint::moved); },
         "the current single game does not replay: move "},
        {"taken cards that no move took",
         [] {
             return FirstVersion(
                 [](json& m) {
                     // The card leaves the table for the pile, so the cards still add up, but no
                     // move accounts for the take.
                     m["players"]["top"]["cardsTaken"].push_back(m["tableCards"][0]["card"]);
                     m["tableCards"].erase(0);
                 },
                 SavePoint::moved);
         },
         "the top player's taken cards are not what its moves took"},
        {"a last taker who never took",
         [] {
             return FirstVersion(
                 [](json& m) { m["lastTakenBy"] = m["lastTakenBy"] == "top" ? "bottom" : "top"; },
                 SavePoint::moved);
         },
         "the last taker is not the last to take"},
        {"a name longer than a name",
         [] {
             return FirstVersion(
                 [](json& m) { m["players"]["top"]["name"] = std::string(200, 'x'); },
                 SavePoint::moved);
         },
         "longer than a name"},
        // --- the second version: the record, replayed ---
        {"an illegal take",
         [] { return Damaged(ARegularGame(), [](Recorded& r) { MakeAnIllegalTake(r.record); }); },
         "may not take"},
        {"a card played twice",
         [] {
             return Damaged(ARegularGame(), [](Recorded& r) {
                 // Both moves belong to one seat, which gave the card away two moves earlier. The
                 // turn is right, and index 16 is reported as move 17.
                 LastMoves(r.record)[16].card = LastMoves(r.record)[14].card;
             });
         },
         "move 17: "},
        {"the other player's card",
         [] {
             return Damaged(ARegularGame(), [](Recorded& r) {
                 // The card of the next move is still in the other seat's hand when this move is
                 // replayed.
                 LastMoves(r.record)[15].card = LastMoves(r.record)[16].card;
             });
         },
         "player's hand"},
        {"a move out of turn",
         [] {
             return Damaged(ARegularGame(), [](Recorded& r) {
                 Move& move = LastMoves(r.record)[16];
                 move.player = GetNextPositionOnTurn(move.player);
             });
         },
         "player is on move"},
        {"a take of no card",
         [] {
             return Damaged(ARegularGame(),
                            [](Recorded& r) { LastMoves(r.record)[16].takenCards = Cards{}; });
         },
         "takes no card"},
        {"a deck with a card twice",
         [] {
             return Damaged(ARegularGame(), [](Recorded& r) {
                 // The deck keeps its 52 entries, with one card doubled and another gone, so
                 // counting them would not be enough to refuse it.
                 r.record.singleGames[1].shuffled[7] = r.record.singleGames[1].shuffled[8];
             });
         },
         "single game 2: its deck is not the 52 cards of one"},
        {"a deck a card short",
         [] {
             return Damaged(ARegularGame(),
                            [](Recorded& r) { r.record.singleGames[0].shuffled.pop_back(); });
         },
         "single game 1: its deck is not the 52 cards of one"},
        {"an earlier single game left unfinished",
         [] {
             return Damaged(ARegularGame(),
                            [](Recorded& r) { r.record.singleGames[0].moves.pop_back(); });
         },
         "single game 1: it ends after 47 of its 48 moves"},
        {"a move past the end of the deck",
         [] {
             return Damaged(AUsedUpDeck(), [](Recorded& r) {
                 LastMoves(r.record).push_back(LastMoves(r.record)[0]);
             });
         },
         "move 49: the deck is used up"},
        {"saved as dealt with nothing left to deal",
         [] { return Damaged(AUsedUpDeck(), [](Recorded& r) { r.point = SavePoint::dealt; }); },
         "nothing left to deal"},
        {"saved as dealt in the middle of a dealing",
         [] { return Damaged(ARegularGame(), [](Recorded& r) { r.point = SavePoint::dealt; }); },
         "in the middle of a dealing"},
        {"saved after a move before any",
         [] { return Damaged(ARegularGame(), [](Recorded& r) { LastMoves(r.record).clear(); }); },
         "none was made"},
        {"a decided game saved as going on", [] { return SecondVersion(ADecidedGame()); },
         "decided the game, which was saved as going on"},
        {"single games after the deciding one",
         [] {
             return Damaged(ADecidedGame(), [](Recorded& r) {
                 r.record.singleGames.push_back(r.record.singleGames.front());
             });
         },
         "more single games follow"},
        {"a put-down card that could take, in the reverse game",
         [] {
             return Damaged(AReverseGameWithABigTake(),
                            [](Recorded& r) { LastMoves(r.record).back().takenCards.reset(); });
         },
         "may not be put down"},
        {"a reverse take short of what the rule adds",
         [] {
             // The take had two cards or more, so at least one is left and the refusal is not the
             // one for taking no card.
             return Damaged(AReverseGameWithABigTake(),
                            [](Recorded& r) { LastMoves(r.record).back().takenCards->pop_back(); });
         },
         "in the reverse game"},
        {"more single games than a game plays",
         [] {
             return Damaged(ARegularGame(), [](Recorded& r) {
                 // One single game past the limit, each added one a copy of the first.
                 r.record.singleGames.resize(kMostSingleGames + 1, r.record.singleGames.front());
             });
         },
         "more than 100"},
        {"a name longer than a name",
         [] {
             return Damaged(ARegularGame(),
                            [](Recorded& r) { r.record.opponentName = std::string(65, 'x'); });
         },
         "opponentName is longer than 64 bytes"},
    };
}

TEST(ImpossibleSave, IsRefusedWithItsReasonAndSetAsideWithOneLogLine) {
    for (const ImpossibleSave& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so that files set aside by earlier cases are not counted below.
        TempFolder folder;
        const std::filesystem::path file = folder.Path() / "saved_game.json";
        // The stream is a temporary, closed at the end of this statement, so the whole text is in
        // the file before the store reads it.
        std::ofstream(file) << c.save().dump();
        // Capture starts after the save was built, so that lines logged while playing the game do
        // not count towards the one expected.
        LogCapture log;
        EXPECT_EQ(SavedGameStore(file).Load(), std::nullopt);
        ASSERT_THAT(log.errors, SizeIs(1));
        EXPECT_THAT(log.errors[0], HasSubstr("saved game: "));
        EXPECT_THAT(log.errors[0], HasSubstr(c.reason));
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_THAT(folder.Matching("saved_game.json.corrupt-"), SizeIs(1));
        // Set aside, it is no saved game at the next start either.
        EXPECT_EQ(SavedGameStore(file).Load(), std::nullopt);
    }
}

}  // namespace
}  // namespace vorlin
