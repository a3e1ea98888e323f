#pragma once

#include <string>

#include "model/card.h"

namespace engine {
class Element;
}

namespace vorlin {

// The resource path of the card's face in the colours given; empty for a card with no picture.
// The faces of a deck's cards are made once and kept.
const std::string& FacePicture(const Card& card, bool fourColours);
// Shows the picture on the element, adding an image to it when it has none.
void SetCardPicture(engine::Element& element, const std::string& resourcePath);

}  // namespace vorlin
