/*
 * Checks how elements are copied from a template and how a copy is taken out of the tree and put
 * back. The fixture builds an inactive, scaled-down template with a button and children, plus an
 * empty-handed container; Instantiate copies the template's subtree into the container. A copy
 * resets its own scale, active flag and template flag, keeps the rest of its layout, and drops the
 * click handlers set from code.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/ui/scene.h"
#include "engine/ui/tree_edit.h"

namespace engine {
namespace {

class TemplateTest : public testing::Test {
  protected:
    TemplateTest() {
        templ.SetTemplate(true);
        templ.SetActive(false);
        templ.SetScale({0.4f, 0.4f, 0.4f});
        templ.SetSize({70, 100});
        // This action is data of the layout, while the handler set next is code; the tests tell
        // the two apart by the panel's state and by codeClicks.
        templ.Add(Button{.layoutActions = {{LayoutAction::Kind::show, "Panel"}}});
        templ.SetOnClick([this] { ++codeClicks; });
        Element& image = templ.AddChild("Image");
        image.Add(Image{.resourcePath = "Images/card_back"});
        templ.AddChild("Indicator").SetActive(false);
        container.AddChild("Existing");
        // Hidden at first, so that finding it active proves the copied action ran.
        scene.Root().AddChild("Panel").SetActive(false);
    }
    Scene scene{"S"};
    // Must follow the scene, since members are initialised in order of declaration.
    Element& templ = scene.Root().AddChild("TableCardTemplate");
    Element& container = scene.Root().AddChild("TableCards");
    int codeClicks = 0;
};

TEST_F(TemplateTest, CopyIsTheLastChildShownAtScaleOne) {
    Element& copy = Instantiate(templ, container);
    // Stops here if the count is wrong, before Child(1) is read.
    ASSERT_EQ(container.ChildCount(), 2u);
    EXPECT_EQ(&container.Child(1), &copy);
    EXPECT_EQ(copy.Name(), "TableCardTemplate");
    // The template's 0.4 is not carried over, though its size is.
    EXPECT_EQ(copy.Scale(), (Vec3{1, 1, 1}));
    EXPECT_TRUE(copy.IsActive());
    EXPECT_FALSE(copy.IsTemplate());
    EXPECT_TRUE(copy.IsActiveInHierarchy());
    EXPECT_EQ(copy.Size(), (Vec2{70, 100}));
    ASSERT_NE(copy.Find("Image"), nullptr);
    EXPECT_EQ(copy.Require("Image").Get<Image>()->resourcePath, "Images/card_back");
    EXPECT_FALSE(copy.Require("Indicator").IsActive()) << "children keep their own flags";
}

TEST_F(TemplateTest, CopyKeepsLayoutActionsButNotCodeActions) {
    Element& copy = Instantiate(templ, container);
    EXPECT_TRUE(scene.Touch("TableCards/TableCardTemplate"));
    EXPECT_TRUE(scene.Require("Panel").IsActive());
    // The copied button was touched, yet the template's handler, which captures this fixture, must
    // not run.
    EXPECT_EQ(codeClicks, 0);
    EXPECT_TRUE(copy.Get<Button>()->codeActions.empty());
}

TEST_F(TemplateTest, CopyAndTemplateAreIndependent) {
    Element& copy = Instantiate(templ, container);
    copy.Require("Image").Edit<Image>()->resourcePath = "Images/Deck/A-H";
    copy.Require("Indicator").SetActive(true);
    copy.AddChild("Extra");
    EXPECT_EQ(templ.Require("Image").Get<Image>()->resourcePath, "Images/card_back");
    EXPECT_FALSE(templ.Require("Indicator").IsActive());
    EXPECT_EQ(templ.ChildCount(), 2u);

    // The reverse direction: a later change to the template leaves the earlier copy white, but the
    // next copy takes it.
    templ.Require("Image").Edit<Image>()->tint = {1, 2, 3, 4};
    EXPECT_EQ(copy.Require("Image").Get<Image>()->tint, (Color{255, 255, 255, 255}));
    Instantiate(templ, container);
    // Index 2, after Existing and the first copy.
    EXPECT_EQ(container.Child(2).Require("Image").Get<Image>()->tint, (Color{1, 2, 3, 4}));
}

TEST_F(TemplateTest, TemplateItselfIsNeverTouched) {
    // Activated on purpose, so that the template flag alone keeps it and its children out of
    // touches.
    templ.SetActive(true);
    EXPECT_FALSE(templ.IsActiveInHierarchy());
    EXPECT_FALSE(templ.Require("Image").IsActiveInHierarchy());
    EXPECT_FALSE(scene.Touch("TableCardTemplate"));
    EXPECT_EQ(scene.HitTest(templ.GetScreenPosition()), nullptr);
    EXPECT_EQ(codeClicks, 0);
}

// A copy taken out to be used again: gone for everyone who watched it, back as it was.
TEST_F(TemplateTest, ACopyTakenOutIsGoneForItsWatchersAndComesBackShown) {
    Element& copy = Instantiate(templ, container);
    // Weak tokens, as a watcher would hold them: they expire when the element leaves the tree,
    // although the object itself lives on.
    const std::weak_ptr<const bool> watched = copy.AliveToken();
    const std::weak_ptr<const bool> watchedImage = copy.Require("Image").AliveToken();
    // Hidden before removal, so that the active flag seen after Reattach must have been set again.
    copy.SetActive(false);
    // Ownership passes to the caller, so nothing is destroyed or left waiting to be freed.
    std::unique_ptr<Element> spare = TakeOut(copy);
    EXPECT_EQ(container.ChildCount(), 1u);
    EXPECT_TRUE(watched.expired());
    EXPECT_TRUE(watchedImage.expired());
    EXPECT_FALSE(spare->IsDestroyed());
    EXPECT_EQ(scene.PendingFrees(), 0u);

    Element& back = Reattach(std::move(spare), scene.Root().Require("Panel"));
    EXPECT_EQ(&back, &scene.Root().Require("Panel/TableCardTemplate"));
    // This is the copy's own flag; the panel it now sits in is still hidden.
    EXPECT_TRUE(back.IsActive());
    EXPECT_FALSE(back.AliveToken().expired());
    EXPECT_EQ(back.Require("Image").Get<Image>()->resourcePath, "Images/card_back");
    // The root has no parent to be taken from.
    EXPECT_THROW(TakeOut(scene.Root()), std::logic_error);
}

}  // namespace
}  // namespace engine
