/*
 * Looks up one seat's elements once, on construction, and then writes every change through the
 * kept pointers. The pointers are borrowed from the scene and not released here, so a SeatView
 * must not be used once those elements are destroyed. The setters can be called in any order,
 * since none keeps state outside the elements.
 */
#include "view/seat_view.h"

#include "engine/ui/element.h"
#include "engine/ui/scene.h"
#include "engine/ui/ui_helpers.h"
#include "shell/go_names.h"
#include "shell/utils.h"

namespace vorlin {

namespace {
constexpr engine::Color kActivePlateTint{250, 206, 51, 255};
constexpr engine::Color kInactivePlateTint{23, 70, 49, 255};
constexpr engine::Color kActiveNameColor{0, 0, 0, 255};
constexpr engine::Color kInactiveNameColor{255, 255, 255, 255};
}  // namespace

SeatView::SeatView(engine::Scene& scene, Position seat) : position(seat) {
    // Any seat but the top one gets the bottom prefix; the top name plate, for example, is looked
    // up as "TPName".
    const std::string prefix = seat == Position::top ? "TP" : "BP";
    const auto find = [&](const char* name) { return &scene.Require(prefix + name); };
    nameGO = find("Name");
    cardsGO = find("Cards");
    cardsPHGO = find("CardsPH");
    dealingPHGO = find("DealingPH");
    notchesGO = find("Notches");
    pointsGO = find("Points");
    takenGO = find("Taken");
    takenButtonGO = find("TakenButton");
    takenLabelGO = find("TakenLabel");
}

void SeatView::SetPlayerName(const std::string& name) {
    Utils::SetButtonText(name, nameGO->Require(GONames::playerName));
}

void SeatView::SetPlayerActivityIndicator(bool isActive) {
    // Set at every turn, mostly to what it was: an edit asks for a layout pass, so only a change
    // is written.
    const engine::Color tint = isActive ? kActivePlateTint : kInactivePlateTint;
    const engine::Image* image = nameGO->Get<engine::Image>();
    if (image && image->tint != tint) nameGO->Edit<engine::Image>()->tint = tint;
    // A plate without a text below it still gets its tint; only the name color is skipped.
    if (engine::Element* label = engine::FindFirstText(nameGO->Require(GONames::playerName))) {
        const engine::Color color = isActive ? kActiveNameColor : kInactiveNameColor;
        if (label->Get<engine::Text>()->color != color) label->Edit<engine::Text>()->color = color;
    }
}

void SeatView::SetPoints(int points) {
    Utils::SetButtonText(std::to_string(points), *pointsGO);
}

// Switches the card image inside the pile and the label; the pile element itself and its button
// keep their state.
void SeatView::SetTakenCardsVisibility(bool visible) {
    takenGO->Require(GONames::playerDeckCardImage).SetActive(visible);
    // The label names a pile there is.
    if (takenLabelGO->IsActive() != visible) takenLabelGO->SetActive(visible);
}

}  // namespace vorlin
