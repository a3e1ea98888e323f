/*
 * Checks scripted touches from text to target: parsing a time, an optional repeat and a path,
 * handing out the paths that have come due, and finding the element that a path names in a scene.
 */
#include "engine/sdl/touch_script.h"

#include <gtest/gtest.h>

#include "engine/ui/scene.h"
#include "engine/ui/tree_edit.h"

namespace engine {
namespace {

TEST(TouchScript, ParsesOnceAndRepeatingTouches) {
    const auto once = ParseScriptedTouch("1500:AlertPanel/AlertPopup/Buttons/OKButton");
    ASSERT_TRUE(once);
    EXPECT_EQ(once->atMs, 1500);
    // Zero stands for a touch that does not repeat.
    EXPECT_EQ(once->everyMs, 0);
    EXPECT_EQ(once->path, "AlertPanel/AlertPopup/Buttons/OKButton");
    const auto repeating = ParseScriptedTouch("8000/700:BPCards/#0");
    ASSERT_TRUE(repeating);
    EXPECT_EQ(repeating->atMs, 8000);
    EXPECT_EQ(repeating->everyMs, 700);
    EXPECT_EQ(repeating->path, "BPCards/#0");
    // Both times must be whole and not negative, the path must not be empty, and a repeat of 0 is
    // refused because it would never move on.
    for (const char* bad :
         {"", "1500", "1500:", ":Path", "x:Path", "-5:Path", "10/0:Path", "10/:Path", "1.5:Path"}) {
        EXPECT_FALSE(ParseScriptedTouch(bad)) << '"' << bad << '"';
    }
}

TEST(TouchScript, TouchesComeDueInTimeOrderAndRepeatWithoutBursts) {
    TouchScript script;
    script.Add({2000, "Late"});
    script.Add({1000, "Deal", 500});
    script.Add({1000, "Same"});
    EXPECT_EQ(script.NextMs(), 1000);
    EXPECT_TRUE(script.TakeDue(999).empty());
    // Both are due at 1000, so the order in which they were added decides.
    EXPECT_EQ(script.TakeDue(1000), (std::vector<std::string>{"Deal", "Same"}));
    EXPECT_EQ(script.NextMs(), 1500);
    // Three of Deal's moments (1500, 2000, 2500) have passed: it comes once, then resumes at 3000.
    EXPECT_EQ(script.TakeDue(2900), (std::vector<std::string>{"Deal", "Late"}));
    EXPECT_EQ(script.NextMs(), 3000);
    // The other two are used up, but a repeating touch stays in the script.
    EXPECT_FALSE(script.IsEmpty());
}

TEST(TouchScript, PathSegmentsMayCountChildren) {
    Scene scene("S");
    Element& cards = scene.Root().AddChild("BPCards");
    Element& templ = scene.Root().AddChild("Card");
    templ.SetTemplate(true);
    Instantiate(templ, cards);
    Element& second = Instantiate(templ, cards);
    second.AddChild("Image");
    EXPECT_EQ(ResolveElementPath(scene.Root(), "BPCards/#1"), &second);
    EXPECT_EQ(ResolveElementPath(scene.Root(), "BPCards/#1/Image"), second.FindChild("Image"));
    // Both instances bear the template's name, and a plain name picks the first. Counting with #
    // starts at 0, so #2 is past the end.
    EXPECT_EQ(ResolveElementPath(scene.Root(), "BPCards/Card"), &cards.Child(0));
    EXPECT_EQ(ResolveElementPath(scene.Root(), ""), &scene.Root());
    EXPECT_EQ(ResolveElementPath(scene.Root(), "BPCards/#2"), nullptr);
    EXPECT_EQ(ResolveElementPath(scene.Root(), "BPCards/#x"), nullptr);
    EXPECT_EQ(ResolveElementPath(scene.Root(), "Nowhere/#0"), nullptr);
}

}  // namespace
}  // namespace engine
