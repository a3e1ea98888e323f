#include "view/notch_tally.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/scene.h"
#include "engine/ui/scene_loader.h"
#include "engine/ui/tree_edit.h"
#include "shell/go_names.h"

namespace vorlin {
namespace {

// What a tally shows: per group, a digit per stroke (1 shown, 0 hidden), the crossing stroke
// last, and the strokes' alignment.
std::string Shown(const engine::Element& container) {
    std::string shown;
    for (std::size_t k = 0; k < container.ChildCount(); ++k) {
        const engine::Element& group = container.Child(k);
        const engine::Element& strokes = group.Require(GONames::horizontalNotches);
        for (int j = 1; j <= 4; ++j) {
            shown += strokes.Require(GONames::horizontalNotchPrefix + std::to_string(j)).IsActive()
                         ? '1'
                         : '0';
        }
        shown += group.Require(GONames::verticalNotch).IsActive() ? '1' : '0';
        const engine::Layout* layout = strokes.Get<engine::Layout>();
        shown += layout && layout->childAlignment == engine::Alignment::upperCenter ? "^ " : "v ";
    }
    return shown;
}

class NotchTallyTest : public testing::Test {
  protected:
    std::unique_ptr<engine::Scene> scene = engine::LoadScene("GameScene", VORLIN_ASSETS_DIR);
    const engine::Element& group = scene->Require("NotchGroupTemplate");

    // The tally of `notches` drawn into an empty container.
    std::string Fresh(int notches, bool fromTop) {
        engine::Element& container = scene->Require("TPNotches");
        engine::DestroyChildren(container);
        DrawNotchTally(container, group, notches, fromTop);
        return Shown(container);
    }
};

TEST_F(NotchTallyTest, GroupsOfFiveWithTheIncompleteOneAtTheScreensEdge) {
    EXPECT_EQ(Fresh(0, true), "");
    EXPECT_EQ(Fresh(3, false), "11100v ");
    EXPECT_EQ(Fresh(5, false), "11111v ");
    EXPECT_EQ(Fresh(7, false), "11000v 11111v ");
    EXPECT_EQ(Fresh(7, true), "11111^ 11000^ ");
    EXPECT_EQ(Fresh(10, true), "11111^ 11111^ ");
}

// The tally is redrawn over what it showed before: it must show what a fresh one would.
TEST_F(NotchTallyTest, ARedrawnTallyShowsWhatAFreshOneWould) {
    engine::Element& container = scene->Require("BPNotches");
    for (const bool fromTop : {false, true}) {
        for (const int notches : {1, 4, 5, 6, 12, 10, 3, 0, 11, 2, 15, 9}) {
            DrawNotchTally(container, group, notches, fromTop);
            const std::string redrawn = Shown(container);
            EXPECT_EQ(redrawn, Fresh(notches, fromTop))
                << notches << " notches, " << (fromTop ? "from the top" : "from the bottom");
        }
    }
}

}  // namespace
}  // namespace vorlin
