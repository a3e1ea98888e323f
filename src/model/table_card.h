#pragma once

#include <vector>

#include "model/card.h"

namespace vorlin {

// A card lying face up on the table; isSelected marks it as part of the take being composed.
struct TableCard {
    Card card;
    bool isSelected = false;

    TableCard() = default;
    TableCard(Card card, bool isSelected) : card(card), isSelected(isSelected) {}

    friend bool operator==(const TableCard&, const TableCard&) = default;
};

using TableCards = std::vector<TableCard>;

}  // namespace vorlin
