#include "saves/game_record.h"

namespace vorlin {

std::optional<GameRecord> RecordOf(const Match& match) {
    if (!match.KeepsRecord() || match.GetShuffledDeck().empty() || !match.GetPlayerOnGameTurn()) {
        return std::nullopt;
    }
    const std::size_t counted = match.SingleGamesPlayed();
    // The current single game is the last one counted, or the one after them.
    if (match.GetEarlierDecks().size() != counted &&
        match.GetEarlierDecks().size() + 1 != counted) {
        return std::nullopt;
    }
    GameRecord record;
    record.variant = match.GetVariant();
    record.userName = match.GetPlayers().bottom.name;
    record.opponentName = match.GetPlayers().top.name;
    record.singleGames = match.GetEarlierDecks();
    record.singleGames.push_back({match.GetShuffledDeck(), match.GetMoves()});
    // The first player alternates from one single game to the next.
    const bool evenlyMany = record.singleGames.size() % 2 == 0;
    record.firstLeader = evenlyMany ? GetNextPositionOnTurn(*match.GetPlayerOnGameTurn())
                                    : *match.GetPlayerOnGameTurn();
    const Cards& hand = match.GetPlayers().bottom.cards;
    record.userHandSorted = hand == Card::SortCards(hand);
    return record;
}

}  // namespace vorlin
