#pragma once

#include <cstdint>

#include "ai/compact_cards.h"
#include "ai/compact_take.h"
#include "ai/playout_chances.h"
#include "rules/game_type.h"
#include "rules/random_source.h"

namespace vorlin {

// A move of the look-ahead: the position of the card in the mover's hand and, for a take, the
// table cards it takes (a discard takes nothing).
struct PlayoutMove {
    std::uint8_t handIndex = 0;
    bool isTake = false;
    CardList take;
};

// The normal computer's choice on compact cards: its best take by points (the most in the
// regular game, the fewest in the reverse game, where it takes only when every card must), else
// its discard. The hand must not be empty.
// Chances is RandomEngine (the first strong level's) or PlayoutChances.
template <typename Chances>
PlayoutMove ChooseNormalPlayoutMove(const CardList& hand, const CardList& table, GameType variant,
                                    Chances& chances);

// The normal computer's discards: the first card worth nothing (else a random one), and in the
// reverse game the ten of diamonds, an ace or the highest card among those that take nothing.
template <typename Chances>
std::uint8_t NormalRegularDiscard(const CardList& hand, Chances& chances);
std::uint8_t NormalReverseDiscard(const CardList& hand, const CardList& table);
std::uint8_t NormalReverseDiscard(const CardList& hand, const TableSums& sums);
// How much the reverse discard wants to be rid of the card: the ten of diamonds most, then an
// ace, then by small value.
int ReverseDiscardRank(CardId id);

}  // namespace vorlin
