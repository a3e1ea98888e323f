#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/element.h"

namespace engine {

// A touch planned ahead (testers' runs, screenshots): at `atMs` on the app's clock, and then
// every `everyMs` when that is positive, on the element at `path`.
struct ScriptedTouch {
    std::int64_t atMs = 0;
    std::string path;
    std::int64_t everyMs = 0;
};

// "T:PATH" (once at T ms) or "T/EVERY:PATH" (at T, then every EVERY ms); absent when malformed.
std::optional<ScriptedTouch> ParseScriptedTouch(std::string_view touchText);

// The planned touches in time order.
class TouchScript {
  public:
    void Add(ScriptedTouch touch) { touches_.push_back(std::move(touch)); }
    bool IsEmpty() const { return touches_.empty(); }
    // The earliest moment a touch is planned; absent when none is left.
    std::optional<std::int64_t> NextMs() const;
    // The paths due at nowMs or before, in time order (ties in the order they were added); a
    // repeating touch is due once per call however many of its moments have passed.
    std::vector<std::string> TakeDue(std::int64_t nowMs);

  private:
    std::vector<ScriptedTouch> touches_;
};

// Like Element::Find, but a segment "#n" is the n-th child (from 0) whatever its name, for
// copies of a template, which all bear the template's name: "BPCards/#2".
Element* ResolveElementPath(Element& root, std::string_view path);

}  // namespace engine
