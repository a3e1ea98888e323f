#pragma once

#include <optional>
#include <string>

#include "model/card.h"
#include "model/move.h"
#include "model/position.h"
#include "rules/players.h"
#include "settings/language.h"

namespace vorlin {

// Builders of the status-line texts, in the language given. Pure: they read the
// match state they are given and change nothing. Only the opponent's (top player's) moves are
// ever described.

// "Last card in the deck is 7 of hearts."; empty for an empty deck.
std::string GetLastCardInDeckMessage(Language language, const Cards& deck);
// Who deals: the opponent when the user leads the single game, else the user.
std::string GetDealerMessage(Language language, std::optional<Position> playerOnGameTurn,
                             const Players& players);
// The dealer message followed by "Shuffling cards...".
std::string GetShufflingMessage(Language language, std::optional<Position> playerOnGameTurn,
                                const Players& players);
// " of diamonds" / " of clubs" for the two cards that score extra points, else empty.
std::string GetSuitDescriptionIfNeeded(Language language, const Card& card);
// "The opponent took 6 and 8 with king."; empty for a move of the bottom player.
std::string GetOpponentMoveDescription(Language language, const Move& move);
// The description of the last move; empty when there is none.
std::string GetLastMoveDescription(Language language, const Moves& moves);
// "Ana's turn.", after the last-card message before the first move of a single game.
std::string GetTopPlayerOnMoveMessage(Language language, const Moves& moves, const Cards& deck,
                                      const Players& players);
// The last move (or, before the first move, the last card) and "It's your turn."
std::string GetUserOnMoveMessage(Language language, const Moves& moves, const Cards& deck);
// "Notch! " and the description of the opponent's move that cleared the table.
std::string GetOpponentNotchMessage(Language language, const Move& move);
// Who gets the cards left on the table and who gets the points for most cards.
std::string GetEndOfDeckSummary(Language language, bool cardsWereLeftOnTable,
                                std::optional<Position> lastTakenBy, const Players& players);

}  // namespace vorlin
