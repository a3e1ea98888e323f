/*
 * Decides which table cards a played card may take. IsSelectedCardAllowedForRegularTaking checks
 * cards that were already chosen by splitting them into groups that add up to the played card,
 * while GetPossibleCardsToTakeWithSelected finds a take itself, moving cards from a remaining list
 * to a taken list in a fixed order of steps. An ace counts 1 or 11 in a group, and much of the
 * code exists to cover both values.
 */
#include "rules/taking_rules.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

#include "rules/subset_sum.h"

namespace vorlin {

namespace {

constexpr int kBigAceValue = 11;

int SmallValue(const Card& card) {
    return card.GetTableValue(false);
}
int BigValue(const Card& card) {
    return card.GetTableValue(true);
}
bool IsAce(const Card& card) {
    return card.value == CardValue::ace;
}

int CountAces(const Cards& cards) {
    return static_cast<int>(std::count_if(cards.begin(), cards.end(), IsAce));
}

// An ace counts as 11 only when it closes the group; until then it adds 1 to the sum. For a played
// king (14) and 2, ace, ace the sum runs 2, 3, and the last ace closes it as 3 + 11.
bool CompletesGroup(int runningSum, const Card& card, int sum) {
    return runningSum + SmallValue(card) == sum ||
           (IsAce(card) && runningSum + kBigAceValue == sum);
}

// One pass of the group search: the first card, then cards from position `start` on, each added
// while it fits below the target. Returns the leftovers when the pass completes a group.
std::optional<Cards> TryPass(int sum, const Cards& cards, std::size_t start) {
    // The cards between the first and start are skipped by this pass, so they count as leftovers.
    Cards left(cards.begin() + 1, cards.begin() + static_cast<std::ptrdiff_t>(start));
    int runningSum = SmallValue(cards.front());
    for (std::size_t m = start; m < cards.size(); ++m) {
        const Card& card = cards[m];
        if (CompletesGroup(runningSum, card, sum)) {
            left.insert(left.end(), cards.begin() + static_cast<std::ptrdiff_t>(m) + 1,
                        cards.end());
            return left;
        }
        if (runningSum + SmallValue(card) < sum) {
            runningSum += SmallValue(card);
        } else {
            // An exact fit has returned above, so this card would overshoot the target.
            left.push_back(card);
        }
    }
    return std::nullopt;
}

void MoveCardsToOtherArray(Cards& from, Cards& to, const Cards& cards) {
    for (const Card& card : cards) MoveCardToOtherArray(from, to, card);
}

// Searches again after each group, since the cards just moved can't be used twice. The loop ends
// because a group leaves remaining; a search must therefore return cards that are in it, or
// nothing.
void MoveSumGroups(Cards& remaining, Cards& taken, int target, bool aceIsBig, GroupSearch search) {
    for (Cards group = search(remaining, target, aceIsBig); !group.empty();
         group = search(remaining, target, aceIsBig)) {
        MoveCardsToOtherArray(remaining, taken, group);
    }
}

void MoveFirstCardOfValue(Cards& remaining, Cards& taken, CardValue value) {
    const auto found = std::find_if(remaining.begin(), remaining.end(),
                                    [value](const Card& card) { return card.value == value; });
    if (found == remaining.end()) return;
    // Copied so that the argument does not refer into the vector that is about to lose the
    // element.
    const Card card = *found;
    MoveCardToOtherArray(remaining, taken, card);
}

bool HoldsValue(const Cards& cards, CardValue value) {
    return std::any_of(cards.begin(), cards.end(),
                       [value](const Card& card) { return card.value == value; });
}

// Groups of a played jack, queen or king that count one ace 11 and the other aces 1.
void MoveMixedAceGroups(Cards& remaining, Cards& taken, CardValue played) {
    // The group search gives all aces the same value, so it can't find 11 + 1. The aces are
    // counted afresh each round: a jack takes two pairs out of four aces, and one pair out of
    // three.
    while (CountAces(remaining) >= 2) {
        const int aces = CountAces(remaining);
        switch (played) {
            case CardValue::jack:  // 11 + 1
                MoveAcesToOtherArray(remaining, taken, 2);
                break;
            case CardValue::queen:  // 11 + 1 + 1
                if (aces >= 3) MoveAcesToOtherArray(remaining, taken, 3);
                // Two aces make 12, not 13, and after a group of three out of four a single ace is
                // left, so another round could add nothing.
                return;
            case CardValue::king:
                if (aces == 4) {  // 11 + 1 + 1 + 1
                    MoveAcesToOtherArray(remaining, taken, 4);
                    return;
                }
                if (!HoldsValue(remaining, CardValue::two)) return;
                MoveAcesToOtherArray(remaining, taken, 2);  // 11 + 1 + 2
                MoveFirstCardOfValue(remaining, taken, CardValue::two);
                break;
            // Cards below the jack are worth less than 12, so no group with an 11 and a 1 fits
            // them.
            default:
                return;
        }
    }
}

}  // namespace

bool IsSelectedCardAllowedForRegularTaking(const Card& selectedCard,
                                           const Cards& selectedTableCards) {
    if (selectedTableCards.empty()) return true;
    // A single card is taken by equal value, without any sum.
    if (selectedTableCards.size() == 1)
        return selectedTableCards.front().value == selectedCard.value;

    const int target = BigValue(selectedCard);
    Cards cards = selectedTableCards;
    // Large cards come first and start the groups, and aces come last, where they can close a
    // group as 1 or 11.
    std::stable_sort(cards.begin(), cards.end(),
                     [](const Card& a, const Card& b) { return SmallValue(a) > SmallValue(b); });
    // With an ace in the selection an oversized card is left for the group search to refuse.
    if (CountAces(cards) == 0 &&
        std::any_of(cards.begin(), cards.end(),
                    [target](const Card& card) { return BigValue(card) > target; })) {
        return false;
    }
    if (!IsAce(selectedCard)) {
        // A card equal to the played one is a group by itself. A played ace is left out because
        // its target is the big value, which TryToExcludeSumGroup handles for single aces.
        std::erase_if(cards, [target](const Card& card) { return SmallValue(card) == target; });
    }
    // A successful round removes at least the first card, so the loop ends. For a played 10 and 7,
    // 6, 3, 2, 2 the first round removes 7 + 3, the second 6 + 2 + 2, and the selection is
    // accepted.
    while (!cards.empty()) {
        std::optional<Cards> left = TryToExcludeSumGroup(target, cards);
        if (!left) return false;
        cards = std::move(*left);
    }
    return true;
}

// An empty list means that everything was used up, while nullopt means that no group with the
// first card was found.
std::optional<Cards> TryToExcludeSumGroup(int sum, const Cards& cards) {
    if (cards.empty()) return Cards{};
    const Card& first = cards.front();
    if (cards.size() == 1) {
        if (SmallValue(first) == sum || (IsAce(first) && sum == kBigAceValue)) return Cards{};
        return std::nullopt;
    }
    if (IsAce(first) && sum == kBigAceValue) return Cards(cards.begin() + 1, cards.end());
    // Later starts skip cards that block a sum: for 10 and 6, 3, 2, 2 the first pass sticks at 6 +
    // 3, and the second finds 6 + 2 + 2 and leaves the 3.
    for (std::size_t start = 1; start < cards.size(); ++start) {
        if (std::optional<Cards> left = TryPass(sum, cards, start)) return left;
    }
    return std::nullopt;
}

Cards GetPossibleCardsToTakeWithSelected(const Card& selectedCard, const Cards& tableCards) {
    return GetPossibleCardsToTakeWithSelected(selectedCard, tableCards, GetCardsForSubsetSum);
}

// The order of the steps decides the take and its listing: equal cards, groups with aces as 1,
// groups with aces as 11, then the aces that are left.
Cards GetPossibleCardsToTakeWithSelected(const Card& selectedCard, const Cards& tableCards,
                                         GroupSearch search) {
    const int target = BigValue(selectedCard);
    // Compared by small value, so aces stay in whatever card is played.
    Cards remaining = ExcludeCardsBiggerThanSelected(tableCards, target);
    Cards taken;
    taken.reserve(remaining.size());
    if (!IsAce(selectedCard)) {
        for (const Card& card : Card::FilterCardsByValue(remaining, selectedCard.value)) {
            MoveCardToOtherArray(remaining, taken, card);
        }
    }
    MoveSumGroups(remaining, taken, target, false, search);
    MoveSumGroups(remaining, taken, target, true, search);
    // A played ace takes single aces last, so that they can first serve as 1 in a sum: 10 + 1
    // takes both cards, whereas an ace beside a 5 is taken alone here.
    if (IsAce(selectedCard)) {
        MoveAcesToOtherArray(remaining, taken, CountAces(remaining));
    } else {
        MoveMixedAceGroups(remaining, taken, selectedCard.value);
    }
    return taken;
}

Cards ExcludeCardsBiggerThanSelected(const Cards& cards, int selectedCardValue) {
    Cards result;
    result.reserve(cards.size());
    std::copy_if(
        cards.begin(), cards.end(), std::back_inserter(result),
        [selectedCardValue](const Card& card) { return SmallValue(card) <= selectedCardValue; });
    return result;
}

// Moves the first match and keeps the order of the rest; a card that is not in from changes
// nothing.
void MoveCardToOtherArray(Cards& from, Cards& to, const Card& card) {
    const auto found =
        std::find_if(from.begin(), from.end(), [&card](const Card& c) { return c.EqualTo(card); });
    if (found == from.end()) return;
    // Must come before the erase, which invalidates found.
    to.push_back(*found);
    from.erase(found);
}

// Takes the first aces in list order, or fewer if there are not enough, and keeps the other cards
// in order.
void MoveAcesToOtherArray(Cards& from, Cards& to, int numberOfAces) {
    Cards kept;
    int moved = 0;
    for (const Card& card : from) {
        if (IsAce(card) && moved < numberOfAces) {
            to.push_back(card);
            ++moved;
        } else {
            kept.push_back(card);
        }
    }
    from = std::move(kept);
}

}  // namespace vorlin
