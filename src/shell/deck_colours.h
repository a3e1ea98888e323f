#pragma once

#include <string>
#include <string_view>

namespace engine {
class Element;
}

namespace vorlin {

// The card faces come as two sets of pictures: "Images/Deck/<value>_<suit>" in the usual two
// colours and "Images/DeckFourColour/<value>_<suit>" in four, for players who tell the suits
// apart by colour. The card back is the same in both.
struct DeckColours {
    static inline const std::string twoColourFolder = "Images/Deck/";
    static inline const std::string fourColourFolder = "Images/DeckFourColour/";

    // The face picture (a two-colour one, as cards name it) in the chosen colours; any other
    // picture as it is.
    static std::string FacePicture(std::string_view twoColourPicture, bool fourColours);
    // Shows every face in the tree in the chosen colours: the hands, the table, the piles, cards
    // in flight and the templates that later cards are copied from.
    static void Show(engine::Element& root, bool fourColours);
};

}  // namespace vorlin
