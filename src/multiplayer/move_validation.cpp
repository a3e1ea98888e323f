#include "multiplayer/move_validation.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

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

// Equal as multisets: the same cards, in any order.
bool SameCards(const Cards& a, const Cards& b) {
    if (a.size() != b.size()) return false;
    std::vector<bool> used(b.size(), false);
    for (const Card& card : a) {
        std::size_t i = 0;
        while (i < b.size() && (used[i] || !b[i].EqualTo(card))) ++i;
        if (i == b.size()) return false;
        used[i] = true;
    }
    return true;
}

// Whether the user could have made the take: some part of it marked (the regular rule accepts
// the marks), and the rest exactly what the reverse rule adds from the unmarked table cards.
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
}  // namespace

std::optional<std::string> RefuseOpponentMove(const Match& match, const MoveEntry& move) {
    if (move.left) return "not a move: the player left the game";
    const std::string code = move.card.GetCardString();
    if (!Holds(match.players.top.cards, move.card)) return code + " is not in the opponent's hand";
    const Cards table = match.GetMappedTableCards();
    const Cards taken = move.takenCards.value_or(Cards{});
    const bool reverse = match.variant == GameType::reverse;

    if (taken.empty()) {
        if (!reverse) return std::nullopt;
        const Cards take = GetPossibleCardsToTakeWithSelected(move.card, table);
        if (take.empty()) return std::nullopt;
        return code + " can take " + Codes(take) +
               ", so in the reverse game it may not be put down";
    }
    if (reverse && taken.size() > kMostReverseTakenCards) {
        return "a take of " + std::to_string(taken.size()) + " cards is too large to judge";
    }
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const std::string takenCode = taken[i].GetCardString();
        if (!Holds(table, taken[i])) return takenCode + " is not on the table";
        if (Holds(Cards(taken.begin(), taken.begin() + static_cast<std::ptrdiff_t>(i)), taken[i])) {
            return takenCode + " is taken twice";
        }
    }
    // The rules judge a take in table order, as the user marks it.
    Cards inTableOrder;
    std::copy_if(table.begin(), table.end(), std::back_inserter(inTableOrder),
                 [&](const Card& t) { return Holds(taken, t); });
    if (!reverse) {
        if (IsSelectedCardAllowedForRegularTaking(move.card, inTableOrder)) return std::nullopt;
        return code + " may not take " + Codes(taken);
    }
    if (IsComposableReverseTake(move.card, table, inTableOrder)) return std::nullopt;
    return code + " may not take exactly " + Codes(taken) + " in the reverse game";
}

std::optional<std::string> RefuseOpponentEntry(const Match& match, std::size_t index,
                                               const std::string& text,
                                               const std::optional<MoveEntry>& entry,
                                               const std::string& opponentId) {
    const std::string place = "the entry at " + std::to_string(index);
    if (!entry) return place + " does not read: " + text;
    if (entry->playerId != opponentId) {
        return "the move at " + std::to_string(index) + " is not the opponent's";
    }
    return RefuseOpponentMove(match, *entry);
}

}  // namespace vorlin
