/*
 * Checks how a scroll view places content that sizes itself to its text. Editing the text changes
 * the fitted heights, and the content's position then follows from the overflow and
 * normalizedPosition, where y 1 is the top and 0 the bottom. The tests read sizes and positions
 * right after an edit, with no separate layout call.
 */
#include <gtest/gtest.h>

#include "engine/ui/scene.h"
#include "engine/ui/ui_helpers.h"

namespace engine {
namespace {

// The scrollable text popup: Container (scroll view) -> TextContainer -> Text.
class ScrollViewTest : public testing::Test {
  protected:
    ScrollViewTest() {
        container.SetSize({400, 200});
        // The view finds its content by the child's name, so the two strings must match.
        container.Add(ScrollView{.content = "TextContainer"});
        content.SetSize({400, 0});
        content.SetFit({.height = true});
        content.Add(Layout{.kind = LayoutKind::column, .padding = {.top = 10, .bottom = 10}});
        text.SetSize({400, 0});
        text.SetFit({.height = true});
        text.Add(Text{});
        // Stands in for real fonts: 100 units of height a character, whatever the width, which
        // keeps the expected heights exact.
        scene.SetTextMeasure([](const Text& t, float width) {
            return Vec2{width, 100.0f * static_cast<float>(t.text.size())};
        });
    }
    // Members are initialised in this order, and each element is created from the one before it.
    Scene scene{"S"};
    Element& container = scene.Root().AddChild("Container");
    Element& content = container.AddChild("TextContainer");
    Element& text = content.AddChild("Text");
};

TEST_F(ScrollViewTest, LongTextOpensAtItsTop) {
    text.Edit<Text>()->text = "abcde";  // 500 high, 520 with padding
    EXPECT_EQ(content.Size().y, 520);
    EXPECT_EQ(content.LocalPosition().y, 100 - 260) << "content top at the viewport top";
    // Half the content, less the top padding, less half the text: 0.
    EXPECT_EQ(text.LocalPosition().y, 260 - 10 - 250);

    container.Edit<ScrollView>()->normalizedPosition = {0, 0};
    EXPECT_EQ(content.LocalPosition().y, 260 - 100) << "content bottom at the viewport bottom";
    ASSERT_TRUE(ScrollToTop(container));
    EXPECT_EQ(container.Get<ScrollView>()->normalizedPosition, (Vec2{0, 1}));
    EXPECT_EQ(content.LocalPosition().y, -160);
}

TEST_F(ScrollViewTest, DraggingMovesWithinTheEnds) {
    text.Edit<Text>()->text = "abcde";  // overflows the viewport by 320
    ASSERT_TRUE(ScrollBy(container, {0, 80}));
    // Dragging up by 80 of the 320 overflow lowers the position from 1 to 1 - 80 / 320.
    EXPECT_FLOAT_EQ(container.Get<ScrollView>()->normalizedPosition.y, 0.75f);
    EXPECT_FLOAT_EQ(content.LocalPosition().y, -160 + 80);
    ScrollBy(container, {0, 1000});
    EXPECT_FLOAT_EQ(container.Get<ScrollView>()->normalizedPosition.y, 0);
    // An element without a scroll view reports false.
    EXPECT_FALSE(ScrollBy(text, {0, 1}));
    EXPECT_FALSE(ScrollToTop(text));
}

TEST_F(ScrollViewTest, ShortTextSitsAtTheTop) {
    text.Edit<Text>()->text = "a";
    container.Edit<ScrollView>()->normalizedPosition = {0, 0};
    // The content is 100 + 20 = 120 high, less than the viewport's 200, so the bottom position
    // asked for above has no effect.
    EXPECT_EQ(content.LocalPosition().y, 100 - 60);
}

}  // namespace
}  // namespace engine
