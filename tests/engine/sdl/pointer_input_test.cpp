/*
 * Drives PointerInput with presses, moves, releases, wheel turns and hovers over a fixed scene,
 * and checks clicks, scrolling and the look of buttons. Down picks the button, Move may turn the
 * press into a drag, and Up reports whether a click was made; Cancel ends a press without one.
 * Hover and Leave follow a mouse with no button held. Click handlers append to the shared clicks
 * list, so its contents show which button fired and how often.
 */
#include "engine/sdl/pointer_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/tree_edit.h"

namespace engine {
namespace {

// At 1600 x 1200 pixels (two per unit): a card button, and a scroll view with a tall list.
class PointerInputTest : public testing::Test {
  protected:
    // Item fills the whole content, so a press in the list lands on a button wherever it is
    // scrolled, and a drag there has a click to suppress. Content of 1000 in a view of 200 leaves
    // 800 units to scroll.
    PointerInputTest() {
        card.SetLocalPosition({-200, 0});
        card.SetSize({70, 100});
        card.Add(Button{});
        card.SetOnClick([this] { clicks.push_back("Card"); });

        list.SetLocalPosition({200, 0});
        list.SetSize({200, 200});
        list.Add(ScrollView{.content = "Content"});
        Element& content = list.AddChild("Content");
        content.SetSize({200, 1000});
        Element& item = content.AddChild("Item");
        item.SetSize({200, 1000});
        item.Add(Button{});
        item.SetOnClick([this] { clicks.push_back("Item"); });
    }

    // Units from the screen's centre to pixels from the bottom-left.
    static Vec2 At(float x, float y) { return {(400 + x) * 2, (300 + y) * 2}; }
    // 1 is the top of the list, and the value falls toward 0 as the view moves down.
    float ScrollY() const { return list.Get<ScrollView>()->normalizedPosition.y; }

