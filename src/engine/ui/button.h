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

// A touchable element. A click runs the layout actions, then the code actions. Code wiring
// (Element::SetOnClick) replaces the code actions; copying a template does not copy them.
struct Button {
    std::vector<LayoutAction> layoutActions{};
    std::vector<std::function<void()>> codeActions{};
};

}  // namespace engine
