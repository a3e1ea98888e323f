/*
 * Checks what a click does to a small scene and how elements cope with being destroyed while their
 * own code runs. A click first applies the actions stored in the Button, then calls the handler
 * set from code. Destroy takes an element out of the tree and expires its token at once, but its
 * memory stays until CollectGarbage, so references to it can still be read in between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/scene.h"
#include "engine/ui/tree_edit.h"

namespace engine {
namespace {

class ButtonTest : public testing::Test {
  protected:
    ButtonTest() {
        panel.SetActive(false);
        ok.Add(Button{.layoutActions = {{LayoutAction::Kind::show, "Panel"},
                                        {LayoutAction::Kind::toggle, "Panel/Extra"}}});
        panel.AddChild("Extra");
    }
    // Comes first because the references below are made from its root.
    Scene scene{"S"};
    Element& panel = scene.Root().AddChild("Panel");
    Element& ok = scene.Root().AddChild("OKButton");
    std::vector<std::string> log;
};

TEST_F(ButtonTest, WiringReplacesCodeActionsAndKeepsLayoutActions) {
    ok.SetOnClick([this] { log.push_back("first"); });
    ok.SetOnClick(
        [this] { log.push_back(panel.IsActive() ? "second after show" : "second before show"); });
    ok.Click();
    EXPECT_EQ(log, (std::vector<std::string>{"second after show"}));
    EXPECT_FALSE(scene.Require("Panel/Extra").IsActive()) << "toggled off";

    ok.ClearCodeActions();
    // Without the handler the log stays at one entry, while the stored toggle still flips Extra
    // back on.
    ok.Click();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(scene.Require("Panel/Extra").IsActive()) << "toggled on again";
}

TEST_F(ButtonTest, WiringAnElementWithoutButtonThrows) {
    EXPECT_THROW(panel.SetOnClick([] {}), std::runtime_error);
}

TEST_F(ButtonTest, HandlerMayRewireItsOwnButton) {
    auto counter = std::make_shared<int>(0);
    // The inner SetOnClick replaces the handler that is running. Its captures must stay valid
    // until it returns, since counter is used afterwards.
    ok.SetOnClick([this, counter] {
        ok.SetOnClick([this] { log.push_back("rewired"); });
        log.push_back("original, count " + std::to_string(++*counter));
    });
    ok.Click();
    ok.Click();
    EXPECT_EQ(log, (std::vector<std::string>{"original, count 1", "rewired"}));
}

TEST_F(ButtonTest, HandlerThatResetsItsOwnContainerIsSafe) {
    Element& hand = scene.Root().AddChild("Hand");
    Element& card = hand.AddChild("Card");
    card.Add(Button{});
    card.SetSize({50, 80});
    const std::weak_ptr<const bool> alive = card.AliveToken();
    auto captured = std::make_shared<std::string>("kept alive");
    card.SetOnClick([this, &hand, captured] {
        DestroyChildren(hand);
        log.push_back(*captured);  // the handler's state outlives its button's destruction
        Element& redrawn = hand.AddChild("Card");
        redrawn.Add(Button{});
    });
    EXPECT_TRUE(scene.TouchAt(card.GetScreenPosition()));
    EXPECT_EQ(log, (std::vector<std::string>{"kept alive"}));
    ASSERT_EQ(hand.ChildCount(), 1u);
    // The old card is still waiting to be freed, so the new one cannot have been given its
    // address.
    EXPECT_NE(&hand.Child(0), &card);
    EXPECT_TRUE(alive.expired());
    EXPECT_EQ(scene.PendingFrees(), 1u);
    scene.CollectGarbage();
    EXPECT_EQ(scene.PendingFrees(), 0u);
}

TEST_F(ButtonTest, DestroyedElementLeavesTheTreeAtOnce) {
    Element& hand = scene.Root().AddChild("Hand");
    Element& card = hand.AddChild("Card");
    Element& image = card.AddChild("Image");
    const auto imageAlive = image.AliveToken();
    Destroy(card);
    EXPECT_EQ(scene.Find("Hand/Card"), nullptr);
    EXPECT_EQ(hand.ChildCount(), 0u);
    EXPECT_TRUE(card.IsDestroyed());
    EXPECT_FALSE(card.IsActiveInHierarchy());
    EXPECT_TRUE(imageAlive.expired()) << "descendants expire with it";
    Destroy(card);  // twice is harmless
    EXPECT_THROW(Destroy(scene.Root()), std::logic_error);
}

TEST_F(ButtonTest, VisitorMayDestroyWhatItWalks) {
    Element& hand = scene.Root().AddChild("Hand");
    for (int i = 0; i < 3; ++i) hand.AddChild("Card" + std::to_string(i)).AddChild("Image");
    std::vector<std::string> seen;
    // Card0 destroys itself and its siblings during the walk: its own Image and the cards after it
    // must then be skipped.
    hand.ForEach([&](Element& e) {
        seen.push_back(e.Name());
        if (e.Name() == "Card0") DestroyChildren(hand);
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"Hand", "Card0"}));
}

}  // namespace
}  // namespace engine
