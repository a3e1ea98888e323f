/*
 * Plays the normal computer's choice on compact cards for the look-ahead. The table's sums are
 * computed once and tell whether a card takes at all; a take is composed only for cards that do.
 * The best option wins, or one of the two discards steps in.
 */
#include "ai/playout_move.h"

#include <optional>

#include "ai/compact_take.h"
#include "rules/random_source.h"
#include "rules/variant_rules.h"

namespace vorlin {

namespace {

constexpr CardId kTenOfDiamonds = 9 * 4 + 2;

struct Option {
    std::uint8_t index = 0;
    CardList take;
    int points = 0;
};

bool IsBetter(const Option& option, const Option& best, const VariantRules& rules) {
    return rules.Prefers(option.points, best.points) ||
           (option.points == best.points && rules.Prefers(option.take.size, best.take.size));
}

// One overload for each kind of chances lets the templates below share their code, while each kind
// keeps its own way of drawing.
std::size_t IndexBelow(RandomEngine& random, std::size_t count) {
    return RandomIndex(random, count);
}

std::size_t IndexBelow(PlayoutChances& chances, std::size_t count) {
    return chances.Index(count);
}

}  // namespace

int ReverseDiscardRank(CardId id) {
    if (id == kTenOfDiamonds) return 100;
    if (IsAceId(id)) return 50;
    return SmallValueOf(id);
}

template <typename Chances>
std::uint8_t NormalRegularDiscard(const CardList& hand, Chances& chances) {
    for (std::uint8_t i = 0; i < hand.size; ++i) {
        if (PointsOf(hand[i]) == 0) return i;
    }
    // Chances are drawn only when every card in the hand scores, so a discard does not always
    // advance them.
    return static_cast<std::uint8_t>(IndexBelow(chances, hand.size));
}

std::uint8_t NormalReverseDiscard(const CardList& hand, const CardList& table) {
    return NormalReverseDiscard(hand, SumsOf(table));
}

std::uint8_t NormalReverseDiscard(const CardList& hand, const TableSums& sums) {
    std::optional<std::uint8_t> chosen;
    for (std::uint8_t i = 0; i < hand.size; ++i) {
        // The rank is compared before asking whether the card takes, which spares that question
        // for cards that could not win. If none of nine, ace and four takes, the nine (9) gives
        // way to the ace (50) and the four is skipped unasked. Equal ranks keep the earlier card.
        if (chosen && ReverseDiscardRank(hand[i]) <= ReverseDiscardRank(hand[*chosen])) continue;
        if (CanTake(hand[i], sums)) continue;
        chosen = i;
        if (hand[i] == kTenOfDiamonds) break;
    }
    return chosen.value_or(0);
}

template <typename Chances>
PlayoutMove ChooseNormalPlayoutMove(const CardList& hand, const CardList& table, GameType variant,
                                    Chances& chances) {
    const VariantRules& rules = RulesOf(variant);
    PlayoutMove move;
    std::optional<Option> best;
    bool mustDiscard = table.empty();
    const TableSums sums = SumsOf(table);
    for (std::uint8_t i = 0; i < hand.size && !mustDiscard; ++i) {
        // A card that takes nothing never beats one that takes, and where taken points count
        // against the taker it means a discard: most cards need no take composed.
        if (!CanTake(hand[i], sums)) {
            mustDiscard = !rules.HigherScoreWins();
            // This empty option gives way to a later take even when that is worth nothing: at 0
            // points each, the regular game prefers the larger take.
            if (!best) best = Option{i, {}, 0};
            continue;
        }
        Option option{i, LargestTake(hand[i], table), 0};
        // The played card counts too: a card worth 2 taking 1 point makes 3 and beats a card worth
        // nothing taking 2.
        option.points = PointsOf(option.take) + PointsOf(hand[i]);
        if (!best || IsBetter(option, *best, rules)) best = option;
    }
    if (mustDiscard || !best || best->take.empty()) {
        move.handIndex = rules.HigherScoreWins() ? NormalRegularDiscard(hand, chances)
                                                 : NormalReverseDiscard(hand, sums);
        return move;
    }
    move.handIndex = best->index;
    move.isTake = true;
    move.take = best->take;
    return move;
}

// The templates are defined in this file, so other files can link only to the versions
// instantiated here. Another kind of chances needs its own lines here and an IndexBelow overload.
template std::uint8_t NormalRegularDiscard(const CardList&, RandomEngine&);
template std::uint8_t NormalRegularDiscard(const CardList&, PlayoutChances&);
template PlayoutMove ChooseNormalPlayoutMove(const CardList&, const CardList&, GameType,
                                             RandomEngine&);
template PlayoutMove ChooseNormalPlayoutMove(const CardList&, const CardList&, GameType,
                                             PlayoutChances&);

}  // namespace vorlin
