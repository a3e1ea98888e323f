#pragma once

namespace engine {
class Element;
}

namespace vorlin {

// Draws notches as tally groups of five (four strokes crossed by a fifth) into the container,
// one copy of the group template per group. The incomplete group sits at the screen's edge:
// last when the groups grow from the top, first when they grow from the bottom.
void DrawNotchTally(engine::Element& container, const engine::Element& groupTemplate, int notches,
                    bool fromTop);

}  // namespace vorlin
