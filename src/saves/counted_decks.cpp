/*
 * Works out, deck by deck, where a seat's points came from. CountedDeckFigures takes the match's
 * record, replays ever longer beginnings of it and counts the last deck of each. When there is no
 * record, or it covers another number of decks or leads to another score, the figures are derived
 * from the stored scores instead.
 */
#include "saves/counted_decks.h"

#include "model/card_arrays.h"
#include "rules/scoring.h"
#include "saves/game_record.h"
#include "saves/record_replay.h"

namespace vorlin {

namespace {

// The first decks of the record up to and including the one at index, with all its moves.
GameRecord FirstDecks(const GameRecord& record, std::size_t index) {
    // The index must lie within the record, which the size check in CountedDeckFigures ensures:
    // past the end, resize would append empty decks.
    GameRecord first = record;
    first.singleGames.resize(index + 1);
    return first;
}

std::optional<std::vector<DeckFigures>> ReplayedFigures(const GameRecord& record,
                                                        std::size_t counted, Position seat) {
    std::vector<DeckFigures> rows;
    int notchesBefore = 0;
    for (std::size_t index = 0; index < counted; ++index) {
        std::optional<Match> played =
            ReplayRecord(FirstDecks(record, index), SavePoint::moved).match;
        if (!played) return std::nullopt;
        played->CountSingleGame();
        const Player& player = played->At(seat);
        DeckFigures row;
        row.deckPoints = player.singleGamePoints.back();
        row.cardPoints = GetCardsPoints(player.cardsTaken);
        row.mostCardsBonus = row.deckPoints - row.cardPoints;
        // Notches run on through the game: 2 after the first deck and 5 after the second make 3
        // for the second.
        row.notches = player.notches - notchesBefore;
        row.notchPoints = row.notches * GetSingleNotchPoints(record.variant);
        row.runningTotal = player.allGamesPoints;
        notchesBefore = player.notches;
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

std::vector<DeckFigures> CountedDeckFigures(const Match& match, Position seat) {
    const std::size_t counted = match.SingleGamesPlayed();
    const std::optional<GameRecord> record = RecordOf(match);
    if (record && record->singleGames.size() == counted) {
        std::optional<std::vector<DeckFigures>> rows = ReplayedFigures(*record, counted, seat);
        // The replay gives the match's own score, or the record is not the match's.
        if (rows && !rows->empty() && rows->back().runningTotal == match.At(seat).allGamesPoints) {
            return std::move(*rows);
        }
    }
    // Also reached when no deck is counted yet, as the replay then gives no rows.
    return DeckFiguresFromScores(match.At(seat), match.GetVariant());
}

}  // namespace vorlin
