#pragma once

#include "engine/ui/element.h"

namespace engine {

// Copies a template (components, children and layout actions; not code actions) as the last
// child of the container, with scale (1, 1, 1), active and no longer a template.
Element& Instantiate(const Element& templ, Element& container);

// Detaches the element at once (lookups, layout and touches no longer see it, its alive token
// expires) and frees it at the scene's next safe point (Scene::CollectGarbage). So a touch
// handler may destroy its own button or container. Destroying the root throws.
void Destroy(Element& element);

// Destroys every child; the element itself stays.
void DestroyChildren(Element& element);

// Takes the element out of the tree and hands it over, to be put back later (Reattach) instead
// of copying its template again. Whoever watched it sees it gone, as after Destroy: its alive
// tokens and those of its subtree expire (a token asked for later is a new one). Taking out the
// root throws.
std::unique_ptr<Element> TakeOut(Element& element);

// Puts an element taken out back as the last child of the container, active.
Element& Reattach(std::unique_ptr<Element> element, Element& container);

}  // namespace engine
