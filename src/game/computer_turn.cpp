// The computer's turn: it shows its take at human pace, or discards after a pause.
#include "ai/computer_discard.h"
#include "ai/computer_move.h"
#include "game/game_vc.h"
#include "rules/delays.h"
#include "settings/player_prefs_utils.h"

namespace vorlin {

engine::Task GameVC::PlayComputerMove() {
    if (players->top.cards.empty()) co_return;
    const GameType type = PlayerPrefsUtils::GetGameType();
    if (tableCards.empty()) {
        DiscardComputerCardWithoutTaking(type);
        co_return;
    }
    const std::optional<ComputerMoveOption> best =
        GetBestComputerMoveForTaking(players->top.cards, GetMappedTableCards(), type);
    if (!best || best->cards.empty()) {
        DiscardComputerCardWithoutTaking(type);
        co_return;
    }
    co_await WaitFor(Delays::computerPickingCard);
    // The chosen card turns face up in its place and the cards it takes are marked.
    opponentChosenCardIndex = best->computerCardIndex;
    ReloadTopPlayerCardsElement();
    SelectTableCards(best->cards);
    co_await WaitFor(Delays::showingComputerMoveCards);
    opponentChosenCardIndex.reset();
    TakeCardsFromTable(best->computerCard, best->cards);
}

engine::Task GameVC::DiscardComputerCardWithoutTaking(GameType gameType) {
    if (players->top.cards.empty()) co_return;
    const int index = GetComputerCardIndexForDiscard(gameType, players->top.cards,
                                                     GetMappedTableCards(), *random);
    co_await WaitFor(Delays::computerPickingCard);
    const Cards& hand = players->top.cards;
    if (index < 0 || index >= static_cast<int>(hand.size())) co_return;
    const Card card = hand[static_cast<std::size_t>(index)];
    PutCardOnTable(card, &players->top);
}

}  // namespace vorlin
