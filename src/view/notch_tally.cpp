#include "view/notch_tally.h"

#include <string>

#include "engine/ui/element.h"
#include "engine/ui/tree_edit.h"
#include "shell/go_names.h"

namespace vorlin {

void DrawNotchTally(engine::Element& container, const engine::Element& groupTemplate, int notches,
                    bool fromTop) {
    engine::DestroyChildren(container);
    if (notches <= 0) return;
    const int groups = (notches - 1) / 5 + 1;
    const int remainder = notches % 5;
    const int inLastGroup = remainder == 0 ? 5 : remainder;
    const int incomplete = fromTop ? groups - 1 : 0;
    for (int k = 0; k < groups; ++k) {
        engine::Element& group = engine::Instantiate(groupTemplate, container);
        engine::Element& strokes = group.Require(GONames::horizontalNotches);
        if (engine::Layout* layout = strokes.Edit<engine::Layout>()) {
            layout->childAlignment =
                fromTop ? engine::Alignment::upperCenter : engine::Alignment::lowerCenter;
        }
        for (int j = 1; j <= 4; ++j) {
            strokes.Require(GONames::horizontalNotchPrefix + std::to_string(j))
                .SetActive(k != incomplete || inLastGroup >= j);
        }
        group.Require(GONames::verticalNotch).SetActive(k != incomplete || remainder == 0);
    }
}

}  // namespace vorlin
