/*
 * Checks where rows, columns and grids put their children, first through the bare PlaceChildren
 * function and then through live elements in a scene. Coordinates are centres measured from the
 * middle of the container, with y pointing up. In a scene, changes to children or layout settings
 * leave the layout pending, and the next read of a position or size runs it. The tests therefore
 * edit first and read afterwards, without an explicit layout call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/layout.h"
#include "engine/ui/scene.h"
#include "engine/ui/tree_edit.h"

namespace engine {
namespace {

struct PlacementCase {
    const char* name;
    Layout layout;
    Vec2 container;
    std::vector<Vec2> sizes;
    std::vector<Vec2> expected;
};

// Found by GoogleTest through argument-dependent lookup; a failing case is then shown by its name
// instead of its raw bytes.
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

// Spacing may be negative. In RowOverlapping the row is 50 - 20 + 60 = 90 wide and starts at -45,
// so the centres are -45 + 25 = -20 and -45 + 30 + 30 = 15.
Layout Line(LayoutKind kind, Alignment alignment, Vec2 spacing, Padding padding = {}) {
    return {.kind = kind, .spacing = spacing, .padding = padding, .childAlignment = alignment};
}

// The cell size, not the child size, sets the steps: 50 + 10 = 60 across and 40 + 5 = 45 down. A
// flexible grid ignores count and takes what fits: in 300 units five columns need 5 * 50 + 4 * 10
// = 290 and a sixth would need 350.
Layout Grid(Alignment alignment, GridConstraint constraint, int count) {
    return {.kind = LayoutKind::grid,
            .spacing = {10, 5},
            .childAlignment = alignment,
            .cellSize = {50, 40},
            .constraint = constraint,
            .constraintCount = count};
}

const std::vector<Vec2> kTwo = {{50, 20}, {60, 40}};
const std::vector<Vec2> kSeven(7, Vec2{30, 30});

class PlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, PlacesChildCentres) {
    const PlacementCase& c = GetParam();
    // RowUpperLeft as an example: the container is 300 by 100, so its upper left corner is (-150,
    // 50). The first child, 50 by 20, has its centre at (-150 + 25, 50 - 10) = (-125, 40). The
    // second starts 50 + 10 further right, at -90, and being 60 by 40 lands on (-60, 30).
    const std::vector<Vec2> centres = PlaceChildren(c.layout, c.container, c.sizes);
    ASSERT_EQ(centres.size(), c.expected.size());
    for (std::size_t i = 0; i < centres.size(); ++i) {
        EXPECT_FLOAT_EQ(centres[i].x, c.expected[i].x) << "child " << i;
        EXPECT_FLOAT_EQ(centres[i].y, c.expected[i].y) << "child " << i;
    }
}

// GridTwoRowsLowerRight fixes two rows, so three children need two columns. The block is 110 by 85
// and is pushed against the corner (150, -100), but filling still runs left to right from the top,
// which leaves the empty cell in that corner.
INSTANTIATE_TEST_SUITE_P(
    Layouts, PlacementTest,
    testing::Values(
        PlacementCase{"RowUpperLeft",
                      Line(LayoutKind::row, Alignment::upperLeft, {10, 0}),
                      {300, 100},
                      kTwo,
                      {{-125, 40}, {-60, 30}}},
        PlacementCase{"RowMiddleCenter",
                      Line(LayoutKind::row, Alignment::middleCenter, {10, 0}),
                      {300, 100},
                      kTwo,
                      {{-35, 0}, {30, 0}}},
        PlacementCase{"RowLowerRight",
                      Line(LayoutKind::row, Alignment::lowerRight, {10, 0}),
                      {300, 100},
                      kTwo,
                      {{55, -40}, {120, -30}}},
        PlacementCase{"RowPadded",
                      Line(LayoutKind::row, Alignment::upperLeft, {10, 0}, {10, 20, 5, 15}),
                      {300, 100},
                      kTwo,
                      {{-115, 35}, {-50, 25}}},
        PlacementCase{"RowOverlapping",
                      Line(LayoutKind::row, Alignment::middleCenter, {-20, 0}),
                      {300, 100},
                      kTwo,
                      {{-20, 0}, {15, 0}}},
        PlacementCase{"ColumnUpperCenter",
                      Line(LayoutKind::column, Alignment::upperCenter, {0, 10}),
                      {100, 300},
                      kTwo,
                      {{0, 140}, {0, 100}}},
        PlacementCase{"ColumnLowerCenter",
                      Line(LayoutKind::column, Alignment::lowerCenter, {0, 10}),
                      {100, 300},
                      kTwo,
                      {{0, -90}, {0, -130}}},
        PlacementCase{"ColumnMiddleLeft",
                      Line(LayoutKind::column, Alignment::middleLeft, {0, 10}),
                      {100, 300},
                      kTwo,
                      {{-25, 25}, {-20, -15}}},
        PlacementCase{
            "GridFlexibleUpperLeft",
            Grid(Alignment::upperLeft, GridConstraint::flexible, 1),
            {300, 200},
            kSeven,
            {{-125, 80}, {-65, 80}, {-5, 80}, {55, 80}, {115, 80}, {-125, 35}, {-65, 35}}},
        PlacementCase{"GridThreeColumnsMiddleCenter",
                      Grid(Alignment::middleCenter, GridConstraint::fixedColumnCount, 3),
                      {300, 200},
                      kSeven,
                      {{-60, 45}, {0, 45}, {60, 45}, {-60, 0}, {0, 0}, {60, 0}, {-60, -45}}},
        PlacementCase{"GridTwoRowsLowerRight",
                      Grid(Alignment::lowerRight, GridConstraint::fixedRowCount, 2),
                      {300, 200},
                      {{30, 30}, {30, 30}, {30, 30}},
                      {{65, -35}, {125, -35}, {65, -80}}}),
    [](const auto& testInfo) { return testInfo.param.name; });

// The hand row of a card game: copies of a template, laid out as they are created.
class ContainerTest : public testing::Test {
  protected:
    ContainerTest() {
        hand.SetSize({300, 100});
        hand.Add(Layout{.kind = LayoutKind::row,
                        .spacing = {10, 0},
                        .childAlignment = Alignment::middleCenter});
        card.SetTemplate(true);
        card.SetSize({50, 80});
        // The scale does not enter the layout: two copies still count as 50 wide, so they sit 50 +
        // 10 = 60 apart.
        card.SetScale({0.5f, 0.5f, 1});
    }
    Scene scene{"S"};
    Element& hand = scene.Root().AddChild("Hand");
    Element& card = hand.AddChild("CardTemplate");  // a template inside the container
};

TEST_F(ContainerTest, CopiesArePlacedRightAfterCreation) {
    Element& first = Instantiate(card, hand);
    EXPECT_EQ(first.GetScreenPosition(), (Vec2{400, 300}));
    Element& second = Instantiate(card, hand);
    EXPECT_EQ(first.GetScreenPosition(), (Vec2{370, 300})) << "the template takes no room";
    EXPECT_EQ(second.GetScreenPosition(), (Vec2{430, 300}));
}

TEST_F(ContainerTest, HidingOrDestroyingAChildClosesTheGap) {
    Element& a = Instantiate(card, hand);
    Element& b = Instantiate(card, hand);
    Element& c = Instantiate(card, hand);
    b.SetActive(false);
    EXPECT_EQ(a.LocalPosition(), (Vec2{-30, 0}));
    EXPECT_EQ(c.LocalPosition(), (Vec2{30, 0}));
    b.SetActive(true);
    Destroy(a);
    EXPECT_EQ(b.LocalPosition(), (Vec2{-30, 0}));
    EXPECT_EQ(c.LocalPosition(), (Vec2{30, 0}));
}

TEST_F(ContainerTest, AlignmentChangedOnACopyApplies) {
    Element& notches = Instantiate(card, hand);
    notches.SetSize({40, 100});
    notches.Add(Layout{.kind = LayoutKind::column, .childAlignment = Alignment::upperCenter});
    Element& stroke = notches.AddChild("HorizontalNotch1");
    stroke.SetSize({40, 10});
    EXPECT_EQ(stroke.LocalPosition(), (Vec2{0, 45}));
    notches.Edit<Layout>()->childAlignment = Alignment::lowerCenter;
    EXPECT_EQ(stroke.LocalPosition(), (Vec2{0, -45}));
}

TEST_F(ContainerTest, LayoutRunsOnlyWhenSomethingChanged) {
    Element& a = Instantiate(card, hand);
    EXPECT_EQ(a.LocalPosition(), (Vec2{0, 0}));
    EXPECT_FALSE(scene.IsLayoutPending());
    // Moving a child does not request a new layout, so the position holds until the next real
    // change, here the second copy, puts it back in the row.
    a.SetLocalPosition({123, 45});  // a tween moving a laid-out card
    EXPECT_EQ(a.LocalPosition(), (Vec2{123, 45}));
    Instantiate(card, hand);
    EXPECT_TRUE(scene.IsLayoutPending());
    EXPECT_EQ(a.LocalPosition(), (Vec2{-30, 0}));
}

TEST(FitTest, ContainerFollowsItsChildrenAndPadding) {
    Scene scene{"S"};
    Element& column = scene.Root().AddChild("Column");
    column.SetSize({200, 10});
    column.SetFit({.height = true});
    column.Add(
        Layout{.kind = LayoutKind::column, .spacing = {0, 4}, .padding = {.top = 3, .bottom = 7}});
    for (int i = 0; i < 3; ++i) column.AddChild("Row").SetSize({100, 20});
    EXPECT_EQ(column.Size(), (Vec2{200, 3 + 20 * 3 + 4 * 2 + 7}));
    // The fitted height is 78, so the top edge is at 39; the top padding of 3 and half a row, 10,
    // come off that.
    EXPECT_FLOAT_EQ(column.Child(0).LocalPosition().y, 39 - 3 - 10);
}

TEST(FitTest, TextGrowsWithItsLinesAndTheMeasureCanBeReplaced) {
    Scene scene{"S"};
    Element& label = scene.Root().AddChild("Text");
    label.SetSize({110, 0});
    label.SetFit({.height = true});
    // 10-unit letters: 0.55 * 10 = 5.5 units each, 20 to a 110-unit line; lines 12.5 high.
    label.Add(Text{.text = "<b>" + std::string(30, 'a') + "</b>\nšđ", .fontSize = 10});
    EXPECT_FLOAT_EQ(label.Size().y, 3 * 12.5f) << "30 letters wrap onto 2 lines, then 1 more";

    // Replacing the measure must refit existing text too; it returns 77 whatever the text says, so
    // the edit below keeps the height.
    scene.SetTextMeasure([](const Text&, float width) { return Vec2{width, 77}; });
    EXPECT_FLOAT_EQ(label.Size().y, 77);
    label.Edit<Text>()->text = "x";
    EXPECT_FLOAT_EQ(label.GetPxHeight(), 77);
}

}  // namespace
}  // namespace engine
