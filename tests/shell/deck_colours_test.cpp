/*
 * Checks how card-face picture paths switch between the two-colour and four-colour deck folders,
 * first on bare strings and then across an element tree. The string test fixes which paths count
 * as faces; the tree test relies on the same mapping and runs it in both directions on one tree,
 * so its second half starts from the pictures that the first half left behind.
 */
#include "shell/deck_colours.h"

#include <gtest/gtest.h>

#include "engine/headless/headless_driver.h"
#include "engine/ui/element.h"
#include "engine/ui/scene.h"

namespace vorlin {
namespace {

TEST(DeckColours, FacesHaveAFourColourPictureAndNothingElseDoes) {
    const struct {
        const char* picture;
        bool fourColours;
        const char* expected;
    } cases[] = {
        {"Images/Deck/ace_spades", false, "Images/Deck/ace_spades"},
        {"Images/Deck/ace_spades", true, "Images/DeckFourColour/ace_spades"},
        {"Images/Deck/ten_clubs", true, "Images/DeckFourColour/ten_clubs"},
        {"Images/card_back", true, "Images/card_back"},
        {"Images/Deck/", true, "Images/Deck/"},
        {"Images/Decks/ace_spades", true, "Images/Decks/ace_spades"},
        {"", true, ""},
    };
    for (const auto& c : cases) {
        // The picture and the deck choice are streamed because several rows differ only in the
        // flag or in one path segment.
        EXPECT_EQ(DeckColours::FacePicture(c.picture, c.fourColours), c.expected)
            << c.picture << (c.fourColours ? " in four colours" : " in two");
    }
}

TEST(DeckColours, ShowRepaintsEveryFaceInTheTreeBothWays) {
    engine::Scene scene("S");
    engine::Element& root = scene.Root();
    engine::Element& hand = root.AddChild("Hand");
    hand.AddChild("A").Add(engine::Image{"Images/Deck/ace_spades"});
    // This card starts in the four-colour folder, so showing four colours must leave it alone and
    // showing two must still convert it.
    hand.AddChild("B").Add(engine::Image{"Images/DeckFourColour/two_clubs"});
    engine::Element& back = root.AddChild("Back");
    back.Add(engine::Image{"Images/card_back"});
    engine::Element& hidden = root.AddChild("Template");
    // A template subtree is repainted too; otherwise cards copied from it later could carry the
    // old colours.
    hidden.SetTemplate(true);
    hidden.AddChild("C").Add(engine::Image{"Images/Deck/king_hearts"});
    root.AddChild("Plain");

    DeckColours::Show(root, true);
    EXPECT_EQ(engine::HeadlessDriver::ImageOf(hand.Child(0)), "Images/DeckFourColour/ace_spades");
    EXPECT_EQ(engine::HeadlessDriver::ImageOf(hand.Child(1)), "Images/DeckFourColour/two_clubs");
    EXPECT_EQ(engine::HeadlessDriver::ImageOf(hidden.Child(0)),
              "Images/DeckFourColour/king_hearts");
    EXPECT_EQ(engine::HeadlessDriver::ImageOf(back), "Images/card_back");

    DeckColours::Show(root, false);
    EXPECT_EQ(engine::HeadlessDriver::ImageOf(hand.Child(0)), "Images/Deck/ace_spades");
    EXPECT_EQ(engine::HeadlessDriver::ImageOf(hand.Child(1)), "Images/Deck/two_clubs");
    EXPECT_EQ(engine::HeadlessDriver::ImageOf(hidden.Child(0)), "Images/Deck/king_hearts");
}

}  // namespace
}  // namespace vorlin
