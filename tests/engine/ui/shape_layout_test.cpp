// Scenes for every window shape: the layout chosen by the aspect, the scale alike on both axes,
// anchored and stretched elements, and overrides that come and go with their layout.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/scene_loader.h"

namespace engine {
namespace {

// Landscape has no maxAspect and so takes the windows the other two leave. Tall builds on portrait
// and restates only the column count, which lets the tests tell inherited overrides from its own.
// Felt has no size, because stretching supplies it, and spacing is a single number that must load
// as both axes.
constexpr const char* kScene = R"({
  "layouts": [
    { "name": "landscape", "size": [800, 600] },
    { "name": "portrait", "size": [450, 800], "maxAspect": 0.9,
      "elements": {
        "Hand": { "position": [0, 100], "scale": 1.5 },
        "Hand/Label": { "text": { "fontSize": 30 } },
        "Table": { "layout": { "constraintCount": 4 } } } },
    { "name": "tall", "base": "portrait", "size": [450, 900], "maxAspect": 0.5,
      "elements": { "Table": { "layout": { "constraintCount": 3 } } } } ],
  "children": [
    { "name": "Felt", "stretch": "both" },
    { "name": "Menu", "anchor": "upperRight", "position": [-30, -20], "size": [40, 40] },
    { "name": "Hand", "anchor": "lowerCenter", "position": [0, 60], "size": [300, 100],
      "children": [ { "name": "Label", "size": [100, 20], "text": { "fontSize": 18 } } ] },
    { "name": "Table", "size": [400, 200],
      "layout": { "kind": "grid", "constraint": "fixedColumnCount", "constraintCount": 8,
                  "spacing": 3 } } ] })";

// Each call parses afresh, so overrides applied in one test cannot reach another.
std::unique_ptr<Scene> Load(Vec2 pixels) {
    return ParseScene("S", kScene, "test", pixels);
}

TEST(ShapeLayout, TheWindowsAspectChoosesTheLayoutAndItsDesignSizeFits) {
    // The scale is the smaller of window / design on the two axes, and the root takes the whole
    // window in those units. For 1080x2340 with tall's 450x900 that is min(2.4, 2.6) = 2.4, giving
    // 450 by 975. For 2560x1080 with landscape's 800x600 it is min(3.2, 1.8) = 1.8, giving 1422.2
    // by 600. A window of 900x1000 has an aspect equal to portrait's bound of 0.9 and is expected
    // to get landscape.
    const struct {
        Vec2 pixels;
        const char* layout;
        Vec2 rootUnits;
    } cases[] = {
        {{1080, 2340}, "tall", {450, 975}},  // 9:19.5: the lowest bound above it wins
        {{1080, 1920}, "portrait", {450, 800}},
        {{480, 800}, "portrait", {480, 800}},  // 3:5: a little wider than designed
        {{800, 900}, "portrait", {800 / (900.f / 800), 800}},
        {{900, 1000}, "landscape", {800, 1000 / (900.f / 800)}},  // just past 0.9
        {{800, 600}, "landscape", {800, 600}},
        {{2560, 1080}, "landscape", {2560 / 1.8f, 600}},  // 21:9: wider, never taller
    };
    for (const auto& c : cases) {
        const auto scene = Load(c.pixels);
        EXPECT_EQ(scene->CurrentShapeLayout().name, c.layout) << c.pixels.x << "x" << c.pixels.y;
        // Compared with a tolerance because the root's size comes from divisions such as 800 /
        // 1.125, which floats cannot hold exactly.
        EXPECT_NEAR(scene->Root().Size().x, c.rootUnits.x, 0.01f) << c.pixels.x;
        EXPECT_NEAR(scene->Root().Size().y, c.rootUnits.y, 0.01f) << c.pixels.x;
        // Exact equality is meant: both axes must share one scale, or pictures would be distorted.
        EXPECT_EQ(scene->PixelsPerUnit().x, scene->PixelsPerUnit().y);
    }
}

TEST(ShapeLayout, AnchoredAndStretchedElementsFollowTheWindowsEdges) {
    const auto scene = Load({1920, 1080});  // 1.8 pixels a unit, the root 1066.7 units across
    // Felt fills the root on both axes, so its drawn size equals the window's.
    EXPECT_NEAR(scene->Require("Felt").GetScreenSize().x, 1920, 0.01f);
    EXPECT_NEAR(scene->Require("Felt").GetScreenSize().y, 1080, 0.01f);
    const Vec2 menu = scene->Require("Menu").GetScreenPosition();
    // The offset (-30, -20) counts from the upper right corner in units: 1920 - 54 = 1866 and 1080
    // - 36 = 1044.
    EXPECT_NEAR(menu.x, 1920 - 30 * 1.8f, 0.01f);
    EXPECT_NEAR(menu.y, 1080 - 20 * 1.8f, 0.01f);
    // Anchored to the lower edge, so only its own 60 units count: 60 * 1.8 = 108 pixels.
    EXPECT_NEAR(scene->Require("Hand").GetScreenPosition().y, 60 * 1.8f, 0.01f);

    Element& menuElement = scene->Require("Menu");
    // The setter has to take the anchor into account as the getter does, or the position read back
    // would be off by the anchor's distance from the centre.
    menuElement.SetScreenPosition({1000, 500});
    EXPECT_NEAR(menuElement.GetScreenPosition().x, 1000, 0.01f) << "set and read agree";
    // The height, and with it the scale of 1.8, stays the same; only the root widens, and the
    // stretched element must follow without a reload.
    scene->SetScreenSize({2560, 1080});
    EXPECT_NEAR(scene->Require("Felt").GetScreenSize().x, 2560, 0.01f);
}

