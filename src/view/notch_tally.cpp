#include "view/notch_tally.h"

#include <string>

#include "engine/ui/element.h"
#include "engine/ui/tree_edit.h"
#include "shell/go_names.h"

namespace vorlin {

namespace {
// The name of a group's stroke j (1 to 4), made once.
const std::string& StrokeName(int j) {
    static const std::string names[] = {
        GONames::horizontalNotchPrefix + "1", GONames::horizontalNotchPrefix + "2",
        GONames::horizontalNotchPrefix + "3", GONames::horizontalNotchPrefix + "4"};
    return names[j - 1];
}
}  // namespace

void DrawNotchTally(engine::Element& container, const engine::Element& groupTemplate, int notches,
                    bool fromTop) {
    const std::size_t groups = notches <= 0 ? 0 : static_cast<std::size_t>((notches - 1) / 5 + 1);
    // The groups drawn before stay and are marked anew: the tally is redrawn after every move,
    // and a new notch seldom needs a new group.
    while (container.ChildCount() > groups) {
        engine::Destroy(container.Child(container.ChildCount() - 1));
    }
    while (container.ChildCount() < groups) engine::Instantiate(groupTemplate, container);
    if (groups == 0) return;
    const int remainder = notches % 5;
    const int inLastGroup = remainder == 0 ? 5 : remainder;
    const std::size_t incomplete = fromTop ? groups - 1 : 0;
    for (std::size_t k = 0; k < groups; ++k) {
        engine::Element& group = container.Child(k);
        engine::Element& strokes = group.Require(GONames::horizontalNotches);
        const engine::Alignment alignment =
            fromTop ? engine::Alignment::upperCenter : engine::Alignment::lowerCenter;
        const engine::Layout* layout = strokes.Get<engine::Layout>();
        if (layout && layout->childAlignment != alignment) {
            strokes.Edit<engine::Layout>()->childAlignment = alignment;
        }
        for (int j = 1; j <= 4; ++j) {
            strokes.Require(StrokeName(j)).SetActive(k != incomplete || inLastGroup >= j);
        }
        group.Require(GONames::verticalNotch).SetActive(k != incomplete || remainder == 0);
    }
}

}  // namespace vorlin
