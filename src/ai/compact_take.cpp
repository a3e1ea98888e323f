#include "ai/compact_take.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vorlin {

namespace {

constexpr int kBigAceValue = 11;

int GroupValue(CardId id, bool aceIsBig) {
    return aceIsBig && IsAceId(id) ? kBigAceValue : SmallValueOf(id);
}

// One group adding up to sum, chosen as GetCardsForSubsetSum chooses it: the sums the first i
// candidates reach fit in one word (sum is at most 14), and the group leaves out the latest
// candidate whenever the earlier ones can still make the rest.
CardList SubsetSumGroup(const CardList& cards, int sum, bool aceIsBig) {
    CardList group;
    std::array<std::uint8_t, kDeckSize> positions;
    std::array<int, kDeckSize> values;
    std::size_t count = 0;
    for (std::size_t i = 0; i < cards.size; ++i) {
        const int value = GroupValue(cards[i], aceIsBig);
        // A card that equals the sum alone is no candidate, so a group has at least two cards.
        if (value >= sum) continue;
        positions[count] = static_cast<std::uint8_t>(i);
        values[count++] = value;
    }
    const std::uint32_t mask = (1u << (sum + 1)) - 1;
    std::array<std::uint32_t, kDeckSize + 1> reach;
    reach[0] = 1;
    for (std::size_t i = 0; i < count; ++i) {
        // Bit s of reach[i + 1] is set when some of the first i + 1 candidates add up to s. Bits
        // above sum are masked off, which also keeps the shifts within 32 bits.
        reach[i + 1] = (reach[i] | (reach[i] << values[i])) & mask;
    }
    if (((reach[count] >> sum) & 1u) == 0) return group;
    int remaining = sum;
    // Walks back from the last candidate; remaining can always be made from the candidates not yet
    // passed, so it ends at exactly 0. For sum 8 and values 3, 5, 6, 2, the 2 and the 6 are left
    // out because 3 and 5 already reach 8; then 5 is taken, leaving 3, and then 3.
    for (std::size_t position = count; position-- > 0 && remaining > 0;) {
        if ((reach[position] >> remaining) & 1u) continue;
        group.push_back(cards[positions[position]]);
        remaining -= values[position];
    }
    return group;
}

void MoveCard(CardList& from, CardList& to, CardId id) {
    if (!from.Contains(id)) return;
    from.Erase(id);
    to.push_back(id);
}

void MoveSumGroups(CardList& remaining, CardList& taken, int target, bool aceIsBig) {
    // The group is sought anew after each removal, since a card can serve in one group only. Each
    // round shrinks remaining, so the loop ends.
    for (CardList group = SubsetSumGroup(remaining, target, aceIsBig); !group.empty();
         group = SubsetSumGroup(remaining, target, aceIsBig)) {
        for (CardId id : group) MoveCard(remaining, taken, id);
    }
}

int CountAces(const CardList& cards) {
    int aces = 0;
    for (CardId id : cards) aces += IsAceId(id) ? 1 : 0;
    return aces;
}

void MoveAces(CardList& from, CardList& to, int count) {
    CardList kept;
    int moved = 0;
    for (CardId id : from) {
        if (IsAceId(id) && moved < count) {
            to.push_back(id);
            ++moved;
        } else {
            kept.push_back(id);
        }
    }
    from = kept;
}

void MoveFirstTwo(CardList& from, CardList& to) {
    for (CardId id : from) {
        if (ValueOf(id) == CardValue::two) {
            MoveCard(from, to, id);
            // Must return at once: the move has shifted the list this loop runs over.
            return;
        }
    }
}

bool HoldsTwo(const CardList& cards) {
    for (CardId id : cards) {
        if (ValueOf(id) == CardValue::two) return true;
    }
    return false;
}

// A jack, queen or king also takes groups counting one ace 11 and the others 1.
void MoveMixedAceGroups(CardList& remaining, CardList& taken, CardValue played) {
    // The sums are 11 + 1 = 12 for a jack, 11 + 1 + 1 = 13 for a queen, and 11 + 1 + 1 + 1 or 11 +
    // 1 + 2 = 14 for a king. A jack facing four aces goes round twice and takes both pairs.
    while (CountAces(remaining) >= 2) {
        const int aces = CountAces(remaining);
        switch (played) {
            case CardValue::jack:
                MoveAces(remaining, taken, 2);
                break;
            case CardValue::queen:
                if (aces >= 3) MoveAces(remaining, taken, 3);
                return;
            case CardValue::king:
                if (aces == 4) {
                    MoveAces(remaining, taken, 4);
                    return;
                }
                if (!HoldsTwo(remaining)) return;
                MoveAces(remaining, taken, 2);
                MoveFirstTwo(remaining, taken);
                break;
            default:
                return;
        }
    }
}

}  // namespace

TableSums SumsOf(const CardList& table) {
    // No target is above 14: sums beyond it never decide anything, and a card above a target only
    // makes sums above it.
    constexpr std::uint32_t kMask = (1u << 15) - 1;
    TableSums sums;
    for (CardId id : table) {
        const int small = SmallValueOf(id);
        const int big = IsAceId(id) ? kBigAceValue : small;
        sums.small = (sums.small | (sums.small << small)) & kMask;
        sums.big = (sums.big | (sums.big << big)) & kMask;
        sums.values =
            static_cast<std::uint16_t>(sums.values | (1u << static_cast<int>(ValueOf(id))));
        sums.aces += IsAceId(id) ? 1 : 0;
        sums.two = sums.two || ValueOf(id) == CardValue::two;
    }
    return sums;
}

bool CanTake(CardId played, const TableSums& sums) {
    if (!IsAceId(played) && (sums.values >> static_cast<int>(ValueOf(played))) & 1u) return true;
    // The cards of the played card's value are all taken by rank, so a sum that reaches the
    // target is a group of other cards.
    const int target = BigValueOf(played);
    if (((sums.small | sums.big) >> target) & 1u) return true;
    // With no group of either kind, the aces and the mixed groups are judged on all of them.
    switch (ValueOf(played)) {
        case CardValue::ace:
            return sums.aces > 0;
        case CardValue::jack:
            return sums.aces >= 2;
        case CardValue::queen:
            return sums.aces >= 3;
        case CardValue::king:
            return sums.aces == 4 || (sums.aces >= 2 && sums.two);
        default:
            return false;
    }
}

bool CanTake(CardId played, const CardList& table) {
    return CanTake(played, SumsOf(table));
}

CardList LargestTake(CardId played, const CardList& table) {
    const int target = BigValueOf(played);
    CardList remaining;
    for (CardId id : table) {
        if (SmallValueOf(id) <= target) remaining.push_back(id);
    }
    CardList taken;
    if (IsAceId(played)) {
        MoveSumGroups(remaining, taken, target, false);
        MoveSumGroups(remaining, taken, target, true);
        MoveAces(remaining, taken, CountAces(remaining));
        return taken;
    }
    CardList rest;
    for (CardId id : remaining) {
        if (ValueOf(id) == ValueOf(played)) {
            taken.push_back(id);
        } else {
            rest.push_back(id);
        }
    }
    MoveSumGroups(rest, taken, target, false);
    // An ace counted 11 joins a group only below a target above 11: the jack, queen and king.
    if (target > kBigAceValue && CountAces(rest) > 0) MoveSumGroups(rest, taken, target, true);
    MoveMixedAceGroups(rest, taken, ValueOf(played));
    return taken;
}

}  // namespace vorlin
