#pragma once

#include <cstddef>

#include "engine/ui/element.h"
#include "engine/ui/tree_edit.h"

namespace vorlin {

// Brings a container of card elements to `count` cards in order with as few new elements as
// possible: a shown card that `shows(card, place)` finds right for the next place stays as it
// is (its click, its pointer look), any other is destroyed, and `make(place)` copies the cards
// still missing at the end. A move takes one card out of a hand or puts one on the table; the
// rest stay.
template <class Shows, class Make>
void KeepShownCards(engine::Element& container, std::size_t count, const Shows& shows,
                    const Make& make) {
    std::size_t place = 0;
    std::size_t child = 0;
    while (child < container.ChildCount()) {
        engine::Element& shown = container.Child(child);
        if (place < count && shows(static_cast<const engine::Element&>(shown), place)) {
            ++place;
            ++child;
        } else {
            engine::Destroy(shown);  // detached at once: the next child moves up
        }
    }
    for (; place < count; ++place) make(place);
}

}  // namespace vorlin
