/*
 * Checks how scene JSON becomes a tree of elements and how bad input is refused. LoadScene reads a
 * named scene from a directory, while ParseScene takes the JSON text and a file name for its
 * messages; elements are then looked up by slash-separated paths. The sample scene is compared
 * field by field and afterwards played through touches. Single faults run through one
 * parameterised test, which wants a std::runtime_error that starts with the file name and tells
 * the place. Nesting has two separate limits, one for elements and one for raw JSON.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/ui/scene_loader.h"
#include "engine/ui/tree_edit.h"

namespace engine {
namespace {

// Taken from the source path the compiler was given, so the sample scene is looked up beside this
// test and not in a separately configured directory.
const std::filesystem::path kTestAssets = std::filesystem::path(__FILE__).parent_path();

TEST(SceneLoaderTest, LoadsEveryBlock) {
    const auto scene = LoadScene("Sample", kTestAssets, {1600, 1200});
    EXPECT_EQ(scene->Name(), "Sample");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(scene->ScreenSize(), (Vec2{1600, 1200}));

    const Element& board = scene->Require("Board");
    EXPECT_EQ(board.Get<Image>()->tint, (Color{0x17, 0x46, 0x31, 255}));
    const Element& templ = scene->Require("Board/CardTemplate");
    EXPECT_TRUE(templ.IsTemplate());
    EXPECT_EQ(templ.Scale(), (Vec3{0.5f, 0.5f, 0.5f}));
    const Element& menu = scene->Require("Board/MenuButton");
    EXPECT_FLOAT_EQ(menu.Rotation(), 15);
    // In pixels: 80 from the right edge of 1600 and 80 from the top edge of 1200, since y grows
    // upwards.
    EXPECT_EQ(menu.GetScreenPosition(), (Vec2{1520, 1120}));
    const Text& label = *menu.Require("Label").Get<Text>();
    // The markup stays in the loaded string; boldness is checked below as a field of its own.
    EXPECT_EQ(label.text, "<b>Menu</b>");
    EXPECT_EQ(label.color, (Color{255, 255, 255, 255}));
    EXPECT_EQ(label.alignment, Alignment::lowerRight);
    EXPECT_FALSE(label.wrap);
    EXPECT_TRUE(label.bold);

    const Element& panel = scene->Require("MenuPanel");
    // Require finds inactive elements too, so a hidden panel can be inspected without showing it.
    EXPECT_FALSE(panel.IsActive());
    EXPECT_TRUE(panel.BlocksTouches());
    // In y, 1 is the top of the content and 0 the bottom, so 0.5 opens the view halfway.
    EXPECT_EQ(panel.Require("Container").Get<ScrollView>()->normalizedPosition, (Vec2{0, 0.5f}));
    const Layout& grid = *panel.Require("Grid").Get<Layout>();
    EXPECT_EQ(grid.kind, LayoutKind::grid);
    EXPECT_EQ(grid.constraint, GridConstraint::fixedColumnCount);
    EXPECT_EQ(grid.constraintCount, 5);
    EXPECT_EQ(grid.spacing, (Vec2{4, 6}));
    EXPECT_FLOAT_EQ(grid.padding.bottom, 2);
    // Negative spacing must survive loading: it lets neighbouring cards overlap.
    EXPECT_EQ(scene->Require("Board/Hand").Get<Layout>()->spacing, (Vec2{-10, -10}));
}

TEST(SceneLoaderTest, LoadedScenePlaysItsLayoutActions) {
    const auto scene = LoadScene("Sample", kTestAssets);
    // The button's own state does not matter here: its panel is inactive, so the touch is refused
    // and no action runs.
    EXPECT_FALSE(scene->Touch("MenuPanel/CloseButton")) << "hidden";
    EXPECT_TRUE(scene->Touch("Board/MenuButton"));
    EXPECT_TRUE(scene->Require("MenuPanel").IsActive());
    // Touches by position instead of by path, so hit testing takes part. The point comes from the
    // scene itself and stays right if the sample's layout moves.
    EXPECT_TRUE(scene->TouchAt(scene->Require("MenuPanel/CloseButton").GetScreenPosition()));
    EXPECT_FALSE(scene->Require("MenuPanel").IsActive());
    EXPECT_FALSE(scene->Require("Board/Hand").IsActive());

    Element& hand = scene->Require("Board/Hand");
    // The hand is inactive at this point, so it is switched on before a card is put into it.
    hand.SetActive(true);
    Element& card = Instantiate(scene->Require("Board/CardTemplate"), hand);
    // Read straight after Instantiate, with no update call between: the new child must already
    // have its place.
    EXPECT_EQ(card.GetScreenPosition(), (Vec2{400, 80}));
}

// Has to outlive the test cases, because BadScene keeps only a pointer to the characters. The
// brackets balance, so depth is the fault that the expected message names.
const std::string kDeepScene = std::string(20000, '[') + std::string(20000, ']');

// One faulty scene. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct BadScene {
    const char* name;
    const char* json;
    std::vector<std::string> expected;  // parts of the message
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in BadScene's namespace.
// Failures then show the case's name instead of the struct's contents.
void PrintTo(const BadScene& c, std::ostream* os) {
    *os << c.name;
}

class BadSceneTest : public testing::TestWithParam<BadScene> {};

TEST_P(BadSceneTest, FailsNamingFileAndPlace) {
    const BadScene& c = GetParam();
    try {
        // An exception of another type is not caught below and fails the test as well.
        ParseScene("Bad", c.json, "Bad.json");
        FAIL() << "loading must fail";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        // The prefix is the third argument of ParseScene, not the scene's name.
        EXPECT_TRUE(message.starts_with("Bad.json: ")) << message;
        // Each part is searched for on its own, so the wording between the parts and their order
        // may change freely.
        for (const std::string& part : c.expected) {
            EXPECT_NE(message.find(part), std::string::npos) << message << "\nlacks " << part;
        }
    }
}

// The place is given as the element's path, such as Popup/Box. An element without a name is given
// by its index from zero: the second child is children[1].
INSTANTIATE_TEST_SUITE_P(
    Faults, BadSceneTest,
    testing::Values(
        BadScene{"BadJson", R"({"children": [)", {"invalid JSON"}},
        // Elements are read by recursion, one call per level.
        BadScene{"NestedBeyondTheLimit", kDeepScene.c_str(), {"nested deeper than 136 levels"}},
        // A number beyond a double's range is refused like any other invalid JSON.
        BadScene{"NumberBeyondRange",
                 R"({"children": [{"name": "A", "size": [1e400, 1]}]})",
                 {"invalid JSON"}},
        BadScene{"UnknownTopKey", R"({"elements": []})", {"unknown key \"elements\""}},
        BadScene{"UnknownKeyNested",
                 R"({"children": [{"name": "Popup", "children": [{"name": "Box", "colour": 1}]}]})",
                 {"element \"Popup/Box\"", "unknown key \"colour\""}},
        BadScene{"UnknownKeyInBlock",
                 R"({"children": [{"name": "Title", "text": {"txt": "x"}}]})",
                 {"element \"Title\"", "\"txt\" in \"text\""}},
        BadScene{"MissingName",
                 R"({"children": [{"name": "A"}, {"size": [1, 1]}]})",
                 {"element \"children[1]\"", "\"name\""}},
        BadScene{"WrongKind",
                 R"({"children": [{"name": "A", "position": [1]}]})",
                 {"element \"A\"", "\"position\" must be [x, y]"}},
        BadScene{"BadAlignment",
                 R"({"children": [{"name": "A", "layout": {"childAlignment": "top"}}]})",
                 {"element \"A\"", "unknown alignment \"top\""}},
        BadScene{"BadColor",
                 R"({"children": [{"name": "A", "image": {"tint": [300, 0, 0]}}]})",
                 {"element \"A\"", "\"tint\""}},
        BadScene{"ActionPathLeadsNowhere",
                 R"({"children": [{"name": "Menu", "children": [
                        {"name": "Open", "button": {"onClick": [{"show": "Panel/Box"}]}}]},
                    {"name": "Panel"}]})",
                 {"element \"Menu/Open\"", "\"Panel/Box\"", "no child \"Box\""}},
        BadScene{"UnknownAction",
                 R"({"children": [{"name": "B", "button": {"onClick": [{"open": "B"}]}}]})",
                 {"element \"B\"", "\"open\""}},
        BadScene{"ScrollContentMissing",
                 R"({"children": [{"name": "Container", "scrollView": {"content": "Text"}}]})",
                 {"element \"Container\"", "\"Text\" is not a child"}}),
    [](const auto& testInfo) { return testInfo.param.name; });

// Elements nested `levels` deep, one in another.
std::string NestedScene(int levels) {
    // The outer object and its array make 2 JSON levels and each element adds 2 more, so n
    // elements nest 2 + 2n deep. The innermost element gets an empty children array.
    std::string json = R"({"children": [)";
    for (int i = 0; i < levels; ++i) json += R"({"name": "E", "children": [)";
    for (int i = 0; i < levels; ++i) json += "]}";
    return json + "]}";
}

TEST(SceneLoaderTest, ElementsNestAtMost64Deep) {
    const auto scene = ParseScene("Deep", NestedScene(64), "Deep.json");
    std::string deepest = "E";
    // The path starts with one name and gains 63 more, which makes 64.
    for (int i = 1; i < 64; ++i) deepest += "/E";
    EXPECT_NE(scene->Find(deepest), nullptr);
    // Thousands of levels would overflow the stack in every pass over the tree: the elements'
    // limit refuses one level too many, the JSON's refuses thousands before they are read.
    const struct {
        // With 65 elements the JSON is 2 + 130 = 132 deep, under its limit of 136, so the
        // elements' own limit must answer. With 100000 it is 200002 deep and the JSON limit
        // answers first.
        int levels;
        const char* reason;
    } cases[] = {{65, "elements nest deeper than 64 levels"},
                 {100000, "nested deeper than 136 levels"}};
    for (const auto& c : cases) {
        try {
            ParseScene("Deep", NestedScene(c.levels), "Deep.json");
            // FAIL leaves the whole test, so the second case is not tried if the first one loads.
            FAIL() << c.levels << " levels must be refused";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(SceneLoaderTest, MissingFileNamesIt) {
    try {
        // The name is given without an extension; the message must show the file name with .json
        // added.
        LoadScene("NoSuchScene", kTestAssets);
        FAIL() << "loading must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("NoSuchScene.json"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace engine