TEST(ShapeLayout, OverridesComeWithTheirLayoutAndGoWithIt) {
    const auto scene = Load({800, 600});
    Element& hand = scene->Require("Hand");
    // Looks the layout up anew at every call, so no pointer to it is kept across a change of
    // screen size.
    const auto tableColumns = [&] {
        return scene->Require("Table").Get<Layout>()->constraintCount;
    };
    EXPECT_EQ(hand.LocalPosition(), (Vec2{0, 60}));
    EXPECT_EQ(tableColumns(), 8);

    // 450 / 800 = 0.5625 lies between the bounds 0.5 and 0.9, so portrait applies its overrides to
    // the elements already in the tree; the reference taken above stays in use.
    scene->SetScreenSize({450, 800});
    EXPECT_EQ(hand.LocalPosition(), (Vec2{0, 100}));
    EXPECT_EQ(hand.Scale().x, 1.5f);
    EXPECT_EQ(hand.Require("Label").Get<Text>()->fontSize, 30);
    EXPECT_EQ(tableColumns(), 4);
    EXPECT_EQ(scene->Require("Table").Get<Layout>()->spacing, (Vec2{3, 3}))
        << "what the override leaves out stays";

    // The code's own edits of what no layout overrides are left alone.
    scene->Require("Hand/Label").Edit<Text>()->text = "Ti si na potezu.";
    // 1280 / 720 is about 1.78, so landscape returns. It has no overrides of its own: the values
    // must come from the file's base elements, while the text set by code survives although the
    // same block's fontSize is put back.
    scene->SetScreenSize({1280, 720});
    EXPECT_EQ(hand.LocalPosition(), (Vec2{0, 60})) << "back as the file has it";
    EXPECT_EQ(hand.Scale().x, 1.0f);
    EXPECT_EQ(hand.Require("Label").Get<Text>()->fontSize, 18);
    EXPECT_EQ(hand.Require("Label").Get<Text>()->text, "Ti si na potezu.");
    EXPECT_EQ(tableColumns(), 8);

    // 450 / 1000 = 0.45 is under both bounds and the lower one wins. This goes from landscape
    // straight to tall, so portrait's overrides must arrive through the base alone.
    scene->SetScreenSize({450, 1000});
    EXPECT_EQ(scene->CurrentShapeLayout().name, "tall");
    EXPECT_EQ(tableColumns(), 3) << "its own change over its base's";
    EXPECT_EQ(hand.Scale().x, 1.5f) << "what it takes from its base";
}

TEST(ShapeLayout, ListenersHearOfEveryNewSizeWhileTheirOwnerLives) {
    const auto scene = Load({800, 600});
    int calls = 0;
    auto owner = std::make_shared<bool>(true);
    // The owner only limits the listener's life: the scene must not keep it alive, or the reset
    // below would not silence the calls.
    scene->AddShapeListener(owner, [&] { ++calls; });
    scene->SetScreenSize({800, 600});
    EXPECT_EQ(calls, 0) << "the same size is no change";
    scene->SetScreenSize({450, 800});
    EXPECT_EQ(calls, 1);
    owner.reset();
    // A real change of size, so the unchanged count shows that the listener was dropped with its
    // owner.
    scene->SetScreenSize({800, 600});
    EXPECT_EQ(calls, 1);
}

TEST(ShapeLayout, FaultsInTheLayoutsNameTheirPlace) {
    // The second field is a fragment the message must contain, mostly the offending name. A base
    // has to be listed before the layout that uses it, so naming a later one is refused. An
    // override may change a block the element has but not add one: fontSize for an element without
    // text fails.
    const struct {
        const char* json;
        const char* says;
    } cases[] = {
        {R"({ "layouts": [ { "elements": { "Nowhere": { "size": [1, 1] } } } ] })", "Nowhere"},
        {R"({ "layouts": [ { "size": [0, 600] } ] })", "positive"},
        {R"({ "layouts": [ { "colour": 1 } ] })", "colour"},
        {R"({ "layouts": [] })", "non-empty"},
        {R"({ "layouts": [ { "base": "later" }, { "name": "later" } ] })", "later"},
        {R"({ "layouts": [ { "elements": { "A": { "text": { "fontSize": 9 } } } } ],
              "children": [ { "name": "A" } ] })",
         "no text"},
        {R"({ "children": [ { "name": "A", "anchor": "top" } ] })", "top"},
        {R"({ "children": [ { "name": "A", "stretch": "all" } ] })", "stretch"},
        {R"({ "children": [ { "name": "A", "scrollView": { "content": "C", "indicator": "Bar" },
                              "children": [ { "name": "C" } ] } ] })",
         "Bar"},
    };
    for (const auto& c : cases) {
        try {
            ParseScene("S", c.json, "test.json", {800, 600});
            // Records the failure and goes on, so one fault that loads by mistake does not hide
            // the cases after it.
            ADD_FAILURE() << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine
