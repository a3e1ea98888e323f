#pragma once

#include "text/texts.h"

namespace engine {
class Element;
class Scene;
}  // namespace engine

namespace vorlin {

// Tells the player, once a run, that progress is not being saved: a store could not write its
// file and keeps what it holds in memory only (engine/prefs/unsaved_writes.h). The notice is an
// information alert in the screen's alert popup, shown only while no popup covers the screen, so
// that it never cuts into another dialog; until then it waits.
struct UnsavedProgressNotice {
    // Answers whether the notice was shown now.
    static bool ShowIfDue(engine::Scene& scene, engine::Element& alertPopup, const Texts& texts);
};

}  // namespace vorlin
