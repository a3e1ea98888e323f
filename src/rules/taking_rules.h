#pragma once

#include <optional>

#include "model/card.h"

namespace vorlin {

// Whether the played card may take exactly the selected table cards (in table order): one card
// of the same rank, or cards of its rank plus groups adding up to its value, removed greedily.
// An empty selection is allowed (the move becomes a discard).
bool IsSelectedCardAllowedForRegularTaking(const Card& selectedCard,
                                           const Cards& selectedTableCards);

// Removes one group adding up to sum from cards ordered by small value, highest first. The group
// always holds the first card. Returns the cards left over, or nothing when no group is found.
std::optional<Cards> TryToExcludeSumGroup(int sum, const Cards& cards);

// Every table card the played card takes, in taking order: the cards of its rank, the groups with
// aces counted 1, the groups with aces counted 11, then the groups mixing both ace values.
Cards GetPossibleCardsToTakeWithSelected(const Card& selectedCard, const Cards& tableCards);

// One group of cards adding up to sum, or empty: GetCardsForSubsetSum in the game.
using GroupSearch = Cards (*)(const Cards& cards, int sum, bool aceIsBig);
// The largest take found with another group search (a benchmark compares searches this way).
Cards GetPossibleCardsToTakeWithSelected(const Card& selectedCard, const Cards& tableCards,
                                         GroupSearch search);

// The cards whose value (ace counted 1) is at most selectedCardValue, order kept.
Cards ExcludeCardsBiggerThanSelected(const Cards& cards, int selectedCardValue);

// Moves the first card of from that equals card to the end of to; nothing when none matches.
void MoveCardToOtherArray(Cards& from, Cards& to, const Card& card);

// Moves aces of from, in order, to the end of to until numberOfAces have moved or none is left.
void MoveAcesToOtherArray(Cards& from, Cards& to, int numberOfAces);

}  // namespace vorlin
