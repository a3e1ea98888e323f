// Loading a saved game replays its record: every deck shuffled as it was, every move judged by
// the rules again. The save measured is the longest a game leaves in practice and more: a game of
// twelve single games (only ties after the tenth keep a game going), saved at the last move of
// its twelfth deck, 576 moves in all.
//   BM_ReplaySavedGame: the parsed JSON to the match (reading the record and replaying it).
//   BM_ReadSavedGameText: the same from the file's text, parsing included.
//   BM_ReplayRecordOnly: the replay alone, from the record already read.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "ai/opponent_move.h"
#include "engine/platform/bounded_json.h"
#include "rules/deck.h"
#include "saves/game_record.h"
#include "saves/record_replay.h"
#include "saves/saved_game.h"

namespace vorlin::bench {
namespace {

constexpr std::size_t kSingleGames = 12;
constexpr std::size_t kMovesPerDeck = 48;

// One single game from a seeded engine, both seats playing as the normal computer; counted
// unless it is the last, whose count is left to come.
void PlaySingleGame(Match& match, std::uint64_t seed, bool count) {
    RandomEngine random(seed);
    match.StartSingleGame(1);
    match.UseDeck(GetNewDeck(random));
    match.DealTableCards();
    match.SetPlayerOnMove(match.DealPlayerCards(true).first);
    for (;;) {
        const Position seat = *match.GetPlayerOnMoveTurn();
        const ChosenMove move = ChooseOpponentMove(OpponentStrength::normal, match, seat, random);
        const Card card = match.At(seat).cards.at(move.handIndex);
        const PlayedCard played =
            move.take ? *match.Take(card, *move.take) : match.Discard(seat, card);
        match.RecordMove(played.move);
        if (!match.AreHandCardsUsed()) {
            match.SetPlayerOnMove(match.NextPlayerOnTurn());
        } else if (!match.GetDeck().empty()) {
            match.SetPlayerOnMove(match.DealPlayerCards(false).first);
        } else {
            break;
        }
    }
    if (count) match.CountSingleGame();
}

// A twelve-deck game: each deck is the first seeded one that leaves the scores tied, so that no
// count decides the game before the twelfth.
SavedGame TwelveDeckSave() {
    Match match;
    match.StartGame(GameType::regular, "Me", "Marko");
    std::uint64_t seed = 1;
    for (std::size_t deck = 1; deck < kSingleGames; ++deck) {
        for (;; ++seed) {
            Match tried = match;
            PlaySingleGame(tried, seed, true);
            if (tried.GetPlayers().top.allGamesPoints == tried.GetPlayers().bottom.allGamesPoints) {
                match = std::move(tried);
                break;
            }
        }
    }
    PlaySingleGame(match, ++seed, false);
    if (match.SingleGamesPlayed() + 1 != kSingleGames || match.GetMoves().size() != kMovesPerDeck) {
        throw std::logic_error("not the game to measure");
    }
    return {match, SavePoint::moved, OpponentStrength::normal, AnimationSpeed::normal};
}

const SavedGame& Saved() {
    static const SavedGame saved = TwelveDeckSave();
    return saved;
}

void CheckReplays(benchmark::State& state, const SavedGameReading& reading) {
    if (!reading.saved || reading.saved->match != Saved().match) {
        state.SkipWithError(("the save does not replay: " + reading.error).c_str());
    }
}

void BM_ReplaySavedGame(benchmark::State& state) {
    const nlohmann::json stored = SavedGameToJson(Saved());
    CheckReplays(state, SavedGameFromJson(stored));
    for (auto _ : state) benchmark::DoNotOptimize(SavedGameFromJson(stored));
}
BENCHMARK(BM_ReplaySavedGame)->Unit(benchmark::kMillisecond);

void BM_ReadSavedGameText(benchmark::State& state) {
    const std::string text = SavedGameToJson(Saved()).dump() + "\n";
    state.counters["bytes"] = static_cast<double>(text.size());
    for (auto _ : state) {
        const engine::BoundedJson json = engine::ParseBoundedJson(text);
        benchmark::DoNotOptimize(SavedGameFromJson(json.value));
    }
}
BENCHMARK(BM_ReadSavedGameText)->Unit(benchmark::kMillisecond);

void BM_ReplayRecordOnly(benchmark::State& state) {
    const GameRecord record = *RecordOf(Saved().match);
    for (auto _ : state) benchmark::DoNotOptimize(ReplayRecord(record, SavePoint::moved));
}
BENCHMARK(BM_ReplayRecordOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorlin::bench
