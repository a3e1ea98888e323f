// The game screen's layout file, at every shape of window it serves: every element the
// controllers look up exists, the popups start hidden and keep touches off the board, the
// invisible slots the animations aim at are where the real cards are drawn, and nothing the
// player needs falls outside the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/scene_loader.h"
#include "engine/ui/tree_edit.h"
#include "engine/ui/ui_helpers.h"
#include "shell/go_names.h"

namespace vorlin {
namespace {

using engine::Element;
using engine::Vec2;

// The element of each UI field of the game screen's controllers (docs/game-scene.md).
const std::vector<std::string> kFieldPaths = {
    "MenuPanel", "MenuPanel/Menu/RestartButton", "MenuPanel/Menu/HomeButton", "GameTypeButton",
    "RewardButton", "ExitPanel", "ExitPanel/ExitToHomeButton", "ExitPanel/CloseAppButton",
    "ExitPanel/CancelExitButton", "NotchGroupTemplate", "SmallNotchGroupTemplate", "TPNotches",
    "BPNotches", "TPName", "BPName", "PlayerCardTemplate", "TPCards", "BPCards", "TPCardsPH",
    "BPCardsPH", "TableCardTemplate", "TableCards", "TableCardsPH", "EndPanel", "AlertPanel",
    "ScrollableTextPanel", "TakenCardsPanel", "TPTaken", "BPTaken", "TPTakenButton",
    "BPTakenButton", "SingleGamePointsTemplate", "TPPoints", "BPPoints", "Deck", "TPDealingPH",
    "TableDealingPH", "BPDealingPH", "MoveDescriptionText",
    // The menu's own controller.
    "MenuButton", "MenuPanel/Menu/RulesButton", "MenuPanel/Menu/FAQButton",
    "MenuPanel/Menu/SoundButton", "MenuPanel/Menu/SortingButton", "MenuPanel/Menu/ContactButton",
    "MenuPanel/Menu/StatisticsButton", "StatisticsPanel"};

// The elements that are copied to make cards, notch groups and point rows. Their names are used as
// paths without a parent, so they have to lie directly under the root.
const std::vector<std::string> kTemplates = {"PlayerCardTemplate", "TableCardTemplate",
                                             "NotchGroupTemplate", "SmallNotchGroupTemplate",
                                             "SingleGamePointsTemplate"};

// The size of this list also tells how many of the root's last children must be popups, so a popup
// added here needs its place at the end of the scene's root too.
const std::vector<std::string> kPopups = {"MenuPanel", "TakenCardsPanel", "ScrollableTextPanel",
                                          "EndPanel",  "StatisticsPanel", "ExitPanel",
                                          "AlertPanel"};

// The statistics screen's rows, each with its label and the figure of each variant.
const std::vector<std::string> kStatisticsRows = {"HeaderRow",  "PlayedRow",    "WonRow",
                                                  "WinRateRow", "BestScoreRow", "WorstScoreRow"};

// Appends the number without padding: "Card" and 3 give "Card3". Whether counting starts at 0 or 1
// is up to the caller, and differs between the groups below.
std::string Numbered(const std::string& prefix, int n) {
    return prefix + std::to_string(n);
}

// The children the code finds below the fields, by the names it uses.
std::vector<std::string> NamedChildPaths() {
    // Names the code shares come from GONames, so renaming one there without renaming the element
    // in the scene file makes its path fail to resolve.
    const std::string alert = "AlertPanel/" + GONames::alertPopup + "/";
    const std::string buttons = alert + GONames::alertButtons + "/";
    std::vector<std::string> paths = {
        "MenuPanel/" + GONames::menuList + "/" + GONames::menuTitleContainer + "/" +
            GONames::menuTitle,
        "MenuPanel/" + GONames::menuBackgroundButton,
        "GameTypeButton/" + GONames::regularImage,
        "GameTypeButton/" + GONames::reverseImage,
        "TPName/" + GONames::playerName,
        "BPName/" + GONames::playerName,
        "TableCardTemplate/" + GONames::tableCardImage,
        "TableCardTemplate/" + GONames::cardIndicator,
        alert + GONames::alertTitle,
        alert + GONames::alertMessage,
        buttons + GONames::alertOK,
        buttons + GONames::alertYes,
        buttons + GONames::alertNo,
        "ScrollableTextPanel/CloseButton",
        "ScrollableTextPanel/Container/TextContainer/Text",
        "StatisticsPanel/Box/Title",
        "StatisticsPanel/Box/LongestStreak",
        "StatisticsPanel/Box/CurrentStreak",
        "StatisticsPanel/Box/Note",
        "StatisticsPanel/Box/ResetButton",
        "StatisticsPanel/Box/CloseButton",
        "TakenCardsPanel/" + GONames::takenCardsGridContainer + "/" + GONames::takenCardsGrid,
        "TakenCardsPanel/" + GONames::takenCardsCloseButton,
        "TPTaken/" + GONames::playerDeckCardImage,
        "BPTaken/" + GONames::playerDeckCardImage,
        "Deck/" + GONames::deckCardImage,
        "Deck/" + GONames::deckButton,
        "Deck/" + GONames::deckLabel,
        "EndPanel/NewGameButton",
        "EndPanel/RestartGameButton",
        "EndPanel/NewDeckButton",
        "SingleGamePointsTemplate/Ordinal",
        "SingleGamePointsTemplate/Value",
    };
    for (const char* group : {"NotchGroupTemplate", "SmallNotchGroupTemplate"}) {
        const std::string base = std::string(group) + "/";
        paths.push_back(base + GONames::verticalNotch);
        // The horizontal strokes are numbered from 1 to 4, unlike the cards and placeholders
        // further down, which start at 0.
        for (int j = 1; j <= 4; ++j) {
            paths.push_back(base + GONames::horizontalNotches + "/" +
                            Numbered(GONames::horizontalNotchPrefix, j));
        }
    }
    for (const char* data : {"OpponentData", "MyData"}) {
        const std::string base = std::string("EndPanel/Panel/") + data + "/";
        for (const char* child : {"Name", "Points", "Notches", "Total"}) {
            paths.push_back(base + child);
        }
        paths.push_back(base + GONames::winnerIndicator);
    }
    // The shuffled cards and the table's placeholders both come in fours, so one loop serves both.
    // A table placeholder needs its image child as well, because that is where a flying card
    // lands.
    for (int b = 0; b < 4; ++b) {
        paths.push_back("Deck/" + GONames::shufflingCards + "/" +
                        Numbered(GONames::shuffleCardPrefix, b));
        paths.push_back("TableCardsPH/" + Numbered(GONames::placeholderCard, b) + "/" +
                        GONames::tableCardImage);
    }
    // Six placeholders for each hand, numbered from 0, one for each card of a full hand.
    for (int k = 0; k < 6; ++k) {
        paths.push_back("TPCardsPH/" + Numbered(GONames::placeholderCard, k));
        paths.push_back("BPCardsPH/" + Numbered(GONames::placeholderCard, k));
    }
    for (const std::string& row : kStatisticsRows) {
        for (const char* cell : {"Label", "Regular", "Reverse"}) {
            paths.push_back("StatisticsPanel/Box/Figures/" + row + "/" + cell);
        }
    }
    return paths;
}

// A screen rectangle in pixels, ignoring rotation.
struct Rect {
    // Screen y grows upwards, so bottom is the smaller number. ScreenRect fills these in by
    // position, so the order of the fields matters.
    float left, bottom, right, top;
};

// Works from the centre outwards: a centre of (100, 50) and a size of 40 by 20 give left 80,
// bottom 40, right 120, top 60. The absolute value keeps left below right even when a negative
// scale mirrors the element.
Rect ScreenRect(const Element& e) {
    const Vec2 c = e.GetScreenPosition();
    const Vec2 s = e.GetScreenSize();
    const float w = std::fabs(s.x) / 2;
    const float h = std::fabs(s.y) / 2;
    return {c.x - w, c.y - h, c.x + w, c.y + h};
}

// The comparisons are strict, so rectangles that only share an edge don't overlap: one that ends
// at x = 10 and one that starts there are apart.
bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Touching the window's edge still counts as on screen, but there is no tolerance: a fraction of a
// pixel beyond it fails.
bool OnScreen(const Rect& r, Vec2 screen) {
    return r.left >= 0 && r.bottom >= 0 && r.right <= screen.x && r.top <= screen.y;
}

std::string Describe(const Rect& r) {
    return "[" + std::to_string(r.left) + ", " + std::to_string(r.bottom) + " .. " +
           std::to_string(r.right) + ", " + std::to_string(r.top) + "]";
}

// One window size to run all the layout tests at. The name becomes part of the test's name, so it
// may hold only letters, digits and underscores and must differ from the others.
struct WindowShape {
    const char* name;
    Vec2 pixels;
    const char* layout;  // the one chosen for it
};

// GoogleTest finds this by argument-dependent lookup and prints the shape's name in its reports;
// without it the parameter would be shown as raw bytes.
void PrintTo(const WindowShape& shape, std::ostream* os) {
    *os << shape.name;
}

// The sizes lie on both sides of each change of layout, by width over height: 0.46 is tall and
// 0.56 portrait, 0.75 is portrait and 1 landscape, 1.5 is landscape and 1.6 wide, 1.78 is wide and
// 2.13 ultrawide. Moving a limit in the layout file may call for another size here.
const WindowShape kShapes[] = {
    {"Phone9x21", {1080, 2520}, "tall"},
    {"Phone9x195", {1080, 2340}, "tall"},
    {"Phone9x16", {1080, 1920}, "portrait"},
    {"Phone3x5", {480, 800}, "portrait"},
    {"Tablet3x4", {768, 1024}, "portrait"},
    {"Square", {800, 800}, "landscape"},
    {"Classic4x3", {800, 600}, "landscape"},
    {"Large4x3", {1600, 1200}, "landscape"},
    {"Wide3x2", {1080, 720}, "landscape"},
    {"Wide16x10", {1280, 800}, "wide"},
    {"Wide16x9", {1280, 720}, "wide"},
    {"FullHd", {1920, 1080}, "wide"},
    {"Ultrawide21x9", {2560, 1080}, "ultrawide"},
    {"Short1280x600", {1280, 600}, "ultrawide"},
};

// A phone held upright: 9:21 to 3:5 (a tablet upright gets the portrait layout too, but with
// room to spare across).
bool IsPhone(const WindowShape& shape) {
    // The limit itself is included: 480 / 800 = 0.6 is a phone, while 768 / 1024 = 0.75 is not.
    return shape.pixels.x / shape.pixels.y <= 0.6f;
}

// GoogleTest builds a new fixture for each test and shape, so every test has a freshly loaded
// scene and may deal cards, show popups or change texts without putting them back.
class GameSceneLayoutTest : public testing::TestWithParam<WindowShape> {
  protected:
    // Has to stay declared above screen: members are initialised in the order of their
    // declaration, and screen asks the loaded scene for its size.
    std::unique_ptr<engine::Scene> scene =
        engine::LoadScene("GameScene", VORLIN_ASSETS_DIR, GetParam().pixels);
    Vec2 screen = scene->ScreenSize();

