/*
 * Matches the shown cards against the wanted places in one pass, then makes what is missing at the
 * end.
 */
#include "view/shown_cards.h"

#include "engine/ui/element.h"
#include "engine/ui/tree_edit.h"

namespace vorlin {

void KeepShownCards(engine::Element& container, std::size_t count,
                    const std::function<bool(const engine::Element&, std::size_t)>& shows,
                    const std::function<void(std::size_t)>& make) {
    std::size_t place = 0;
    std::size_t child = 0;
    // With A, B, C shown and A, C wanted, B is destroyed, C moves up to child 1 and fits place 1,
    // so nothing is made.
    while (child < container.ChildCount()) {
        engine::Element& shown = container.Child(child);
        if (place < count && shows(shown, place)) {
            ++place;
            ++child;
        } else {
            engine::Destroy(shown);  // detached at once: the next child moves up
        }
    }
    for (; place < count; ++place) make(place);
}

}  // namespace vorlin
