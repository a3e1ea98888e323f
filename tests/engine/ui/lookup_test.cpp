/*
 * Checks lookups by name in an element tree and the search for the text that labels a button.
 * Paths are relative to the node they are asked on, so the scene's own name is left out of them
 * although Path() includes it. Find reports a miss with nullptr, while Require throws with a
 * message that locates the gap.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/platform/log.h"
#include "engine/ui/scene.h"
#include "engine/ui/ui_helpers.h"

namespace engine {
namespace {

class LookupTest : public testing::Test {
  protected:
    LookupTest() {
        Element& alert = scene.Root().AddChild("AlertPanel");
        Element& popup = alert.AddChild("AlertPopup");
        popup.AddChild("Title");
        Element& buttons = popup.AddChild("Buttons");
        buttons.AddChild("OKButton");
        // Renamed at once, so Buttons has a single child called OKButton until a test adds a twin.
        buttons.AddChild("OKButton").SetName("Second");
    }
    Scene scene{"GameScene"};
};

TEST_F(LookupTest, FindsByPathFromAnyNode) {
    Element& popup = scene.Require("AlertPanel/AlertPopup");
    EXPECT_EQ(scene.Find("AlertPanel/AlertPopup/Buttons/OKButton"), popup.Find("Buttons/OKButton"));
    EXPECT_EQ(popup.Find("Buttons/OKButton")->Path(),
              "GameScene/AlertPanel/AlertPopup/Buttons/OKButton");
    EXPECT_EQ(popup.Find(""), &popup);
    EXPECT_EQ(popup.FindChild("Title"), popup.Find("Title"));
    EXPECT_EQ(popup.Find("Buttons/Missing"), nullptr);
    EXPECT_EQ(popup.FindChild("OKButton"), nullptr) << "FindChild looks one level down only";
}

TEST_F(LookupTest, FirstMatchWinsAmongEqualNames) {
    Element& buttons = scene.Require("AlertPanel/AlertPopup/Buttons");
    Element& twin = buttons.AddChild("OKButton");
    EXPECT_EQ(buttons.Find("OKButton"), &buttons.Child(0));
    EXPECT_NE(buttons.Find("OKButton"), &twin);
}

TEST_F(LookupTest, FailedRequireNamesPathNodeAndMissingPart) {
    Element& popup = scene.Require("AlertPanel/AlertPopup");
    try {
        // Buttons exists, so the message has to blame the step after it rather than the whole
        // path.
        popup.Require("Buttons/YesButton");
        FAIL() << "Require must throw";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("\"Buttons/YesButton\""), std::string::npos) << message;
        EXPECT_NE(message.find("\"GameScene/AlertPanel/AlertPopup\""), std::string::npos)
            << message;
        EXPECT_NE(message.find("has no child \"YesButton\""), std::string::npos) << message;
    }
}

TEST(FirstTextTest, SelfFirstThenDepthFirstInCreationOrder) {
    Scene scene{"S"};
    Element& button = scene.Root().AddChild("Button");
    EXPECT_EQ(FindFirstText(button), nullptr);
    std::string logged;
    // The sink writes to a local, so the previous one is put back before anything below can leave
    // the test early.
    const Log::Sink previous =
        Log::SetSink([&](LogLevel, std::string_view line) { logged = line; });
    EXPECT_FALSE(SetButtonText("lost", button));
    Log::SetSink(previous);
    EXPECT_NE(logged.find("\"S/Button\""), std::string::npos) << logged;

    Element& frame = button.AddChild("Frame");  // no text itself
    Element& later = button.AddChild("Later");
    later.Add(Text{.text = "later"});
    // Sits three levels below the button, deeper than later, and still wins because the search
    // finishes one branch before the next.
    Element& deep = frame.AddChild("Inner").AddChild("Label");
    deep.Add(Text{.text = "deep"});
    EXPECT_EQ(FindFirstText(button), &deep) << "the first child's subtree comes before siblings";

    ASSERT_TRUE(SetButtonText("OK", button));
    EXPECT_EQ(deep.Get<Text>()->text, "OK");
    EXPECT_EQ(later.Get<Text>()->text, "later");

    // Added last, yet found first: an element's own text comes before its subtree.
    button.Add(Text{.text = "own"});
    EXPECT_EQ(FindFirstText(button), &button);
}

}  // namespace
}  // namespace engine
