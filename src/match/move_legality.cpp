#include "match/move_legality.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "model/card_arrays.h"
#include "rules/reverse_rules.h"
#include "rules/taking_rules.h"

namespace vorlin {

namespace {
// Every subset of a take is tried in the reverse game: 2^16 of them at most.
constexpr std::size_t kMostReverseTakenCards = 16;

std::string Codes(const Cards& cards) {
    std::string text;
    for (const Card& card : cards) text += (text.empty() ? "" : ",") + card.GetCardString();
    return text;
}

bool Holds(const Cards& cards, const Card& card) {
    return std::any_of(cards.begin(), cards.end(),
                       [&](const Card& held) { return held.EqualTo(card); });
}

// Whether the user could have made the take: some part of it marked (the regular rule accepts
// the marks), and the rest exactly what the reverse rule adds from the unmarked table cards.
// Nothing marked comes first: the computer's take, and the user's usual one.
bool IsComposableReverseTake(const Card& card, const Cards& table, const Cards& taken) {
    const std::uint32_t subsets = std::uint32_t{1} << taken.size();
    for (std::uint32_t marks = 0; marks < subsets; ++marks) {
        Cards marked;
        Cards rest;
        for (std::size_t i = 0; i < taken.size(); ++i) {
            ((marks >> i) & 1U ? marked : rest).push_back(taken[i]);
        }
        if (!IsSelectedCardAllowedForRegularTaking(card, marked)) continue;
        Cards unmarked;
        std::copy_if(table.begin(), table.end(), std::back_inserter(unmarked),
                     [&](const Card& t) { return !Holds(marked, t); });
        if (SameCards(rest, GetCardsLeftToTakeForReverseMove(card, unmarked))) return true;
    }
    return false;
}

// A rule that completes takes never lets a card that can take be put down.
std::optional<std::string> RefusePutDown(const Card& card, const Cards& table,
                                         bool completesTakes) {
    if (!completesTakes) return std::nullopt;
    const Cards take = GetPossibleCardsToTakeWithSelected(card, table);
    if (take.empty()) return std::nullopt;
    return card.GetCardString() + " can take " + Codes(take) +
           ", so in the reverse game it may not be put down";
}

std::optional<std::string> RefuseTakenCards(const Cards& table, const Cards& taken) {
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const std::string takenCode = taken[i].GetCardString();
        if (!Holds(table, taken[i])) return takenCode + " is not on the table";
        if (Holds(Cards(taken.begin(), taken.begin() + static_cast<std::ptrdiff_t>(i)), taken[i])) {
            return takenCode + " is taken twice";
        }
    }
    return std::nullopt;
}
}  // namespace

std::optional<std::string> RefuseMove(const Match& match, Position seat, const Card& card,
                                      const std::optional<Cards>& takenCards) {
    const std::string code = card.GetCardString();
    if (!Holds(match.At(seat).cards, card)) {
        return code + " is not in the " + std::string(ToString(seat)) + " player's hand";
    }
    const Cards table = match.GetMappedTableCards();
    const Cards taken = takenCards.value_or(Cards{});
    const bool completesTakes = match.Rules().completesTakes;
    if (taken.empty()) return RefusePutDown(card, table, completesTakes);
    if (completesTakes && taken.size() > kMostReverseTakenCards) {
        return "a take of " + std::to_string(taken.size()) + " cards is too large to judge";
    }
    if (std::optional<std::string> refusal = RefuseTakenCards(table, taken)) return refusal;
    // The rules judge a take in table order, as the user marks it.
    Cards inTableOrder;
    std::copy_if(table.begin(), table.end(), std::back_inserter(inTableOrder),
                 [&](const Card& t) { return Holds(taken, t); });
    if (!completesTakes) {
        if (IsSelectedCardAllowedForRegularTaking(card, inTableOrder)) return std::nullopt;
        return code + " may not take " + Codes(taken);
    }
    if (IsComposableReverseTake(card, table, inTableOrder)) return std::nullopt;
    return code + " may not take exactly " + Codes(taken) + " in the reverse game";
}

}  // namespace vorlin
