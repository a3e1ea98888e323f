// The game screen's layout file: every element the controllers look up exists, the popups start
// hidden and keep touches off the board, and the invisible slots the animations aim at are where
// the real cards are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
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
    "MenuPanel/Menu/SoundButton", "MenuPanel/Menu/SortingButton", "MenuPanel/Menu/ContactButton"};

const std::vector<std::string> kTemplates = {"PlayerCardTemplate", "TableCardTemplate",
                                             "NotchGroupTemplate", "SmallNotchGroupTemplate",
                                             "SingleGamePointsTemplate"};

const std::vector<std::string> kPopups = {"MenuPanel", "TakenCardsPanel", "ScrollableTextPanel",
                                          "EndPanel",  "ExitPanel",       "AlertPanel"};

std::string Numbered(const std::string& prefix, int n) {
    return prefix + std::to_string(n);
}

// The children the code finds below the fields, by the names it uses.
std::vector<std::string> NamedChildPaths() {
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
    for (int b = 0; b < 4; ++b) {
        paths.push_back("Deck/" + GONames::shufflingCards + "/" +
                        Numbered(GONames::shuffleCardPrefix, b));
        paths.push_back("TableCardsPH/" + Numbered(GONames::placeholderCard, b) + "/" +
                        GONames::tableCardImage);
    }
    for (int k = 0; k < 6; ++k) {
        paths.push_back("TPCardsPH/" + Numbered(GONames::placeholderCard, k));
        paths.push_back("BPCardsPH/" + Numbered(GONames::placeholderCard, k));
    }
    return paths;
}

// A screen rectangle in pixels, ignoring rotation.
struct Rect {
    float left, bottom, right, top;
};

Rect ScreenRect(const Element& e) {
    const Vec2 c = e.GetScreenPosition();
    const Vec2 s = e.GetScreenSize();
    const float w = std::fabs(s.x) / 2;
    const float h = std::fabs(s.y) / 2;
    return {c.x - w, c.y - h, c.x + w, c.y + h};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

bool OnScreen(const Rect& r, Vec2 screen) {
    return r.left >= 0 && r.bottom >= 0 && r.right <= screen.x && r.top <= screen.y;
}

std::string Describe(const Rect& r) {
    return "[" + std::to_string(r.left) + ", " + std::to_string(r.bottom) + " .. " +
           std::to_string(r.right) + ", " + std::to_string(r.top) + "]";
}

class GameSceneLayoutTest : public testing::Test {
  protected:
    std::unique_ptr<engine::Scene> scene = engine::LoadScene("GameScene", VORLIN_ASSETS_DIR);
    Vec2 screen = scene->ScreenSize();

    Element& At(const std::string& path) { return scene->Require(path); }

    std::vector<Element*> Slots(const std::string& container, int count) {
        std::vector<Element*> slots;
        for (int k = 0; k < count; ++k) {
            slots.push_back(&At(container + "/" + Numbered(GONames::placeholderCard, k)));
        }
        return slots;
    }

    std::vector<Rect> HandSlotRects() {
        std::vector<Rect> rects;
        for (const char* hand : {"TPCardsPH", "BPCardsPH"}) {
            for (Element* slot : Slots(hand, 6)) rects.push_back(ScreenRect(*slot));
        }
        return rects;
    }

    std::vector<Element*> Deal(const std::string& templ, const std::string& container, int n) {
        std::vector<Element*> cards;
        for (int i = 0; i < n; ++i) cards.push_back(&engine::Instantiate(At(templ), At(container)));
        return cards;
    }

    int RootIndex(const std::string& name) {
        const Element& root = scene->Root();
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            if (root.Child(i).Name() == name) return static_cast<int>(i);
        }
        ADD_FAILURE() << name << " is no child of the root";
        return -1;
    }
};

TEST_F(GameSceneLayoutTest, EveryFieldAndNamedChildResolves) {
    for (const std::string& path : kFieldPaths) EXPECT_NO_THROW(At(path)) << path;
    for (const std::string& path : NamedChildPaths()) EXPECT_NO_THROW(At(path)) << path;
}

