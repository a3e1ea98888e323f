/*
 * Completes the user's marked cards to the full take of the reverse game, using the regular taking
 * rules for both the check and the completion.
 */
#include "rules/reverse_rules.h"

#include "rules/taking_rules.h"

namespace vorlin {

Cards GetCardsLeftToTakeForReverseMove(const Card& selectedCard, const Cards& tableCardsLeft) {
    return GetPossibleCardsToTakeWithSelected(selectedCard, tableCardsLeft);
}

Cards ReverseTake::All() const {
    Cards all = selection;
    all.insert(all.end(), completion.begin(), completion.end());
    return all;
}

// Splits the table by mark, checks the marked part, then searches the rest alone, so no table card
// can enter the take twice.
std::optional<ReverseTake> ComposeReverseTake(const Card& played, const TableCards& tableCards) {
    ReverseTake take;
    Cards unselected;
    for (const TableCard& tableCard : tableCards) {
        (tableCard.isSelected ? take.selection : unselected).push_back(tableCard.card);
    }
    if (!IsSelectedCardAllowedForRegularTaking(played, take.selection)) return std::nullopt;
    take.completion = GetCardsLeftToTakeForReverseMove(played, unselected);
    return take;
}

}  // namespace vorlin
