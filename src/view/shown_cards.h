#pragma once

#include <cstddef>
#include <functional>

namespace engine {
class Element;
}

namespace vorlin {

// Brings a container of card elements to `count` cards in order with as few new elements as
// possible: a shown card that `shows` finds right for the next place stays as it is (its click,
// its pointer look), any other is destroyed, and `make` copies the cards still missing at the
// end. A move takes one card out of a hand or puts one on the table; the rest stay.
void KeepShownCards(
    engine::Element& container, std::size_t count,
    const std::function<bool(const engine::Element& shown, std::size_t place)>& shows,
    const std::function<void(std::size_t place)>& make);

}  // namespace vorlin