    // A path that doesn't resolve throws, which is what the test of all the paths looks for; in
    // the other tests the exception ends the test as failed.
    Element& At(const std::string& path) { return scene->Require(path); }

    // Entry k of the result is the placeholder numbered k, so callers can compare it with the k-th
    // card they dealt. Asking for more slots than the container has throws through At.
    std::vector<Element*> Slots(const std::string& container, int count) {
        std::vector<Element*> slots;
        for (int k = 0; k < count; ++k) {
            slots.push_back(&At(container + "/" + Numbered(GONames::placeholderCard, k)));
        }
        return slots;
    }

    // The twelve places of two full hands, as obstacles for what lies between and beside them. The
    // placeholders stand in for the cards, so no hand has to be dealt first.
    std::vector<Rect> HandSlotRects() {
        std::vector<Rect> rects;
        for (const char* hand : {"TPCardsPH", "BPCardsPH"}) {
            for (Element* slot : Slots(hand, 6)) rects.push_back(ScreenRect(*slot));
        }
        return rects;
    }

    // Copies the template n times into the container and returns the copies in the order they were
    // added. They stay in the scene, so a second call for the same container adds to the first: 4
    // cards and then 8 more make 12.
    std::vector<Element*> Deal(const std::string& templ, const std::string& container, int n) {
        std::vector<Element*> cards;
        for (int i = 0; i < n; ++i) cards.push_back(&engine::Instantiate(At(templ), At(container)));
        return cards;
    }

