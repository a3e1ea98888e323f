#pragma once

#include <functional>
#include <string>

#include "stats/statistics_texts.h"
#include "text/texts.h"

namespace engine {
class Element;
}

namespace vorlin {

// Dialogs, button wiring and platform checks shared by every screen, and the statistics' device,
// network, version and time texts.
struct Utils : StatisticsTexts {
    using Action = std::function<void()>;

    // Replaces the button's code actions with one that runs the action, then the button sound.
    static void SetOnClickAction(engine::Element& button, Action action);
    // An information alert with one OK button; the callback (may be empty) runs after closing.
    static void ShowInfoAlert(const Texts& texts, const std::string& title,
                              const std::string& message, engine::Element& popup, Action callback);
    // A question with No and Yes buttons; each closes the popup, then runs its callback.
    static void ShowYesNoAlert(const Texts& texts, const std::string& title,
                               const std::string& message, engine::Element& popup,
                               Action noCallback, Action yesCallback);
    // A long text in the scrollable popup, opened at its top.
    static void ShowScrollableTextPopup(const std::string& text, engine::Element& popup);

    // Alert primitives.
    static void ShowAlert(const std::string& title, const std::string& message,
                          engine::Element& popup);
    static void HideAllButtons(engine::Element& popup);
    static void ClosePopup(engine::Element& popup);
    static void SetButtonText(const std::string& text, engine::Element& element);
    static void ScrollToTop(engine::Element& scrollView);

    // Platform checks.
    static bool IsAndroid();
    static bool IsBackButton();
    static void CloseAndroidApp();
    static float GetPxHeight(const engine::Element& element);
    static float GetPxWidth(const engine::Element& element);
};

}  // namespace vorlin
