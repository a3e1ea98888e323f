/*
 * Plays like the normal computer but slips at fixed rates. Every card is first paired with its
 * largest take; the variant then decides whether points are sought or avoided, and random draws
 * decide whether the sound choice or a mistake is played. The hand must hold at least one card,
 * since the reverse branch dereferences the best option found.
 */
#include "ai/gentle_player.h"

#include <cstddef>
#include <vector>

#include "ai/computer_discard.h"
#include "ai/random_draws.h"
#include "model/card_arrays.h"
#include "rules/taking_rules.h"
#include "rules/variant_rules.h"

namespace vorlin {

namespace {

// How often, out of 100, each mistake happens.
constexpr int kMissesTheTake = 8;
constexpr int kTakesWithTheFirstCardSeen = 20;
constexpr int kPlaysAnyCardInTheReverseGame = 12;
// Drawn only in the reverse game, when every card of the hand takes something.
constexpr int kTakesTheMostCards = 20;
constexpr int kPutsTheHighestCardDown = 40;
constexpr int kPutsTheLowestCardDown = 50;

// The index is the position in the hand, so it stays right when options are copied into a filtered
// list. The points include the played card's own, but are 0 without a take.
struct Option {
    std::size_t index = 0;
    Cards take;
    int points = 0;
};

std::vector<Option> Options(const Cards& hand, const Cards& table) {
    std::vector<Option> options;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        Cards take = table.empty() ? Cards{} : GetPossibleCardsToTakeWithSelected(hand[i], table);
        const int points = take.empty() ? 0 : GetCardsPoints(take) + hand[i].GetPointsValue();
        options.push_back({i, std::move(take), points});
    }
    return options;
}

ChosenMove Play(const Option& option) {
    ChosenMove move{option.index, std::nullopt};
    if (!option.take.empty()) move.take = option.take;
    return move;
}

ChosenMove Discard(std::size_t index) {
    return {index, std::nullopt};
}

// The option that is best by the comparison, the earlier one on a tie.
template <typename Better>
const Option* Best(const std::vector<Option>& options, Better better) {
    // The result points into the caller's vector and is null for an empty one, so callers pass a
    // list with at least one option and use the result while that list lives.
    const Option* best = nullptr;
    for (const Option& option : options) {
        if (!best || better(option, *best)) best = &option;
    }
    return best;
}

ChosenMove ChooseRegular(const Cards& hand, const std::vector<Option>& options,
                         RandomEngine& random) {
    std::vector<Option> takes;
    for (const Option& option : options) {
        if (!option.take.empty()) takes.push_back(option);
    }
    // One draw settles three outcomes: 0 to 7 misses the take, 8 to 27 plays the first card that
    // takes, and 28 to 99 plays the best take.
    const int chance = static_cast<int>(RandomIndex(random, 100));
    if (!takes.empty() && chance >= kMissesTheTake) {
        if (chance < kMissesTheTake + kTakesWithTheFirstCardSeen) return Play(takes.front());
        return Play(*Best(takes, [](const Option& a, const Option& b) {
            return a.points > b.points || (a.points == b.points && a.take.size() > b.take.size());
        }));
    }
    // Reached with nothing to take or after a missed take; in the latter case the card put down
    // may be one that could have taken.
    if (!RandomChance(random, kPutsTheHighestCardDown)) {
        return Discard(
            static_cast<std::size_t>(GetComputerCardIndexForRegularDiscard(hand, random)));
    }
    // The big cards go down first, and with them their points.
    std::size_t highest = 0;
    for (std::size_t i = 1; i < hand.size(); ++i) {
        if (hand[i].GetTableValue(true) > hand[highest].GetTableValue(true)) highest = i;
    }
    return Discard(highest);
}

ChosenMove ChooseReverse(const Cards& hand, const Cards& table, const std::vector<Option>& options,
                         RandomEngine& random) {
    std::vector<Option> discards;
    for (const Option& option : options) {
        if (option.take.empty()) discards.push_back(option);
    }
    if (!discards.empty()) {
        if (RandomChance(random, kPlaysAnyCardInTheReverseGame)) {
            // The pick is from all options, not just the discards, so it may take cards although a
            // card could be put down.
            return Play(options[RandomIndex(random, options.size())]);
        }
        if (!RandomChance(random, kPutsTheLowestCardDown)) {
            // Some card takes nothing here, so the fallback index 0, meant for a hand where every
            // card takes, does not come into play.
            return Discard(
                static_cast<std::size_t>(GetComputerCardIndexForReverseDiscard(hand, table)));
        }
        return Discard(Best(discards, [&hand](const Option& a, const Option& b) {
                           return hand[a.index].GetTableValue(false) <
                                  hand[b.index].GetTableValue(false);
                       })->index);
    }
    if (RandomChance(random, kTakesTheMostCards)) {
        return Play(*Best(options, [](const Option& a, const Option& b) {
            return a.take.size() > b.take.size();
        }));
    }
    // Fewest points first, then fewest cards: of takes worth 1 point with three cards, 1 point
    // with two and 2 points with one, the second is played.
    return Play(*Best(options, [](const Option& a, const Option& b) {
        return a.points < b.points || (a.points == b.points && a.take.size() < b.take.size());
    }));
}

}  // namespace

ChosenMove ChooseGentleMove(const Cards& hand, const Cards& table, GameType variant,
                            RandomEngine& random) {
    const std::vector<Option> options = Options(hand, table);
    return RulesOf(variant).HigherScoreWins() ? ChooseRegular(hand, options, random)
                                              : ChooseReverse(hand, table, options, random);
}

}  // namespace vorlin
