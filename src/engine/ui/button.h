#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// An action attached by the scene file: show, hide or toggle the element at a path relative to
// the scene root. These stay on the button whatever the code wires.
struct LayoutAction {
    enum class Kind { show, hide, toggle };
    Kind kind = Kind::show;
    std::string path;

    friend bool operator==(const LayoutAction&, const LayoutAction&) = default;
};

// How the pointer stands on a button, for its look: a mouse over it (hovered), or held down on
// it (pressed). The pointer input keeps it; the renderer shows it.
enum class PointerLook { normal, hovered, pressed };

// A touchable element. A click runs the layout actions, then the code actions. Code wiring
// (Element::SetOnClick) replaces the code actions; copying a template does not copy them, nor
// the pointer's look.
struct Button {
    std::vector<LayoutAction> layoutActions{};
    std::vector<std::function<void()>> codeActions{};
    PointerLook look = PointerLook::normal;
    // Units the button and what it holds rise while hovered or pressed (a card in the hand).
    float lift = 0;
};

}  // namespace engine