    // Children of the root are drawn in order, so a higher index means drawn later and on top. An
    // unknown name records a failure and returns -1, but the test goes on.
    int RootIndex(const std::string& name) {
        const Element& root = scene->Root();
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            if (root.Child(i).Name() == name) return static_cast<int>(i);
        }
        ADD_FAILURE() << name << " is no child of the root";
        return -1;
    }
};

TEST_P(GameSceneLayoutTest, EveryFieldAndNamedChildResolves) {
    // One missing element doesn't stop the loops, so a single run lists every path that fails to
    // resolve.
    for (const std::string& path : kFieldPaths) EXPECT_NO_THROW(At(path)) << path;
    for (const std::string& path : NamedChildPaths()) EXPECT_NO_THROW(At(path)) << path;
}

TEST_P(GameSceneLayoutTest, TemplatesAndHiddenElements) {
    for (const std::string& name : kTemplates) {
        EXPECT_TRUE(At(name).IsTemplate()) << name;
        // Being a direct child of the root is checked on its own, because resolving the bare name
        // does not by itself compare the parent.
        EXPECT_EQ(At(name).Parent(), &scene->Root()) << name;
    }
    for (const std::string& name : kPopups) {
        EXPECT_FALSE(At(name).IsActive()) << name;
        // The flag is read while the popup is still hidden; it must already be set in the scene
        // file to take effect the moment the popup is shown.
        EXPECT_TRUE(At(name).BlocksTouches()) << name;
    }
    // Shown by the code only when they mean something.
    for (const char* path :
         {"TableCardTemplate/Indicator", "EndPanel/Panel/OpponentData/WinnerIndicator",
          "EndPanel/Panel/MyData/WinnerIndicator"}) {
        EXPECT_FALSE(At(path).IsActive()) << path;
    }
    // The dealing layers and placeholders show nothing of their own.
    for (const char* path : {"TPDealingPH", "TableDealingPH", "BPDealingPH"}) {
        // The layers that carry flying cards start empty and without an offset; a child left in
        // one would be drawn over the board all the time.
        EXPECT_EQ(At(path).ChildCount(), 0u) << path;
        EXPECT_EQ(At(path).LocalPosition(), (Vec2{0, 0})) << path;
    }
    for (const char* hand : {"TPCardsPH", "BPCardsPH"}) {
        for (Element* slot : Slots(hand, 6)) {
            EXPECT_EQ(slot->Get<engine::Image>(), nullptr) << slot->Path();
        }
    }
}

// Texts are set through an element's first text label, strokes are aligned through their
// container's layout and plates are tinted through their image: each must be there.
TEST_P(GameSceneLayoutTest, ElementsHaveWhatTheCodeEdits) {
    for (const char* path : {"GameTypeButton",
                             "TPPoints",
                             "BPPoints",
                             "MoveDescriptionText",
                             "Deck/DeckLabel",
                             "TPName/Name",
                             "BPName/Name",
                             "MenuPanel/Menu/MenuTitleContainer/MenuTitle",
                             "MenuPanel/Menu/RestartButton",
                             "MenuPanel/Menu/RulesButton",
                             "MenuPanel/Menu/FAQButton",
                             "MenuPanel/Menu/SoundButton",
                             "MenuPanel/Menu/SortingButton",
                             "MenuPanel/Menu/ContactButton",
                             "MenuPanel/Menu/HomeButton",
                             "ExitPanel/ExitToHomeButton",
                             "ExitPanel/CloseAppButton",
                             "ExitPanel/CancelExitButton",
                             "EndPanel/NewGameButton",
                             "EndPanel/RestartGameButton",
                             "EndPanel/NewDeckButton",
                             "EndPanel/Panel/OpponentData/WinnerIndicator",
                             "EndPanel/Panel/MyData/WinnerIndicator",
                             "EndPanel/Panel/MyData/Name",
                             "EndPanel/Panel/MyData/Total",
                             "AlertPanel/AlertPopup/Title",
                             "AlertPanel/AlertPopup/Message",
                             "AlertPanel/AlertPopup/Buttons/OKButton",
                             "AlertPanel/AlertPopup/Buttons/YesButton",
                             "AlertPanel/AlertPopup/Buttons/NoButton",
                             "SingleGamePointsTemplate/Ordinal",
                             "SingleGamePointsTemplate/Value"}) {
        // Looks anywhere below the path, so the text may be the element's own or belong to a
        // child.
        EXPECT_NE(engine::FindFirstText(At(path)), nullptr) << path;
    }
    // The first text found is the one the code changes. Another text put ahead of the label inside
    // this button would be overwritten in its place, so the label's name is checked too.
    EXPECT_EQ(engine::FindFirstText(At("GameTypeButton"))->Name(), "Label");

    // The containers that get their children at run time or have them realigned; without a Layout
    // nothing would arrange those children.
    for (const char* path :
         {"TPCards", "BPCards", "TableCards", "TPNotches", "BPNotches",
          "NotchGroupTemplate/HorizontalNotches", "SmallNotchGroupTemplate/HorizontalNotches",
          "TakenCardsPanel/GridContainer/Grid", "EndPanel/Panel/MyData/Points",
          "EndPanel/Panel/MyData/Notches", "AlertPanel/AlertPopup/Buttons"}) {
        EXPECT_NE(At(path).Get<engine::Layout>(), nullptr) << path;
    }
    for (const char* path : {"TPName", "BPName"}) {
        EXPECT_NE(At(path).Get<engine::Image>(), nullptr) << path;
    }
    // These react to touches through a Button of their own; one on a child element would not
    // satisfy the lookup here.
    for (const char* path : {"PlayerCardTemplate", "TableCardTemplate", "Deck/DeckButton",
                             "TPTakenButton", "BPTakenButton"}) {
        EXPECT_NE(At(path).Get<engine::Button>(), nullptr) << path;
    }
}

// Closing an alert hides every button inside it; any other button there would never come back.
TEST_P(GameSceneLayoutTest, AlertHoldsNoButtonsButItsAnswers) {
    std::vector<std::string> buttons;
    // ForEach goes through the whole tree below the alert, hidden elements included, as the alert
    // itself is hidden at this point.
    At("AlertPanel").ForEach([&](Element& e) {
        if (e.Get<engine::Button>()) buttons.push_back(e.Name());
    });
    // Sorted so that the buttons may change places in the scene; only the set of names matters.
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, (std::vector<std::string>{"NoButton", "OKButton", "YesButton"}));
}

