#include "user_seat_bot.h"

#include <string>

#include "ai/computer_discard.h"
#include "ai/computer_move.h"

namespace vorlin::cli {

void UserSeatBot::PlayMove(GameVC& game, GameType variant, RandomEngine& random) {
    // Marks left from a refused take would change the move: clear them first.
    for (std::size_t i = 0; i < game.tableCards.size(); ++i) {
        if (game.tableCards[i].isSelected) driver_.TouchChild("TableCards", i);
    }
    const Cards hand = game.players->bottom.cards;
    const Cards table = game.GetMappedTableCards();
    const auto best = GetBestComputerMoveForTaking(hand, table, variant);
    if (best && !best->cards.empty()) {
        if (variant == GameType::regular) {
            for (const Card& card : best->cards) TouchTableCard(game, card);
        }
        TouchHandCard(best->computerCardIndex);
        return;
    }
    TouchHandCard(GetComputerCardIndexForDiscard(variant, hand, table, random));
}

void UserSeatBot::TouchTableCard(GameVC& game, const Card& card) {
    for (std::size_t i = 0; i < game.tableCards.size(); ++i) {
        if (!game.tableCards[i].isSelected && game.tableCards[i].card.EqualTo(card)) {
            if (!driver_.TouchChild("TableCards", i)) {
                throw BotError("the table card " + card.GetCardString() + " could not be touched");
            }
            return;
        }
    }
    throw BotError("the card " + card.GetCardString() + " is not on the table");
}

void UserSeatBot::TouchHandCard(int index) {
    const std::size_t shown = driver_.Require("BPCards").ChildCount();
    if (index < 0 || static_cast<std::size_t>(index) >= shown ||
        !driver_.TouchChild("BPCards", static_cast<std::size_t>(index))) {
        throw BotError("the user's card " + std::to_string(index) + " could not be touched (" +
                       std::to_string(shown) + " shown)");
    }
}

}  // namespace vorlin::cli
