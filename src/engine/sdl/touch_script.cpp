/*
 * Plans touches given as text and tells which are due. ParseScriptedTouch makes an entry, NextMs
 * finds the earliest and TakeDue hands out the due paths while moving or removing their entries;
 * ResolveElementPath then turns such a path into an element.
 */
#include "engine/sdl/touch_script.h"

#include <algorithm>
#include <charconv>

namespace engine {

namespace {
std::optional<std::int64_t> ParseMs(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "", "12x", "-5" and overflowing values are all refused.
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}
}  // namespace

std::optional<ScriptedTouch> ParseScriptedTouch(std::string_view touchText) {
    // Only the first colon splits, and the slash is looked for before it, so "500/2000:A/B" gives
    // 500, 2000 and the path "A/B".
    const std::size_t colon = touchText.find(':');
    if (colon == std::string_view::npos || colon + 1 == touchText.size()) return std::nullopt;
    std::string_view when = touchText.substr(0, colon);
    ScriptedTouch touch;
    touch.path = std::string(touchText.substr(colon + 1));
    const std::size_t slash = when.find('/');
    const auto at = ParseMs(when.substr(0, slash));
    if (!at) return std::nullopt;
    touch.atMs = *at;
    if (slash != std::string_view::npos) {
        const auto every = ParseMs(when.substr(slash + 1));
        // An interval of 0 is refused, since everyMs 0 stands for a touch that happens once.
        if (!every || *every == 0) return std::nullopt;
        touch.everyMs = *every;
    }
    return touch;
}

std::optional<std::int64_t> TouchScript::NextMs() const {
    std::optional<std::int64_t> next;
    for (const ScriptedTouch& touch : touches_) {
        if (!next || touch.atMs < *next) next = touch.atMs;
    }
    return next;
}

std::vector<std::string> TouchScript::TakeDue(std::int64_t nowMs) {
    std::vector<std::pair<std::int64_t, std::string>> due;
    for (ScriptedTouch& touch : touches_) {
        // A touch at 500 repeating every 2000, taken at 5000, moves on by (4500 / 2000 + 1) * 2000
        // = 6000 to 6500, which is past nowMs.
        if (touch.atMs > nowMs) continue;
        due.emplace_back(touch.atMs, touch.path);
        // Moments missed in between are skipped, not replayed in a burst.
        touch.atMs = touch.everyMs > 0
                         ? touch.atMs + ((nowMs - touch.atMs) / touch.everyMs + 1) * touch.everyMs
                         : -1;
    }
    // The -1 marks one-time touches as spent; parsed times are never negative.
    std::erase_if(touches_, [](const ScriptedTouch& touch) { return touch.atMs < 0; });
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> paths;
    for (auto& [at, path] : due) paths.push_back(std::move(path));
    return paths;
}

Element* ResolveElementPath(Element& root, std::string_view path) {
    Element* element = &root;
    while (element && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        // A lone "#" is looked up as a name.
        if (segment.size() > 1 && segment.front() == '#') {
            const auto index = ParseMs(segment.substr(1));
            // A malformed or too large index gives null, which ends the walk.
            element = index && *index < static_cast<std::int64_t>(element->ChildCount())
                          ? &element->Child(static_cast<std::size_t>(*index))
                          : nullptr;
        } else {
            element = element->FindChild(segment);
        }
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return element;
}

}  // namespace engine