TEST_P(GameSceneLayoutTest, FlyingCardsAndPopupsAreDrawnOnTop) {
    for (const char* layer : {"TPDealingPH", "TableDealingPH", "BPDealingPH"}) {
        for (const char* below : {"TPCards", "BPCards", "TableCards", "Deck"}) {
            // Cards in flight are children of these layers, so the layer's place among the root's
            // children decides what they pass over.
            EXPECT_GT(RootIndex(layer), RootIndex(below)) << layer << " over " << below;
        }
    }
    const Element& root = scene->Root();
    const auto count = static_cast<int>(root.ChildCount());
    for (const std::string& popup : kPopups) {
        // With 30 children under the root and seven popups, the popups must take the indices 23 to
        // 29, whatever their order among themselves, and the alert the last one, 29, so that it
        // can open over any other popup.
        EXPECT_GE(RootIndex(popup), count - static_cast<int>(kPopups.size())) << popup;
    }
    EXPECT_EQ(RootIndex("AlertPanel"), count - 1);
}

TEST_P(GameSceneLayoutTest, HandSlotsLieOnScreenLeftToRight) {
    for (const char* hand : {"TPCardsPH", "BPCardsPH"}) {
        SCOPED_TRACE(hand);
        const std::vector<Element*> slots = Slots(hand, 6);
        for (std::size_t k = 0; k < slots.size(); ++k) {
            EXPECT_TRUE(OnScreen(ScreenRect(*slots[k]), screen)) << Describe(ScreenRect(*slots[k]));
            // The first slot has no neighbour to its left to be compared with.
            if (k == 0) continue;
            EXPECT_GT(slots[k]->GetScreenPosition().x, slots[k - 1]->GetScreenPosition().x) << k;
            // Compared with the first slot rather than the previous one, so small differences
            // can't add up along the row.
            EXPECT_FLOAT_EQ(slots[k]->GetScreenPosition().y, slots[0]->GetScreenPosition().y);
        }
    }
}

// The dealing flies card k to slot k; the hand drawn afterwards must put card k right there.
TEST_P(GameSceneLayoutTest, FullHandLandsOnItsSlots) {
    for (const char* hand : {"TPCards", "BPCards"}) {
        SCOPED_TRACE(hand);
        // All six are dealt before anything is measured, because the hand's layout moves the
        // earlier cards as later ones arrive.
        const std::vector<Element*> cards = Deal("PlayerCardTemplate", hand, 6);
        const std::vector<Element*> slots = Slots(std::string(hand) + "PH", 6);
        for (std::size_t k = 0; k < cards.size(); ++k) {
            const Vec2 card = cards[k]->GetScreenPosition();
            const Vec2 slot = slots[k]->GetScreenPosition();
            // Half a pixel is too little to be seen as a jump when the flying card is replaced by
            // the dealt one.
            EXPECT_NEAR(card.x, slot.x, 0.5f) << k;
            EXPECT_NEAR(card.y, slot.y, 0.5f) << k;
            EXPECT_TRUE(OnScreen(ScreenRect(*cards[k]), screen)) << k;
            // Overlapping cards must still each be touchable.
            EXPECT_EQ(scene->HitTest(card), cards[k]) << k;
        }
    }
}