TEST_F(GameSceneLayoutTest, TemplatesAndHiddenElements) {
    for (const std::string& name : kTemplates) {
        EXPECT_TRUE(At(name).IsTemplate()) << name;
        EXPECT_EQ(At(name).Parent(), &scene->Root()) << name;
    }
    for (const std::string& name : kPopups) {
        EXPECT_FALSE(At(name).IsActive()) << name;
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
TEST_F(GameSceneLayoutTest, ElementsHaveWhatTheCodeEdits) {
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
        EXPECT_NE(engine::FindFirstText(At(path)), nullptr) << path;
    }
    EXPECT_EQ(engine::FindFirstText(At("GameTypeButton"))->Name(), "Label");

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
    for (const char* path : {"PlayerCardTemplate", "TableCardTemplate", "Deck/DeckButton",
                             "TPTakenButton", "BPTakenButton"}) {
        EXPECT_NE(At(path).Get<engine::Button>(), nullptr) << path;
    }
}

// Closing an alert hides every button inside it; any other button there would never come back.
TEST_F(GameSceneLayoutTest, AlertHoldsNoButtonsButItsAnswers) {
    std::vector<std::string> buttons;
    At("AlertPanel").ForEach([&](Element& e) {
        if (e.Get<engine::Button>()) buttons.push_back(e.Name());
    });
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, (std::vector<std::string>{"NoButton", "OKButton", "YesButton"}));
}

TEST_F(GameSceneLayoutTest, FlyingCardsAndPopupsAreDrawnOnTop) {
    for (const char* layer : {"TPDealingPH", "TableDealingPH", "BPDealingPH"}) {
        for (const char* below : {"TPCards", "BPCards", "TableCards", "Deck"}) {
            EXPECT_GT(RootIndex(layer), RootIndex(below)) << layer << " over " << below;
        }
    }
    const Element& root = scene->Root();
    const auto count = static_cast<int>(root.ChildCount());
    for (const std::string& popup : kPopups) {
        EXPECT_GE(RootIndex(popup), count - static_cast<int>(kPopups.size())) << popup;
    }
    EXPECT_EQ(RootIndex("AlertPanel"), count - 1);
}

TEST_F(GameSceneLayoutTest, HandSlotsLieOnScreenLeftToRight) {
    for (const char* hand : {"TPCardsPH", "BPCardsPH"}) {
        SCOPED_TRACE(hand);
        const std::vector<Element*> slots = Slots(hand, 6);
        for (std::size_t k = 0; k < slots.size(); ++k) {
            EXPECT_TRUE(OnScreen(ScreenRect(*slots[k]), screen)) << Describe(ScreenRect(*slots[k]));
            if (k == 0) continue;
            EXPECT_GT(slots[k]->GetScreenPosition().x, slots[k - 1]->GetScreenPosition().x) << k;
            EXPECT_FLOAT_EQ(slots[k]->GetScreenPosition().y, slots[0]->GetScreenPosition().y);
        }
    }
}

// The dealing flies card k to slot k; the hand drawn afterwards must put card k right there.
TEST_F(GameSceneLayoutTest, FullHandLandsOnItsSlots) {
    for (const char* hand : {"TPCards", "BPCards"}) {
        SCOPED_TRACE(hand);
        const std::vector<Element*> cards = Deal("PlayerCardTemplate", hand, 6);
        const std::vector<Element*> slots = Slots(std::string(hand) + "PH", 6);
        for (std::size_t k = 0; k < cards.size(); ++k) {
            const Vec2 card = cards[k]->GetScreenPosition();
            const Vec2 slot = slots[k]->GetScreenPosition();
            EXPECT_NEAR(card.x, slot.x, 0.5f) << k;
            EXPECT_NEAR(card.y, slot.y, 0.5f) << k;
            EXPECT_TRUE(OnScreen(ScreenRect(*cards[k]), screen)) << k;
            // Overlapping cards must still each be touchable.
            EXPECT_EQ(scene->HitTest(card), cards[k]) << k;
        }
    }
}

TEST_F(GameSceneLayoutTest, TableKeepsClearOfTheHands) {
    const std::vector<Rect> hands = HandSlotRects();
    const std::vector<Element*> slots = Slots("TableCardsPH", 4);
    const std::vector<Element*> first = Deal("TableCardTemplate", "TableCards", 4);
    for (std::size_t k = 0; k < slots.size(); ++k) {
        const Element& image = slots[k]->Require(GONames::tableCardImage);
        for (const Rect& hand : hands) EXPECT_FALSE(Overlap(ScreenRect(image), hand)) << k;
        // A table card flies to the slot's image; the table drawn afterwards must match it.
        EXPECT_NEAR(first[k]->GetScreenPosition().x, image.GetScreenPosition().x, 0.5f) << k;
        EXPECT_NEAR(first[k]->GetScreenPosition().y, image.GetScreenPosition().y, 0.5f) << k;
        EXPECT_EQ(image.GetScreenSize(), first[k]->GetScreenSize()) << k;
    }

    // A crowded table: two full rows.
    const std::vector<Element*> more = Deal("TableCardTemplate", "TableCards", 12);
    std::vector<Element*> table = first;
    table.insert(table.end(), more.begin(), more.end());
    std::vector<Rect> others = hands;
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
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(Overlap(card, ScreenRect(*table[j]))) << i << " and " << j;
        }
    }
}

