#pragma once

#include <string>

#include "model/position.h"

namespace engine {
class Element;
class Scene;
}  // namespace engine

namespace vorlin {

// The elements of one seat, named with the seat's prefix ("TP" for the top player, "BP" for the
// bottom player): the name plate, the hand and its slots, the layer of cards flying to the hand,
// the notches, the score and the pile of taken cards with its button.
struct SeatView {
    SeatView(engine::Scene& scene, Position position);

    Position position;
    engine::Element* nameGO;
    engine::Element* cardsGO;
    engine::Element* cardsPHGO;
    engine::Element* dealingPHGO;
    engine::Element* notchesGO;
    engine::Element* pointsGO;
    engine::Element* takenGO;
    engine::Element* takenButtonGO;
    engine::Element* takenLabelGO;

    void SetPlayerName(const std::string& name);
    // The player on move has a lit plate.
    void SetPlayerActivityIndicator(bool isActive);
    void SetPoints(int points);
    void SetTakenCardsVisibility(bool visible);
};

}  // namespace vorlin
