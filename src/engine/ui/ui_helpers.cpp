/*
 * Shortcuts for changing a label or a scroll position through an element, which report a missing
 * component by a null or false result instead of throwing.
 */
#include "engine/ui/ui_helpers.h"

#include "engine/platform/log.h"

namespace engine {

Element* FindFirstText(Element& element) {
    if (element.Get<Text>()) return &element;
    for (std::size_t i = 0; i < element.ChildCount(); ++i) {
        if (Element* found = FindFirstText(element.Child(i))) return found;
    }
    return nullptr;
}

bool SetButtonText(const std::string& text, Element& element) {
    Element* label = FindFirstText(element);
    if (!label) {
        Log::Error("no text label in \"" + element.Path() + "\"");
        return false;
    }
    // The same text again changes nothing, and asks for no layout pass (a text is measured).
    if (label->Get<Text>()->text != text) label->Edit<Text>()->text = text;
    return true;
}

bool ScrollToTop(Element& scrollView) {
    ScrollView* view = scrollView.Edit<ScrollView>();
    if (!view) {
        Log::Error("\"" + scrollView.Path() + "\" is no scroll view");
        return false;
    }
    view->normalizedPosition = {0, 1};
    return true;
}

bool ScrollBy(Element& scrollView, Vec2 delta) {
    if (!scrollView.Get<ScrollView>()) return false;
    // The content is looked up by the name the scroll view holds; a missing one also gives false,
    // without a log entry.
    const Element* content = scrollView.FindChild(scrollView.Get<ScrollView>()->content);
    if (!content) return false;
    const Vec2 contentSize = content->Size();
    const Vec2 viewport = scrollView.Size();
    ScrollView* view = scrollView.Edit<ScrollView>();
    // Viewport 100, content 300 and a delta y of 50 move the position from 1 to 0.75; the clamp in
    // ScrolledPosition stops further drags at the end.
    view->normalizedPosition = ScrolledPosition(*view, viewport, contentSize, delta);
    return true;
}

}  // namespace engine
