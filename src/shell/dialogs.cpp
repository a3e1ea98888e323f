// The one alert popup of a screen, the scrollable text popup and button wiring.
#include "engine/ui/element.h"
#include "engine/ui/ui_helpers.h"
#include "shell/go_names.h"
#include "shell/screen_sounds.h"
#include "shell/utils.h"
#include "text/long_text_markup.h"
#include "text/translations.h"

namespace vorlin {

namespace {

// The popup passed in is the parent of the alertPopup element, and its buttons sit one level
// further down.
engine::Element& AlertButton(engine::Element& popup, const std::string& name) {
    return popup.Require(GONames::alertPopup + "/" + GONames::alertButtons + "/" + name);
}

// Closes the popup first, so that a callback may open another alert on it.
Utils::Action CloseThen(engine::Element& popup, Utils::Action callback) {
    // The popup is captured by reference, so it must live as long as the button that holds this
    // action. The callback is moved in and may be empty; the button then only closes the popup.
    return [&popup, callback = std::move(callback)] {
        Utils::ClosePopup(popup);
        if (callback) callback();
    };
}

}  // namespace

void Utils::SetOnClickAction(engine::Element& button, Action action) {
    button.SetOnClick([action = std::move(action)] {
        // An empty action is allowed: the press is still heard.
        if (action) action();
        ScreenSounds::OnPress();
    });
}

void Utils::SetButtonText(const std::string& text, engine::Element& element) {
    engine::SetButtonText(text, element);
}

void Utils::ScrollToTop(engine::Element& scrollView) {
    engine::ScrollToTop(scrollView);
}

// Leaves the buttons alone, so the caller sets them up first. The popup is switched on last and
// appears with its texts and buttons in place.
void Utils::ShowAlert(const std::string& title, const std::string& message,
                      engine::Element& popup) {
    SetButtonText(title, popup.Require(GONames::alertPopup + "/" + GONames::alertTitle));
    SetButtonText(message, popup.Require(GONames::alertPopup + "/" + GONames::alertMessage));
    popup.SetActive(true);
}

void Utils::HideAllButtons(engine::Element& popup) {
    popup.ForEach([](engine::Element& element) {
        if (element.Get<engine::Button>() != nullptr) element.SetActive(false);
    });
}

void Utils::ClosePopup(engine::Element& popup) {
    ScreenSounds::OnPress();
    popup.SetActive(false);
    // The buttons are switched off one by one as well as with the popup; otherwise they would show
    // again as soon as it is next switched on.
    HideAllButtons(popup);
}

void Utils::ShowInfoAlert(const Texts& texts, const std::string& title, const std::string& message,
                          engine::Element& popup, Action callback) {
    // Hides what an earlier alert may have left on, since the same popup serves every kind. If
    // that alert is still open, this one takes its place and the earlier callbacks are not run.
    HideAllButtons(popup);
    engine::Element& ok = AlertButton(popup, GONames::alertOK);
    SetOnClickAction(ok, CloseThen(popup, std::move(callback)));
    SetButtonText(texts.GetUpperCase(TranslationKey::alertOK), ok);
    ok.SetActive(true);
    ShowAlert(title, message, popup);
}

void Utils::ShowYesNoAlert(const Texts& texts, const std::string& title, const std::string& message,
                           engine::Element& popup, Action noCallback, Action yesCallback) {
    HideAllButtons(popup);
    engine::Element& no = AlertButton(popup, GONames::alertNo);
    engine::Element& yes = AlertButton(popup, GONames::alertYes);
    SetButtonText(texts.GetUpperCase(TranslationKey::no), no);
    SetButtonText(texts.GetUpperCase(TranslationKey::yes), yes);
    // Each button gets its own callback, and both close the popup before running it.
    SetOnClickAction(no, CloseThen(popup, std::move(noCallback)));
    SetOnClickAction(yes, CloseThen(popup, std::move(yesCallback)));
    no.SetActive(true);
    yes.SetActive(true);
    ShowAlert(title, message, popup);
}

void Utils::ShowScrollableTextPopup(const std::string& text, engine::Element& popup) {
    ScreenSounds::OnPress();
    // Does not go through ClosePopup, which would also hide the buttons in this popup; nothing
    // here switches CloseButton on again for the next opening.
    SetOnClickAction(popup.Require("CloseButton"), [&popup] {
        ScreenSounds::OnPress();
        popup.SetActive(false);
    });
    engine::Element& container = popup.Require("Container");
    SetButtonText(LongTextMarkup(text), container.Require("TextContainer/Text"));
    popup.SetActive(true);
    // Done once the new text is in, so that a popup left scrolled down last time opens at its
    // beginning.
    ScrollToTop(container);
}

}  // namespace vorlin
