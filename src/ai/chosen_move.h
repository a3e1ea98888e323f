#pragma once

#include <cstddef>
#include <optional>
#include <utility>

#include "model/card.h"

namespace vorlin {

// The move a computer player decided on: the position of the card in its hand and the table
// cards it takes, in taking order; no take means the card is put on the table.
struct ChosenMove {
    ChosenMove() = default;
    ChosenMove(std::size_t handIndex, std::optional<Cards> take, Cards selection = {})
        : handIndex(handIndex), take(std::move(take)), selection(std::move(selection)) {}

    std::size_t handIndex = 0;
    std::optional<Cards> take;
    // Where the rule completes takes: the table cards marked before the card is played, which
    // the rule completes into the take; empty for the largest take. Unused elsewhere: there the
    // take itself is marked.
    Cards selection;

    bool IsDiscard() const { return !take.has_value(); }
    friend bool operator==(const ChosenMove&, const ChosenMove&) = default;
};

}  // namespace vorlin