TEST_P(GameSceneLayoutTest, TableKeepsClearOfTheHands) {
    const std::vector<Rect> hands = HandSlotRects();
    const std::vector<Element*> slots = Slots("TableCardsPH", 4);
    // Only four cards at first, as many as there are placeholders, so that the layout puts each
    // one on its own slot.
    const std::vector<Element*> first = Deal("TableCardTemplate", "TableCards", 4);
    for (std::size_t k = 0; k < slots.size(); ++k) {
        // Measures the image inside the slot, not the slot itself, as the image is the target of
        // the flight.
        const Element& image = slots[k]->Require(GONames::tableCardImage);
        for (const Rect& hand : hands) EXPECT_FALSE(Overlap(ScreenRect(image), hand)) << k;
        // A table card flies to the slot's image; the table drawn afterwards must match it.
        EXPECT_NEAR(first[k]->GetScreenPosition().x, image.GetScreenPosition().x, 0.5f) << k;
        EXPECT_NEAR(first[k]->GetScreenPosition().y, image.GetScreenPosition().y, 0.5f) << k;
        // The sizes must be exactly equal, with no tolerance, or the card would visibly grow or
        // shrink when it lands.
        EXPECT_EQ(image.GetScreenSize(), first[k]->GetScreenSize()) << k;
    }

    // A crowded table: two full rows (of six on a tall phone, of seven on other phones held
    // upright, of eight otherwise).
    const std::string& layout = scene->CurrentShapeLayout().name;
    // Decides how many cards make two full rows: 12 on the tall layout, 14 on the portrait one and
    // 16 on all others.
    const int rowLength = layout == "tall" ? 6 : layout == "portrait" ? 7 : 8;
    // Four cards are on the table already, so the tall layout gets 2 * 6 - 4 = 8 more. Adding them
    // rearranges the first four too, which is why all the rectangles are measured anew in the loop
    // below.
    const std::vector<Element*> more = Deal("TableCardTemplate", "TableCards", 2 * rowLength - 4);
    std::vector<Element*> table = first;
    table.insert(table.end(), more.begin(), more.end());
    std::vector<Rect> others = hands;
    // The table must also leave room for what surrounds it: the deck, both piles of taken cards
    // and the line that describes the move.
    for (const char* path : {"Deck", "TPTaken", "BPTaken", "MoveDescriptionText"}) {
        others.push_back(ScreenRect(At(path)));
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Rect card = ScreenRect(*table[i]);
        EXPECT_TRUE(OnScreen(card, screen)) << i << " " << Describe(card);
        for (const Rect& other : others) {
            EXPECT_FALSE(Overlap(card, other))
                << i << " " << Describe(card) << " vs " << Describe(other);
        }
        // Comparing only with the cards before it takes each pair once and never a card with
        // itself.
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(Overlap(card, ScreenRect(*table[j]))) << i << " and " << j;
        }
    }
}

TEST_P(GameSceneLayoutTest, NotchGroupsStayBesideTheHands) {
    const std::vector<Rect> hands = HandSlotRects();
    for (const char* container : {"TPNotches", "BPNotches"}) {
        // All four groups are in place before the first is measured, since Deal runs once, ahead
        // of the loop; the positions are those of the full row.
        for (Element* group : Deal("NotchGroupTemplate", container, 4)) {
            const Rect r = ScreenRect(*group);
            EXPECT_TRUE(OnScreen(r, screen)) << container << " " << Describe(r);
            for (const Rect& hand : hands) EXPECT_FALSE(Overlap(r, hand)) << container;
            // The groups are held against the plates of both sides, as a long row could run into
            // the other player's as well.
            for (const char* plate : {"TPName", "BPName", "TPPoints", "BPPoints"}) {
                EXPECT_FALSE(Overlap(r, ScreenRect(At(plate)))) << container << " vs " << plate;
            }
        }
    }
}

// One state of the screen, the board alone or with a single popup over it, and the buttons that
// must be within reach in that state.
struct Reach {
    const char* popup;  // shown first; empty for the bare board
    std::vector<const char*> buttons;
};

