/*
 * Shows the notice when three checks pass in turn: a write is unsaved, no popup is active, and the
 * notice can still be taken.
 */
#include "shell/unsaved_progress_notice.h"

#include "engine/platform/log.h"
#include "engine/prefs/unsaved_writes.h"
#include "engine/ui/element.h"
#include "engine/ui/scene.h"
#include "shell/utils.h"
#include "text/translations.h"

namespace vorlin {

namespace {
// The root children that keep touches off the screen below them: the popups and a house ad.
bool IsAPopupShown(engine::Scene& scene) {
    for (const engine::Element* child : scene.Root().Children()) {
        // A hidden popup does not count, nor does a visible child that lets touches through.
        if (child->BlocksTouches() && child->IsActiveInHierarchy()) return true;
    }
    return false;
}
}  // namespace

bool UnsavedProgressNotice::ShowIfDue(engine::Scene& scene, engine::Element& alertPopup,
                                      const Texts& texts) {
    if (!engine::UnsavedWrites::Any() || IsAPopupShown(scene)) return false;
    // Asked last, because taking the notice uses it up: taken while a popup was shown, it would be
    // spent without the player seeing it.
    if (!engine::UnsavedWrites::TakeNotice()) return false;
    engine::Log::Info("storage: the player is told that progress is not being saved");
    Utils::ShowInfoAlert(texts, texts.Get(TranslationKey::progressNotSavedTitle),
                         texts.Get(TranslationKey::progressNotSavedMessage), alertPopup, nullptr);
    return true;
}

}  // namespace vorlin
