#pragma once

#include <cstddef>
#include <optional>

#include "model/card.h"

namespace vorlin {

// The move a computer player decided on: the position of the card in its hand and the table
// cards it takes, in taking order; no take means the card is put on the table.
struct ChosenMove {
    std::size_t handIndex = 0;
    std::optional<Cards> take;

    bool IsDiscard() const { return !take.has_value(); }
    friend bool operator==(const ChosenMove&, const ChosenMove&) = default;
};

}  // namespace vorlin