// Each button must be the one a touch at its centre finds: nothing drawn later covers it.
TEST_P(GameSceneLayoutTest, ButtonsAreTouchable) {
    // The button for a new game is left out of the end popup's list, because it is tried further
    // down with the other two buttons hidden.
    const std::vector<Reach> cases = {
        {"",
         {"Deck/DeckButton", "TPTakenButton", "BPTakenButton", "GameTypeButton", "RewardButton",
          "MenuButton"}},
        {"MenuPanel",
         {"MenuPanel/Menu/RestartButton", "MenuPanel/Menu/RulesButton", "MenuPanel/Menu/FAQButton",
          "MenuPanel/Menu/SoundButton", "MenuPanel/Menu/SortingButton",
          "MenuPanel/Menu/ContactButton", "MenuPanel/Menu/HomeButton"}},
        {"AlertPanel",
         {"AlertPanel/AlertPopup/Buttons/OKButton", "AlertPanel/AlertPopup/Buttons/NoButton",
          "AlertPanel/AlertPopup/Buttons/YesButton"}},
        {"ExitPanel",
         {"ExitPanel/ExitToHomeButton", "ExitPanel/CloseAppButton", "ExitPanel/CancelExitButton"}},
        {"EndPanel", {"EndPanel/RestartGameButton", "EndPanel/NewDeckButton"}},
        {"ScrollableTextPanel", {"ScrollableTextPanel/CloseButton"}},
        {"TakenCardsPanel", {"TakenCardsPanel/CloseButton"}},
        {"StatisticsPanel", {"StatisticsPanel/Box/ResetButton", "StatisticsPanel/Box/CloseButton"}},
    };
    for (const Reach& c : cases) {
        // An empty name has the terminating zero as its first character, so the test is false and
        // nothing is shown or hidden for the bare board.
        if (*c.popup) At(c.popup).SetActive(true);
        for (const char* path : c.buttons) {
            Element& button = At(path);
            EXPECT_EQ(scene->HitTest(button.GetScreenPosition()), &button) << path;
        }
        // Hidden again before the next case, or this popup could cover the buttons of the one that
        // follows.
        if (*c.popup) At(c.popup).SetActive(false);
    }
    // The end popup offers its new-game button alone, at its own place.
    At("EndPanel").SetActive(true);
    // With these two hidden, the new-game button is what a touch at its centre must find.
    At("EndPanel/RestartGameButton").SetActive(false);
    At("EndPanel/NewDeckButton").SetActive(false);
    EXPECT_EQ(scene->HitTest(At("EndPanel/NewGameButton").GetScreenPosition()),
              &At("EndPanel/NewGameButton"));
    // A touch beside the menu closes it; one between its items does not.
    At("EndPanel").SetActive(false);
    At("MenuPanel").SetActive(true);
    // A point near the lower left corner, away from the menu itself, where the button that fills
    // the background lies open.
    EXPECT_EQ(scene->HitTest({5, 5}), &At("MenuPanel/MenuBackgroundButton"));
    const Element& home = At("MenuPanel/Menu/HomeButton");
    // Three pixels under the button's lower edge: with its centre at y = 200 and a height of 60
    // the edge is at 170 and the point at 167.
    const Vec2 belowHome = home.GetScreenPosition() - Vec2{0, home.GetScreenSize().y / 2 + 3};
    // No button is found, not even the background one behind the menu: the menu takes the touch
    // and nothing happens.
    EXPECT_EQ(scene->HitTest(belowHome), nullptr);
    // No controller is running in this test, so the closing must come from the loaded scene
    // itself.
    EXPECT_TRUE(scene->Touch("MenuPanel/MenuBackgroundButton"));
    EXPECT_FALSE(At("MenuPanel").IsActive());
}

TEST_P(GameSceneLayoutTest, PopupsKeepTouchesOffTheBoard) {
    // A full hand is dealt so that a card, too, is among the things a touch might wrongly reach.
    Deal("PlayerCardTemplate", "BPCards", 6);
    const std::vector<Vec2> boardPoints = {
        At("Deck/DeckButton").GetScreenPosition(), At("BPTakenButton").GetScreenPosition(),
        At("GameTypeButton").GetScreenPosition(), At("MenuButton").GetScreenPosition(),
        At("BPCards").Child(0).GetScreenPosition()};
    // Each popup is shown alone, so it has to keep touches away by itself and can't lean on
    // another one.
    for (const std::string& name : kPopups) {
        Element& popup = At(name);
        popup.SetActive(true);
        for (const Vec2& point : boardPoints) {
            const Element* hit = scene->HitTest(point);
            // Nothing found is a good result: the popup has taken the touch without passing it to
            // any button.
            if (hit == nullptr) continue;
            // Whatever is hit must lie inside the popup. The added slash keeps an element whose
            // name merely begins like the popup's from passing for one of its children.
            EXPECT_TRUE(hit->Path().starts_with(popup.Path() + "/"))
                << name << " lets " << hit->Path() << " through";
        }
        popup.SetActive(false);
    }
}

TEST_P(GameSceneLayoutTest, ScrollContentsGrowWithWhatTheyHold) {
    Element& container = At("ScrollableTextPanel/Container");
    Element& text = container.Require("TextContainer/Text");
    // Long enough to need more height than the view has at every window size; the content must
    // grow by itself, as nothing here resizes it.
    engine::SetButtonText(std::string(4000, 'x'), text);
    EXPECT_GT(container.Require("TextContainer").Size().y, container.Size().y);

    Element& grid = At("TakenCardsPanel/GridContainer/Grid");
    const std::vector<Element*> cards =
        Deal("PlayerCardTemplate", "TakenCardsPanel/GridContainer/Grid", 40);
    // Forty cards must give the grid more height than its container, so that there is something to
    // scroll.
    EXPECT_GT(grid.Size().y, At("TakenCardsPanel/GridContainer").Size().y);
    engine::ScrollToTop(At("TakenCardsPanel/GridContainer"));
    const Rect view = ScreenRect(At("TakenCardsPanel/GridContainer"));
    const Rect firstCard = ScreenRect(*cards.front());
    // The first card has to start at the view's top edge or a little below it, by less than 20
    // layout units; at 2 pixels per unit that is 40 pixels.
    EXPECT_LE(firstCard.top, view.top);
    EXPECT_GT(firstCard.top, view.top - 20 * scene->PixelsPerUnit().y)
        << "the first row opens at the top";
    // Takes the first eight cards in pairs of neighbours, so it holds wherever the row breaks; the
    // right edge shows whether a row is too wide for the view.
    for (std::size_t i = 1; i < 8; ++i) {
        EXPECT_FALSE(Overlap(ScreenRect(*cards[i]), ScreenRect(*cards[i - 1]))) << i;
        EXPECT_LE(ScreenRect(*cards[i]).right, view.right) << i;
    }
}

