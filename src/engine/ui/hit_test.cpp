/*
 * Finds the topmost element under a screen point that satisfies a predicate: having a button, or
 * having a scroll view. A depth-first search from the root tries children before their parent and
 * stops at the first hit or blocking element. Both entry points return null when the search is
 * blocked or finds nothing.
 */
#include "engine/ui/scene.h"

namespace engine {

namespace {

enum class Outcome { none, hit, blocked };

struct Search {
    Vec2 point;
    bool (*wanted)(const Element&);
    Element* found = nullptr;

    // Children are drawn after (over) their parent and later siblings over earlier ones, so
    // the search runs in reverse drawing order.
    Outcome Visit(Element& element) {
        if (!element.IsActive() || element.IsTemplate()) return Outcome::none;
        const bool inside = element.ContainsScreenPoint(point);
        const bool clips = element.Get<ScrollView>() != nullptr;
        // Children may stick out of an ordinary parent, so they are searched even when the point
        // misses it. A scroll view hides what lies outside it.
        if (inside || !clips) {
            for (std::size_t i = element.ChildCount(); i-- > 0;) {
                const Outcome outcome = Visit(element.Child(i));
                if (outcome != Outcome::none) return outcome;
            }
        }
        if (!inside) return Outcome::none;
        if (wanted(element)) {
            found = &element;
            return Outcome::hit;
        }
        // Tested after `wanted`, so a blocking element can itself be the hit.
        return element.BlocksTouches() ? Outcome::blocked : Outcome::none;
    }
};

Element* Run(Element& root, Vec2 point, bool (*wanted)(const Element&)) {
    Search search{point, wanted};
    search.Visit(root);
    return search.found;
}

}  // namespace

Element* Scene::HitTest(Vec2 screenPixels) {
    UpdateLayout();
    return Run(*root_, screenPixels, [](const Element& e) { return e.Get<Button>() != nullptr; });
}

Element* Scene::HitTestScrollView(Vec2 screenPixels) {
    UpdateLayout();
    return Run(*root_, screenPixels,
               [](const Element& e) { return e.Get<ScrollView>() != nullptr; });
}

}  // namespace engine