TEST_F(GameSceneLayoutTest, NotchGroupsStayBesideTheHands) {
    const std::vector<Rect> hands = HandSlotRects();
    for (const char* container : {"TPNotches", "BPNotches"}) {
        for (Element* group : Deal("NotchGroupTemplate", container, 4)) {
            const Rect r = ScreenRect(*group);
            EXPECT_TRUE(OnScreen(r, screen)) << container << " " << Describe(r);
            for (const Rect& hand : hands) EXPECT_FALSE(Overlap(r, hand)) << container;
            for (const char* plate : {"TPName", "BPName", "TPPoints", "BPPoints"}) {
                EXPECT_FALSE(Overlap(r, ScreenRect(At(plate)))) << container << " vs " << plate;
            }
        }
    }
}

struct Reach {
    const char* popup;  // shown first; empty for the bare board
    std::vector<const char*> buttons;
};

// Each button must be the one a touch at its centre finds: nothing drawn later covers it.
TEST_F(GameSceneLayoutTest, ButtonsAreTouchable) {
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
    };
    for (const Reach& c : cases) {
        if (*c.popup) At(c.popup).SetActive(true);
        for (const char* path : c.buttons) {
            Element& button = At(path);
            EXPECT_EQ(scene->HitTest(button.GetScreenPosition()), &button) << path;
        }
        if (*c.popup) At(c.popup).SetActive(false);
    }
    // The end popup offers its new-game button alone, at its own place.
    At("EndPanel").SetActive(true);
    At("EndPanel/RestartGameButton").SetActive(false);
    At("EndPanel/NewDeckButton").SetActive(false);
    EXPECT_EQ(scene->HitTest(At("EndPanel/NewGameButton").GetScreenPosition()),
              &At("EndPanel/NewGameButton"));
    // A touch beside the menu closes it; one between its items does not.
    At("EndPanel").SetActive(false);
    At("MenuPanel").SetActive(true);
    EXPECT_EQ(scene->HitTest({20, 20}), &At("MenuPanel/MenuBackgroundButton"));
    const Element& home = At("MenuPanel/Menu/HomeButton");
    const Vec2 belowHome = home.GetScreenPosition() - Vec2{0, home.GetScreenSize().y / 2 + 3};
    EXPECT_EQ(scene->HitTest(belowHome), nullptr);
    EXPECT_TRUE(scene->Touch("MenuPanel/MenuBackgroundButton"));
    EXPECT_FALSE(At("MenuPanel").IsActive());
}

TEST_F(GameSceneLayoutTest, PopupsKeepTouchesOffTheBoard) {
    Deal("PlayerCardTemplate", "BPCards", 6);
    const std::vector<Vec2> boardPoints = {
        At("Deck/DeckButton").GetScreenPosition(), At("BPTakenButton").GetScreenPosition(),
        At("GameTypeButton").GetScreenPosition(), At("MenuButton").GetScreenPosition(),
        At("BPCards").Child(0).GetScreenPosition()};
    for (const std::string& name : kPopups) {
        Element& popup = At(name);
        popup.SetActive(true);
        for (const Vec2& point : boardPoints) {
            const Element* hit = scene->HitTest(point);
            if (hit == nullptr) continue;
            EXPECT_TRUE(hit->Path().starts_with(popup.Path() + "/"))
                << name << " lets " << hit->Path() << " through";
        }
        popup.SetActive(false);
    }
}

TEST_F(GameSceneLayoutTest, ScrollContentsGrowWithWhatTheyHold) {
    Element& container = At("ScrollableTextPanel/Container");
    Element& text = container.Require("TextContainer/Text");
    engine::SetButtonText(std::string(4000, 'x'), text);
    EXPECT_GT(container.Require("TextContainer").Size().y, container.Size().y);

    Element& grid = At("TakenCardsPanel/GridContainer/Grid");
    const std::vector<Element*> cards =
        Deal("PlayerCardTemplate", "TakenCardsPanel/GridContainer/Grid", 40);
    EXPECT_GT(grid.Size().y, At("TakenCardsPanel/GridContainer").Size().y);
    engine::ScrollToTop(At("TakenCardsPanel/GridContainer"));
    const Rect view = ScreenRect(At("TakenCardsPanel/GridContainer"));
    const Rect firstCard = ScreenRect(*cards.front());
    EXPECT_LE(firstCard.top, view.top);
    EXPECT_GT(firstCard.top, view.top - 20) << "the first row opens at the top";
    for (std::size_t i = 1; i < 8; ++i) {
        EXPECT_FALSE(Overlap(ScreenRect(*cards[i]), ScreenRect(*cards[i - 1]))) << i;
        EXPECT_LE(ScreenRect(*cards[i]).right, view.right) << i;
    }
}

}  // namespace
}  // namespace vorlin
