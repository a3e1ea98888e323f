#pragma once

#include <cstddef>

#include "engine/ui/element.h"

namespace engine {

// A digest of everything that decides what the tree looks like: which elements are shown, their
// rectangles, rotations, scales, pictures, tints, texts, scroll positions and the buttons'
// pointer looks. The frame loop redraws only when it changes (or the window asks), so an idle
// screen costs no drawing.
std::size_t DrawSignature(const Element& root);

}  // namespace engine
