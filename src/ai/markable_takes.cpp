/*
 * Tries selections of table cards as bit masks. A cheap sum test drops those that cannot split,
 * the rule's judge decides on the rest, and the first selection of each kind is kept. The largest
 * take turns to this list only when the judge refuses it.
 */
#include "ai/markable_takes.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "ai/compact_take.h"
#include "rules/taking_rules.h"

namespace vorlin {

namespace {

// 2^14 selections at most: a table holds more candidates only in decks nobody plays.
constexpr std::size_t kMostCandidates = 14;

// A cheap necessary condition for the groups: without the cards of the played card's rank, the
// values must add up to a multiple of the target with some of the aces counted 11.
bool CanSplitIntoGroups(CardId played, const CardList& selection) {
    const int target = BigValueOf(played);
    int sum = 0;
    int aces = 0;
    for (CardId id : selection) {
        if (!IsAceId(played) && ValueOf(id) == ValueOf(played)) continue;
        sum += SmallValueOf(id);
        aces += IsAceId(id) ? 1 : 0;
    }
    // With a target of 13, an ace and a two sum to 3, and counting the ace 11 makes 13. Passing
    // proves nothing yet: 8, 8 and 2 sum to 18 for a nine but form no nines.
    for (int big = 0; big <= aces; ++big) {
        if ((sum + 10 * big) % target == 0) return true;
    }
    return false;
}

}  // namespace

TakeKind KindOf(const CardList& take) {
    TakeKind kind{};
    // Values must stay within 0 to 12 and points within 0 to 2: value 9 with 2 points counts at 9
    // * 3 + 2 = 29.
    for (CardId id : take) ++kind[static_cast<std::size_t>(ValueOf(id)) * 3 + PointsOf(id)];
    return kind;
}

bool IsMarkableTake(CardId played, const CardList& take) {
    return !take.empty() && IsSelectedCardAllowedForRegularTaking(ToCard(played), ToCards(take));
}

std::vector<CardList> MarkableTakes(CardId played, const CardList& table) {
    std::vector<CardList> takes;
    if (!CanTake(played, table)) return takes;
    const int target = BigValueOf(played);
    CardList candidates;
    for (CardId id : table) {
        if (SmallValueOf(id) <= target && candidates.size < kMostCandidates) {
            candidates.push_back(id);
        }
    }
    std::vector<TakeKind> kinds;
    const std::uint32_t subsets = 1u << candidates.size;
    for (std::uint32_t subset = 1; subset < subsets; ++subset) {
        CardList selection;
        for (std::uint8_t i = 0; i < candidates.size; ++i) {
            // Bit i stands for candidate i, so subset 5 (binary 101) selects candidates 0 and 2.
            if ((subset >> i) & 1u) selection.push_back(candidates[i]);
        }
        if (!CanSplitIntoGroups(played, selection) || !IsMarkableTake(played, selection)) continue;
        const TakeKind kind = KindOf(selection);
        if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) continue;
        kinds.push_back(kind);
        takes.push_back(selection);
    }
    return takes;
}

Cards LargestMarkableTake(const Card& played, const Cards& table) {
    Cards largest = GetPossibleCardsToTakeWithSelected(played, table);
    if (largest.empty() || IsSelectedCardAllowedForRegularTaking(played, largest)) return largest;
    const CardId id = ToCardId(played);
    CardList best;
    // Starting below zero lets a take worth no points still be chosen.
    int bestPoints = -1;
    for (const CardList& take : MarkableTakes(id, ToCardList(table))) {
        const int points = PointsOf(take);
        if (points > bestPoints || (points == bestPoints && take.size > best.size)) {
            best = take;
            bestPoints = points;
        }
    }
    return ToCards(best);
}

}  // namespace vorlin
