#pragma once

#include <string>

#include "engine/ui/element.h"

namespace engine {

// The first element with a text label: the element itself, else its descendants depth-first in
// creation order. Null when there is none.
Element* FindFirstText(Element& element);

// Sets the text of FindFirstText(element); logs an error and answers false when there is none.
bool SetButtonText(const std::string& text, Element& element);

// Sets the scroll view's normalised position to (0, 1): left edge, top edge. Logs an error and
// answers false when the element is no scroll view.
bool ScrollToTop(Element& scrollView);

// Drags the content of a scroll view by `delta` units (y up: a positive y moves the content up,
// toward its end). Answers false when the element is no scroll view.
bool ScrollBy(Element& scrollView, Vec2 delta);

}  // namespace engine
