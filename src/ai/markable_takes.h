#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "ai/compact_cards.h"
#include "model/card.h"

namespace vorlin {

// A take's kind: how many of its cards have each value and each count of points. Takes of the
// same kind leave equal games, whatever their suits.
using TakeKind = std::array<std::uint8_t, 13 * 3>;
TakeKind KindOf(const CardList& take);

// The takes a player in the user's seat can make by marking table cards: every selection of the
// table that the regular rule's greedy judge accepts, one of each kind (cards of the same value
// and points count once), in table order. Empty when the card takes nothing. On a very large
// table only the first cards that could join a take are tried.
std::vector<CardList> MarkableTakes(CardId played, const CardList& table);

// Whether the user's marking rule accepts exactly this take of the played card.
bool IsMarkableTake(CardId played, const CardList& take);

// The card's largest take when the user could mark it, else the markable take with the most
// points, then the most cards; empty when the card takes nothing. The normal computer's take,
// made from the user's seat.
Cards LargestMarkableTake(const Card& played, const Cards& table);

}  // namespace vorlin
