/*
 * Shows alerts and the scrollable text through Utils on a scene parsed from inline JSON, then
 * clicks its buttons directly and checks visibility, texts, callbacks and sounds. Info alerts and
 * questions share one panel, so several tests show one popup after another to prove that no
 * button, callback or scroll position is left over from the earlier one. A click runs its action
 * before it returns, so results are checked at once, without advancing frames.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/recording_audio_backend.h"
#include "engine/prefs/prefs_store.h"
#include "engine/ui/element.h"
#include "engine/ui/scene.h"
#include "engine/ui/scene_loader.h"
#include "engine/ui/ui_helpers.h"
#include "shell/sounds.h"
#include "shell/utils.h"
#include "support/recorded_sounds.h"

namespace vorlin {
namespace {

// Both panels start inactive, so a panel found active was opened by the call under test. The tests
// reach elements by these names and this nesting, so a renamed element breaks their paths.
constexpr const char* kPopupScene = R"({"children": [
  {"name": "AlertPanel", "active": false, "size": [800, 600], "children": [
    {"name": "AlertPopup", "size": [400, 300], "children": [
      {"name": "Title", "text": {}}, {"name": "Message", "text": {}},
      {"name": "Buttons", "children": [
        {"name": "OKButton", "size": [80, 40], "button": {}, "children": [{"name": "Label", "text": {}}]},
        {"name": "YesButton", "size": [80, 40], "button": {}, "children": [{"name": "Label", "text": {}}]},
        {"name": "NoButton", "size": [80, 40], "button": {}, "children": [{"name": "Label", "text": {}}]}]}]}]},
  {"name": "ScrollablePanel", "active": false, "size": [800, 600], "children": [
    {"name": "CloseButton", "size": [40, 40], "button": {}},
    {"name": "Container", "size": [600, 400], "scrollView": {"content": "TextContainer"}, "children": [
      {"name": "TextContainer", "size": [600, 2000], "children": [{"name": "Text", "size": [580, 2000], "text": {}}]}]}]}
]})";

// The one alert popup and the scrollable text popup, with the button sound recorded.
class Dialogs : public ::testing::Test, protected test::RecordedSounds {
  protected:
    engine::Element& Alert() { return scene->Require("AlertPanel"); }
    engine::Element& Button(const char* name) {
        return Alert().Require(std::string("AlertPopup/Buttons/") + name);
    }
    std::string Text(const char* path) {
        // The path may name an element with its own text, such as Title, or a button whose text
        // sits in its Label child.
        return engine::FindFirstText(scene->Require(path))->Get<engine::Text>()->text;
    }
    int ButtonSounds() { return static_cast<int>(audio->PlayCountOf("Audio/button")); }

    // Parsed anew for each test, since GoogleTest builds a new fixture every time; changes to the
    // popups do not carry over.
    std::unique_ptr<engine::Scene> scene = engine::ParseScene("Dialogs", kPopupScene, "inline");
};

TEST_F(Dialogs, AnInfoAlertAfterAQuestionShowsOnlyItsOkButton) {
    // The question comes first to leave the yes and no buttons active, which the info alert then
    // has to hide.
    Utils::ShowYesNoAlert(services.texts, "Q", "Really?", Alert(), nullptr, nullptr);
    EXPECT_TRUE(Button("YesButton").IsActive());
    EXPECT_TRUE(Button("NoButton").IsActive());
    EXPECT_FALSE(Button("OKButton").IsActive());
    EXPECT_EQ(Text("AlertPanel/AlertPopup/Buttons/YesButton"), "DA");
    EXPECT_EQ(Text("AlertPanel/AlertPopup/Buttons/NoButton"), "NE");

    Utils::ShowInfoAlert(services.texts, "Title", "Message", Alert(), nullptr);
    EXPECT_TRUE(Alert().IsActive());
    EXPECT_TRUE(Button("OKButton").IsActive());
    EXPECT_FALSE(Button("YesButton").IsActive());
    EXPECT_FALSE(Button("NoButton").IsActive());
    EXPECT_EQ(Text("AlertPanel/AlertPopup/Title"), "Title");
    EXPECT_EQ(Text("AlertPanel/AlertPopup/Message"), "Message");
    EXPECT_EQ(Text("AlertPanel/AlertPopup/Buttons/OKButton"), "OK");
}

TEST_F(Dialogs, OkWithoutCallbackClosesWithTheButtonSoundTwiceAtOnce) {
    Utils::ShowInfoAlert(services.texts, "Title", "Message", Alert(), nullptr);
    Button("OKButton").Click();
    EXPECT_FALSE(Alert().IsActive());
    EXPECT_FALSE(Button("OKButton").IsActive()) << "closing hides every button of the popup";
    // Closing and the click wiring each play the sound, so one click counts 2. A button wired with
    // SetOnClickAction to an action that does not close a popup counts 1, as the last test shows.
    EXPECT_EQ(ButtonSounds(), 2) << "once by closing, once by the wiring";
}

TEST_F(Dialogs, YesClosesFirstSoACallbackMayOpenANewAlert) {
    bool noRan = false;
    // The callback for no comes before the one for yes, so the second lambda is the one this click
    // must run.
    Utils::ShowYesNoAlert(
        services.texts, "Q", "Really?", Alert(), [&] { noRan = true; },
        [&] {
            // If closing came after the callback, it would hide the alert that the callback has
            // just opened.
            EXPECT_FALSE(Alert().IsActive()) << "the popup is closed before the callback runs";
            Utils::ShowInfoAlert(services.texts, "Done", "Now", Alert(), nullptr);
        });
    Button("YesButton").Click();
    EXPECT_FALSE(noRan);
    EXPECT_TRUE(Alert().IsActive());
    // Also proves that the yes callback ran; without it the check inside would be skipped
    // unnoticed.
    EXPECT_EQ(Text("AlertPanel/AlertPopup/Title"), "Done");
    EXPECT_TRUE(Button("OKButton").IsActive());
}

TEST_F(Dialogs, AskingAgainNeverLeavesTheOldCallbacksWired) {
    int first = 0, second = 0;
    Utils::ShowYesNoAlert(services.texts, "Q", "1", Alert(), nullptr, [&] { ++first; });
    Utils::ShowYesNoAlert(services.texts, "Q", "2", Alert(), nullptr, [&] { ++second; });
    // One click tells replacing from adding: if callbacks piled up on the shared button, first
    // would be 1 as well.
    Button("YesButton").Click();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(Dialogs, TheScrollableTextAlwaysOpensAtItsTop) {
    engine::Element& panel = scene->Require("ScrollablePanel");
    engine::Element& container = panel.Require("Container");
    Utils::ShowScrollableTextPopup("long text", panel);
    // The top is y = 1, so 0.2 stands for a text that the player has scrolled most of the way
    // down.
    container.Edit<engine::ScrollView>()->normalizedPosition = {0, 0.2f};
    panel.Require("CloseButton").Click();
    EXPECT_FALSE(panel.IsActive());
    // The same text is shown again, so the return to the top cannot depend on the text having
    // changed.
    Utils::ShowScrollableTextPopup("long text", panel);
    EXPECT_TRUE(panel.IsActive());
    EXPECT_EQ(container.Get<engine::ScrollView>()->normalizedPosition, (engine::Vec2{0, 1}));
    EXPECT_EQ(Text("ScrollablePanel/Container/TextContainer/Text"), "long text");
}

TEST_F(Dialogs, WiringReplacesTheCodeActionAndSoundsAfterIt) {
    engine::Element& button = Button("OKButton");
    int first = 0, second = 0;
    Utils::SetOnClickAction(button, [&] { ++first; });
    Utils::SetOnClickAction(button, [&] {
        ++second;
        // Runs inside the click: the count is still 0 here and 1 once Click has returned. The
        // check of second below proves that this point was reached.
        EXPECT_EQ(ButtonSounds(), 0) << "the sound comes after the action";
    });
    button.Click();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(ButtonSounds(), 1);
}

}  // namespace
}  // namespace vorlin