    // The scene must be declared before card and list: members are initialised in declaration
    // order, and both references are taken from its root.
    Scene scene{"S", {1600, 1200}};
    Element& card = scene.Root().AddChild("Card");
    Element& list = scene.Root().AddChild("List");
    PointerInput pointer;
    std::vector<std::string> clicks;
};

TEST_F(PointerInputTest, ReleaseClicksThePressedButtonEvenAfterSlidingOff) {
    pointer.Down(scene, At(-200, 0));
    EXPECT_TRUE(clicks.empty()) << "nothing happens on the press";
    // The pointer moves 100 units to the right, more than the card's width of 70, so it is
    // certainly off the card.
    pointer.Move(scene, At(-100, 80));
    EXPECT_TRUE(pointer.Up(scene, At(-100, 80)));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Card"}));

    pointer.Down(scene, At(0, 0));  // nothing there
    EXPECT_FALSE(pointer.Up(scene, At(-200, 0))) << "releasing over a button is no click";
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(PointerInputTest, AButtonHiddenOrDestroyedBeforeTheReleaseIsNotClicked) {
    pointer.Down(scene, At(-200, 0));
    card.SetActive(false);
    EXPECT_FALSE(pointer.Up(scene, At(-200, 0)));
    // Shown again so that the second half can press it; the first press ended with its Up.
    card.SetActive(true);
    pointer.Down(scene, At(-200, 0));
    Destroy(card);
    // The release comes before CollectGarbage, so this covers a button that is destroyed but not
    // yet collected.
    EXPECT_FALSE(pointer.Up(scene, At(-200, 0)));
    scene.CollectGarbage();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerInputTest, DraggingOverAScrollViewScrollsInsteadOfClicking) {
    ASSERT_EQ(ScrollY(), 1) << "starts at the top";
    pointer.Down(scene, At(200, -50));
    // Only 3 units from the press, too little to begin a drag.
    pointer.Move(scene, At(200, -47));
    EXPECT_EQ(ScrollY(), 1) << "a small wobble is still a press";
    // The scroll is counted from the press at -50, not from the last move at -47: the full 100
    // units give 1 - 0.125 = 0.875.
    pointer.Move(scene, At(200, 50));  // dragged up by 100 units: the content follows
    EXPECT_TRUE(pointer.IsDragging());
    EXPECT_FALSE(pointer.Up(scene, At(200, 50)));
    EXPECT_TRUE(clicks.empty());
    // 800 units of scrolling in all; 100 of them done.
    EXPECT_NEAR(ScrollY(), 1 - 100.0f / 800, 1e-4);

    pointer.Down(scene, At(200, 0));
    EXPECT_TRUE(pointer.Up(scene, At(200, 0))) << "a press without a drag clicks the item";
    EXPECT_EQ(clicks, (std::vector<std::string>{"Item"}));
}

TEST_F(PointerInputTest, TheWheelScrollsTheViewUnderThePointer) {
    EXPECT_TRUE(pointer.Wheel(scene, At(200, 0), -2));  // toward the user: further down
    EXPECT_NEAR(ScrollY(), 1 - 2 * PointerInput::kWheelStepUnits / 800, 1e-4);
    // Five steps up outweigh the two down, so the position stops at 1. The call still returns
    // true, because a scroll view was under the pointer.
    EXPECT_TRUE(pointer.Wheel(scene, At(200, 0), 5));
    EXPECT_EQ(ScrollY(), 1) << "clamped at the top";
    EXPECT_FALSE(pointer.Wheel(scene, At(-200, 0), 1)) << "no scroll view under the card";
}

PointerLook LookOf(const Element& e) {
    return e.GetPointerLook();
}

TEST_F(PointerInputTest, APressedButtonLooksPressedUntilTheRelease) {
    struct Case {
        const char* what;
        Vec2 releaseAt;
        bool clicks;
    };
    // A release outside still clicks (a finger sliding off a small card), so the pressed look
    // lasts wherever the pointer goes until then.
    for (const Case c : {Case{"inside", At(-200, 0), true}, Case{"outside", At(0, 250), true}}) {
        SCOPED_TRACE(c.what);
        // Both cases run on the same fixture, so the click of the first must not count in the
        // second.
        clicks.clear();
        pointer.Down(scene, At(-200, 0));
        EXPECT_EQ(LookOf(card), PointerLook::pressed);
        pointer.Move(scene, c.releaseAt);
        EXPECT_EQ(LookOf(card), PointerLook::pressed) << "held, wherever the pointer is";
        EXPECT_EQ(pointer.Up(scene, c.releaseAt), c.clicks);
        EXPECT_EQ(LookOf(card), PointerLook::normal);
        EXPECT_EQ(clicks.size(), c.clicks ? 1u : 0u);
    }
}

TEST_F(PointerInputTest, ADragOrACancelEndsThePressedLook) {
    Element& item = list.Require("Content/Item");
    pointer.Down(scene, At(200, -50));
    EXPECT_EQ(LookOf(item), PointerLook::pressed);
    pointer.Move(scene, At(200, 50));
    EXPECT_EQ(LookOf(item), PointerLook::normal) << "a drag clicks nothing";
    // Ends the drag, so that the next Down begins a fresh press on the card.
    pointer.Up(scene, At(200, 50));

    pointer.Down(scene, At(-200, 0));
    // Takes the place of Up: the look is reset and the pressed card is not clicked.
    pointer.Cancel();
    EXPECT_EQ(LookOf(card), PointerLook::normal);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerInputTest, TheMouseHoversTheButtonUnderItUntilItLeaves) {
    pointer.Hover(scene, At(-200, 0));
    EXPECT_EQ(LookOf(card), PointerLook::hovered) << "entered";
    pointer.Hover(scene, At(-190, 10));
    EXPECT_EQ(LookOf(card), PointerLook::hovered) << "moving within";
    // A single call must do both halves: reset the button being left and mark the one being
    // entered.
    pointer.Hover(scene, At(200, 0));
    EXPECT_EQ(LookOf(card), PointerLook::normal) << "left for the list";
    EXPECT_EQ(LookOf(list.Require("Content/Item")), PointerLook::hovered);
    pointer.Hover(scene, At(0, 250));
    EXPECT_EQ(LookOf(list.Require("Content/Item")), PointerLook::normal) << "over nothing";

    pointer.Hover(scene, At(-200, 0));
    pointer.Leave();
    EXPECT_EQ(LookOf(card), PointerLook::normal) << "the mouse left the window";
    EXPECT_TRUE(clicks.empty()) << "hovering clicks nothing";
}

TEST_F(PointerInputTest, WhileAPressLastsNothingElseIsHovered) {
    pointer.Hover(scene, At(-200, 0));
    pointer.Down(scene, At(-200, 0));
    EXPECT_EQ(LookOf(card), PointerLook::pressed) << "the hovered button pressed";
    // The mouse is now over Item, but the card still holds the press, so neither look may change.
    pointer.Hover(scene, At(200, 0));
    EXPECT_EQ(LookOf(card), PointerLook::pressed);
    EXPECT_EQ(LookOf(list.Require("Content/Item")), PointerLook::normal);
    pointer.Up(scene, At(-200, 0));
    pointer.Hover(scene, At(-200, 0));
    EXPECT_EQ(LookOf(card), PointerLook::hovered) << "after the release the mouse hovers again";
}

TEST_F(PointerInputTest, ARedrawnButtonUnderTheRestingMouseLooksHoveredAgain) {
    pointer.Hover(scene, At(-200, 0));
    Destroy(card);  // its row is drawn anew
    scene.CollectGarbage();
    Element& redrawn = scene.Root().AddChild("Card");
    redrawn.SetLocalPosition({-200, 0});
    redrawn.SetSize({70, 100});
    redrawn.Add(Button{});
    // No position is passed, so it has to come from the last Hover. The new card stands at the
    // same place with the same size, and therefore lies under it.
    pointer.RefreshHover(scene);
    EXPECT_EQ(redrawn.GetPointerLook(), PointerLook::hovered);
}

TEST_F(PointerInputTest, ALookOutlivesNoButtonAndIsNotCopied) {
    pointer.Hover(scene, At(-200, 0));
    // The card is hovered at this moment, so a copy that took over its look would not be normal.
    Element& copy = Instantiate(card, scene.Root());
    EXPECT_EQ(LookOf(copy), PointerLook::normal) << "a copy starts unhovered";
    Destroy(card);
    scene.CollectGarbage();
    // The last hovered button has been collected, so moving off it must not touch the old element.
    // The press, leave and release that follow check that the pointer still works afterwards.
    pointer.Hover(scene, At(0, 250));  // the old button is gone: nothing to reset
    pointer.Down(scene, At(0, 250));
    pointer.Leave();
    EXPECT_FALSE(pointer.Up(scene, At(0, 250)));
}

}  // namespace
}  // namespace engine