TEST_P(GameSceneLayoutTest, EachShapeGetsItsLayoutAndTheFeltFillsTheWindow) {
    EXPECT_EQ(scene->CurrentShapeLayout().name, GetParam().layout);
    // Different scales across and down would stretch everything on the screen.
    EXPECT_FLOAT_EQ(scene->PixelsPerUnit().x, scene->PixelsPerUnit().y) << "cards keep their shape";
    const Rect felt = ScreenRect(At("Background"));
    // Half a pixel is allowed on each side for rounding when layout units are turned into pixels.
    EXPECT_NEAR(felt.left, 0, 0.5f);
    EXPECT_NEAR(felt.bottom, 0, 0.5f);
    EXPECT_NEAR(felt.right, screen.x, 0.5f);
    EXPECT_NEAR(felt.top, screen.y, 0.5f);
    for (const std::string& name : kPopups) {
        // The popups are measured while hidden; their rectangles follow the window whether they
        // are shown or not.
        const Rect popup = ScreenRect(At(name));
        EXPECT_NEAR(popup.right - popup.left, screen.x, 0.5f) << name << " covers the window";
        EXPECT_NEAR(popup.top - popup.bottom, screen.y, 0.5f) << name;
    }
}

// Upright, the user's hand runs across the phone: each card at least about a fifth of its width,
// the opponent's face-down cards smaller; and no text on a phone is smaller than 14 pixels.
TEST_P(GameSceneLayoutTest, PhonesGetLargeCardsAndReadableTexts) {
    // Skipping also leaves the test at once, so the shapes wider than 3:5 never reach the
    // measurements below.
    if (!IsPhone(GetParam())) GTEST_SKIP() << "a phone held upright";
    const Element& mine = *Deal("PlayerCardTemplate", "BPCards", 6).front();
    const Element& theirs = *Deal("PlayerCardTemplate", "TPCards", 6).front();
    // On a window 1080 pixels wide this asks for 205.2 pixels, and the opponent's cards need at
    // least 151.2.
    EXPECT_GE(mine.GetScreenSize().x, 0.19f * screen.x);
    EXPECT_LT(theirs.GetScreenSize().x, mine.GetScreenSize().x);
    EXPECT_GE(theirs.GetScreenSize().x, 0.14f * screen.x) << "still a card, not a stripe";
    // Covers the whole scene, with hidden popups and templates, since their texts will be read
    // once they are shown.
    scene->Root().ForEach([&](Element& e) {
        if (const engine::Text* text = e.Get<engine::Text>()) {
            // The size on screen is the font size times the element's scale times the pixels of
            // one unit: 28 * 1 * 0.5 gives 14, which just passes.
            const float pixels = text->fontSize * e.GetWorldScale().y * scene->PixelsPerUnit().y;
            EXPECT_GE(pixels, 14) << e.Path();
        }
    });
}

// With every item shown (the scene loads the newer ones hidden), the whole menu stays on the
// screen.
TEST_P(GameSceneLayoutTest, TheMenuFitsWithAllItsItems) {
    At("MenuPanel").SetActive(true);
    Element& menu = At("MenuPanel/Menu");
    // Shows the items before measuring, because the menu's layout has to make room for all of them
    // at once.
    for (std::size_t i = 0; i < menu.ChildCount(); ++i) menu.Child(i).SetActive(true);
    EXPECT_EQ(menu.ChildCount(), 12u) << "the title and eleven items";
    EXPECT_TRUE(OnScreen(ScreenRect(menu), screen)) << Describe(ScreenRect(menu));
    // Starts at 1 because the first child is the title, which is no button.
    for (std::size_t i = 1; i < menu.ChildCount(); ++i) {
        Element& item = menu.Child(i);
        EXPECT_NE(item.Find("Label"), nullptr) << item.Name();
        // Each item must be found at its own centre, which fails if the items are squeezed so far
        // that one covers another.
        EXPECT_EQ(scene->HitTest(item.GetScreenPosition()), &item) << item.Name();
    }
}

// A popup's visible box and the elements to be kept within it. They are compared by their places
// on the screen, so an element need not be a child of the box: the end popup's buttons lie beside
// its panel in the tree.
struct Boxed {
    const char* box;
    std::vector<const char*> inside;
};

