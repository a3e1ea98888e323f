/*
 * Checks which element a touch reaches. Hit testing goes from the top of the drawing order down,
 * skips inactive elements and stops at a blocking one; a touch that finds a button runs its
 * handler, which adds the button's name to a shared list. Touch takes a path and TouchAt a pixel
 * position, and both report whether a button was pressed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/scene.h"

namespace engine {
namespace {

// A board button, and above it a popup whose background blocks touches.
class TouchTest : public testing::Test {
  protected:
    TouchTest() {
        // As large as the reference screen, so it covers the board button entirely.
        popup.SetSize({800, 600});
        popup.SetBlocksTouches(true);
    }

    Element& AddButton(Element& parent, const std::string& name, Vec2 at, Vec2 size) {
        Element& e = parent.AddChild(name);
        e.SetLocalPosition(at);
        e.SetSize(size);
        e.Add(Button{});
        // The name is captured by value, because the parameter is gone by the time of a click.
        e.SetOnClick([this, name] { clicks.push_back(name); });
        return e;
    }

    // The scene comes first and the popup before its button: initialisation follows this order,
    // and so does drawing.
    Scene scene{"S", {1600, 1200}};
    std::vector<std::string> clicks;
    // Declared in drawing order.
    Element* board = &AddButton(scene.Root(), "BoardButton", {0, 0}, {200, 200});
    Element& popup = scene.Root().AddChild("AlertPanel");
    Element* ok = &AddButton(popup, "OKButton", {50, 0}, {60, 30});
};

TEST_F(TouchTest, HiddenParentHidesItsButtonsFromTouches) {
    popup.SetActive(false);
    EXPECT_FALSE(scene.Touch("AlertPanel/OKButton"));
    // The point lies 50 units right of the centre, inside the board button's half width of 100, so
    // the board answers once the popup is hidden.
    EXPECT_EQ(scene.HitTest(ok->GetScreenPosition()), board) << "nor does it block";
    EXPECT_TRUE(clicks.empty());

    popup.SetActive(true);
    EXPECT_TRUE(scene.Touch("AlertPanel/OKButton"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"OKButton"}));
}

TEST_F(TouchTest, BlockingPopupStopsTouchesBelowIt) {
    // The popup has no button of its own, so the touch ends there with nothing hit.
    EXPECT_EQ(scene.HitTest(board->GetScreenPosition()), nullptr);
    EXPECT_FALSE(scene.TouchAt(board->GetScreenPosition()));
    EXPECT_TRUE(scene.TouchAt(ok->GetScreenPosition()));
    EXPECT_EQ(clicks, (std::vector<std::string>{"OKButton"}));
}

TEST_F(TouchTest, LaterSiblingsAndChildrenAreOnTop) {
    popup.SetBlocksTouches(false);
    // Placed at the same point as the OK button and above the board, so switching off one at a
    // time uncovers the next.
    Element& over = AddButton(scene.Root(), "Over", {50, 0}, {20, 20});
    const Vec2 point = over.GetScreenPosition();
    EXPECT_EQ(scene.HitTest(point), &over);

    over.SetActive(false);
    EXPECT_EQ(scene.HitTest(point), ok);
    ok->SetActive(false);
    EXPECT_EQ(scene.HitTest(point), board) << "a plain popup lets touches through";

    Element& child = AddButton(*board, "Child", {50, 0}, {10, 10});
    EXPECT_EQ(scene.HitTest(point), &child);
    // The child reaches 5 units, 10 pixels, from its centre; 12 pixels is past it but well inside
    // the board.
    EXPECT_EQ(scene.HitTest(point + Vec2{12, 0}), board) << "just outside the child (in pixels)";
}

TEST_F(TouchTest, RotationTurnsTheTouchArea) {
    popup.SetActive(false);
    Element& card = AddButton(scene.Root(), "Card", {-300, 0}, {50, 100});
    card.SetRotation(-90);  // lying on its side: 100 wide, 50 high
    const Vec2 centre = card.GetScreenPosition();
    // 90 pixels are 45 units: within the turned half width of 50 but beyond the half height of 25.
    // Without the rotation the two results would swap.
    EXPECT_EQ(scene.HitTest(centre + Vec2{2 * 45, 0}), &card);
    EXPECT_EQ(scene.HitTest(centre + Vec2{0, 2 * 45}), nullptr);
}

TEST_F(TouchTest, ScrollViewClipsTouchesToItsViewport) {
    // Otherwise the blocking popup could account for a missed touch by itself.
    popup.SetActive(false);
    Element& view = scene.Root().AddChild("GridContainer");
    view.SetLocalPosition({300, 0});
    view.SetSize({100, 100});
    view.Add(ScrollView{.content = "Grid"});
    Element& grid = view.AddChild("Grid");
    grid.SetSize({100, 300});
    Element& below = AddButton(grid, "Below", {0, -100}, {100, 100});
    // At the top the content's lower part hangs below the viewport.
    const Vec2 point = below.GetScreenPosition();
    // Grid's centre is 50 - 150 = -100 and the button's -200 from the view's centre, far below the
    // viewport's edge at -50.
    EXPECT_EQ(scene.HitTest(point), nullptr);
    view.Edit<ScrollView>()->normalizedPosition = {0, 0};
    // The position is read again, since scrolling to the bottom moved the button to the viewport's
    // centre.
    EXPECT_EQ(scene.HitTest(below.GetScreenPosition()), &below);
    EXPECT_EQ(scene.HitTestScrollView(below.GetScreenPosition()), &view);
}

}  // namespace
}  // namespace engine
