#include "saves/game_record.h"

namespace vorlin {

std::optional<GameRecord> RecordOf(const Match& match) {
    if (!match.keepsRecord() || match.shuffledDeck().empty() || !match.playerOnGameTurn()) {
        return std::nullopt;
    }
    const std::size_t counted = match.SingleGamesPlayed();
    // The current single game is the last one counted, or the one after them.
    if (match.earlierDecks().size() != counted && match.earlierDecks().size() + 1 != counted) {
        return std::nullopt;
    }
    GameRecord record;
    record.variant = match.variant();
    record.userName = match.players().bottom.name;
    record.opponentName = match.players().top.name;
    record.singleGames = match.earlierDecks();
    record.singleGames.push_back({match.shuffledDeck(), match.moves()});
    // The first player alternates from one single game to the next.
    const bool evenlyMany = record.singleGames.size() % 2 == 0;
    record.firstLeader =
        evenlyMany ? GetNextPositionOnTurn(*match.playerOnGameTurn()) : *match.playerOnGameTurn();
    const Cards& hand = match.players().bottom.cards;
    record.userHandSorted = hand == Card::SortCards(hand);
    return record;
}

}  // namespace vorlin