// A popup's buttons and texts lie inside its box with a margin: none is pressed against an edge.
TEST_P(GameSceneLayoutTest, PopupContentsKeepClearOfTheirBoxesEdges) {
    const std::vector<Boxed> cases = {
        {"EndPanel/Panel",
         {"EndPanel/NewGameButton", "EndPanel/RestartGameButton", "EndPanel/NewDeckButton",
          "EndPanel/Panel/ReverseNote", "EndPanel/Panel/MyData/Breakdown",
          "EndPanel/Panel/OpponentData/Breakdown", "EndPanel/Panel/MyData/Total",
          "EndPanel/Panel/MyData/WinnerIndicator", "EndPanel/Panel/OpponentData/Points"}},
        {"ExitPanel/Box",
         {"ExitPanel/ExitToHomeButton", "ExitPanel/CloseAppButton", "ExitPanel/CancelExitButton"}},
        {"AlertPanel/AlertPopup",
         {"AlertPanel/AlertPopup/Title", "AlertPanel/AlertPopup/Message",
          "AlertPanel/AlertPopup/Buttons"}},
        {"ScrollableTextPanel/Box",
         {"ScrollableTextPanel/Container", "ScrollableTextPanel/CloseButton"}},
        {"TakenCardsPanel/Box", {"TakenCardsPanel/GridContainer", "TakenCardsPanel/CloseButton"}},
        {"StatisticsPanel/Box",
         {"StatisticsPanel/Box/Title", "StatisticsPanel/Box/Figures",
          "StatisticsPanel/Box/LongestStreak", "StatisticsPanel/Box/CurrentStreak",
          "StatisticsPanel/Box/Note", "StatisticsPanel/Box/ResetButton",
          "StatisticsPanel/Box/CloseButton"}},
    };
    // The margin is 8 layout units, turned into pixels so that it grows with the window: at 1.5
    // pixels per unit it is 12.
    const float margin = 8 * scene->PixelsPerUnit().x;
    for (const Boxed& c : cases) {
        const Rect box = ScreenRect(At(c.box));
        EXPECT_TRUE(OnScreen(box, screen)) << c.box << " " << Describe(box);
        for (const char* path : c.inside) {
            const Rect r = ScreenRect(At(path));
            // Each difference is the gap on one side, taken inwards. An element that sticks out
            // gives a negative gap and fails the same check.
            EXPECT_GE(r.left - box.left, margin) << path;
            EXPECT_GE(box.right - r.right, margin) << path;
            EXPECT_GE(r.bottom - box.bottom, margin) << path;
            EXPECT_GE(box.top - r.top, margin) << path;
        }
    }
}

// The statistics table: each row's label and two figures side by side, the rows one under the
// other, all of them inside the box.
TEST_P(GameSceneLayoutTest, TheStatisticsRowsLineUpInsideTheirBox) {
    At("StatisticsPanel").SetActive(true);
    const Rect box = ScreenRect(At("StatisticsPanel/Box"));
    const float margin = 8 * scene->PixelsPerUnit().x;
    // The lower edge of the row before; the first row is held against the top of the box.
    float rowAbove = box.top;
    for (const std::string& row : kStatisticsRows) {
        const std::string base = "StatisticsPanel/Box/Figures/" + row + "/";
        const Rect label = ScreenRect(At(base + "Label"));
        const Rect regular = ScreenRect(At(base + "Regular"));
        const Rect reverse = ScreenRect(At(base + "Reverse"));
        // Neighbouring cells may share an edge, and the half pixel allows for rounding.
        EXPECT_LE(label.right, regular.left + 0.5f) << row;
        EXPECT_LE(regular.right, reverse.left + 0.5f) << row;
        EXPECT_LE(label.top, rowAbove + 0.5f) << row;
        EXPECT_GE(label.left - box.left, margin) << row;
        EXPECT_GE(box.right - reverse.right, margin) << row;
        // The label's lower edge stands for the whole row's when the next one is checked.
        rowAbove = label.bottom;
    }
    // After the loop rowAbove is the lower edge of the last row. The column must reach at least
    // that far down, and the streaks below must start no higher.
    EXPECT_LE(ScreenRect(At("StatisticsPanel/Box/Figures")).bottom, rowAbove + 0.5f)
        << "the rows fit their column";
    EXPECT_LE(ScreenRect(At("StatisticsPanel/Box/LongestStreak")).top, rowAbove + 0.5f);
}

// A long text shows that it scrolls: the bar's thumb is as long as the share in view and moves
// down as the text does; a short text has none.
TEST_P(GameSceneLayoutTest, TheRulesShowThatTheyScroll) {
    Element& container = At("ScrollableTextPanel/Container");
    Element& text = container.Require("TextContainer/Text");
    // The element called ScrollBar is the thumb itself, so its height and place are what the user
    // sees move.
    Element& thumb = container.Require("ScrollBar");
    engine::SetButtonText("A line.", text);
    EXPECT_EQ(thumb.Size().y, 0) << "nothing to scroll";
    engine::SetButtonText(std::string(4000, 'x'), text);
    engine::ScrollToTop(container);
    // The share of the text in view: a container 300 high over a text of 1200 gives 0.25, so the
    // thumb is 75 high.
    const float share = container.Size().y / container.Require("TextContainer").Size().y;
    EXPECT_NEAR(thumb.Size().y, container.Size().y * share, 0.01f);
    const float top = thumb.GetScreenPosition().y;
    EXPECT_NEAR(ScreenRect(thumb).top, ScreenRect(container).top, 0.5f);
    // Zero is the lower end of the text, the opposite of where ScrollToTop leaves it, so the thumb
    // must end up at the bottom of the container.
    container.Edit<engine::ScrollView>()->normalizedPosition = {0, 0};
    EXPECT_LT(thumb.GetScreenPosition().y, top);
    EXPECT_NEAR(ScreenRect(thumb).bottom, ScreenRect(container).bottom, 0.5f);
}

// Runs every test above once for each shape and ends its name with the shape's, as in
// Shapes/GameSceneLayoutTest.ButtonsAreTouchable/Square, so one window size can be picked with a
// filter.
INSTANTIATE_TEST_SUITE_P(Shapes, GameSceneLayoutTest, testing::ValuesIn(kShapes),
                         [](const auto& shape) { return std::string(shape.param.name); });

}  // namespace
}  // namespace vorlin
