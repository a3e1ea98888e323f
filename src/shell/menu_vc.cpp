/*
 * Connects the menu's buttons to the stored preferences, the text popups, the alert panel and the
 * statistics panel. The constructor finds the elements, then OnStarted labels them and attaches
 * the click handlers, which use those pointers unchecked. A handler that changes a setting works
 * out the new value from the stored one, saves it and then calls the label setter. That setter
 * reads the preference again, so saving has to come first or the label would show the old state.
 * The handlers capture this, so the controller must live as long as its buttons can be pressed.
 */
#include "shell/menu_vc.h"

#include "engine/screen/screen.h"
#include "engine/ui/element.h"
#include "engine/ui/scene.h"
#include "settings/player_prefs_utils.h"
#include "shell/deck_colours.h"
#include "shell/go_names.h"
#include "shell/utils.h"
#include "text/translations.h"

namespace vorlin {

namespace {

// What a change of strength means for the player, who may expect it at once.
TranslationKey StrengthChangeMessage(OpponentStrength strength) {
    // Normal leaves the switch for the return below it, so a value that matches no case gets the
    // normal message too and the function still returns a key.
    switch (strength) {
        case OpponentStrength::strong:
            return TranslationKey::opponentStrongMessage;
        case OpponentStrength::gentle:
            return TranslationKey::opponentGentleMessage;
        case OpponentStrength::normal:
            break;
    }
    return TranslationKey::opponentNormalMessage;
}

}  // namespace

MenuVC::MenuVC(engine::Screen& screen, AppServices& services, const Sounds& sounds)
    : root_(screen.GetScene().Root()), services_(services), sounds_(sounds) {
    engine::Scene& scene = screen.GetScene();
    // Require hands back a reference, so the stored pointers are not null once the constructor is
    // done. They stay usable only as long as the scene keeps the elements.
    MenuButtonGO = &scene.Require("MenuButton");
    MenuPanelGO = &scene.Require("MenuPanel");
    RulesButtonGO = &scene.Require("MenuPanel/Menu/RulesButton");
    FAQButtonGO = &scene.Require("MenuPanel/Menu/FAQButton");
    SoundButtonGO = &scene.Require("MenuPanel/Menu/SoundButton");
    SortingButtonGO = &scene.Require("MenuPanel/Menu/SortingButton");
    FourColourButtonGO = &scene.Require("MenuPanel/Menu/FourColourButton");
    AnimationSpeedButtonGO = &scene.Require("MenuPanel/Menu/AnimationSpeedButton");
    StrengthButtonGO = &scene.Require("MenuPanel/Menu/StrengthButton");
    StatisticsButtonGO = &scene.Require("MenuPanel/Menu/StatisticsButton");
    // The scene loads the newer items hidden: these are wired, so they show.
    FourColourButtonGO->SetActive(true);
    AnimationSpeedButtonGO->SetActive(true);
    StrengthButtonGO->SetActive(true);
    StatisticsButtonGO->SetActive(true);
    ContactButtonGO = &scene.Require("MenuPanel/Menu/ContactButton");
    ScrollableTextPanelGO = &scene.Require("ScrollableTextPanel");
    StatisticsPanelGO = &scene.Require("StatisticsPanel");
    // One alert panel serves the info alerts of the handlers below and is also handed to the
    // statistics panel.
    AlertPanelGO = &scene.Require("AlertPanel");
    // The panel is built here and not in the initializer list because it needs the elements found
    // just above. Until this runs the optional is empty.
    statisticsPanel_.emplace(*StatisticsPanelGO, *AlertPanelGO, services_.ownStatistics,
                             services_.texts, sounds_);
}

void MenuVC::OnStarted() {
    SetLabels();
    SetMenuButtonAction();
    SetRulesButtonAction();
    SetFAQButtonAction();
    SetSoundButtonAction();
    SetSortingButtonAction();
    SetFourColourButtonAction();
    SetAnimationSpeedButtonAction();
    SetStrengthButtonAction();
    SetStatisticsButtonAction();
    SetContactButtonAction();
}

// Only sets texts, so it can run again at any time. The items that depend on a setting have
// setters of their own, which lets a handler refresh its one label without touching the rest.
void MenuVC::SetLabels() {
    Utils::SetButtonText(
        services_.texts.Get(TranslationKey::menuTitle),
        MenuPanelGO->Require(GONames::menuList + "/" + GONames::menuTitleContainer + "/" +
                             GONames::menuTitle));
    SetSoundLabel();
    SetSortingLabel();
    SetFourColourLabel();
    SetAnimationSpeedLabel();
    SetStrengthLabel();
    Utils::SetButtonText(services_.texts.GetUpperCase(TranslationKey::menuItemRules),
                         *RulesButtonGO);
    Utils::SetButtonText(services_.texts.GetUpperCase(TranslationKey::menuItemFAQ), *FAQButtonGO);
    Utils::SetButtonText(services_.texts.GetUpperCase(TranslationKey::menuItemContact),
                         *ContactButtonGO);
    Utils::SetButtonText(services_.texts.Get(TranslationKey::menuItemStatistics),
                         *StatisticsButtonGO);
}

// The label names what a press will do, not the present state: with sound on it reads
// menuItemTurnOffSound. The sorting and four-colour labels follow the same rule.
void MenuVC::SetSoundLabel() {
    Utils::SetButtonText(services_.texts.Get(services_.prefs.ShouldPlaySounds()
                                                 ? TranslationKey::menuItemTurnOffSound
                                                 : TranslationKey::menuItemTurnOnSound),
                         *SoundButtonGO);
}

void MenuVC::SetSortingLabel() {
    Utils::SetButtonText(
        services_.texts.Get(services_.prefs.ShouldSort() ? TranslationKey::menuItemTurnOffSorting
                                                         : TranslationKey::menuItemTurnOnSorting),
        *SortingButtonGO);
}

void MenuVC::SetStrengthLabel() {
    // Unlike the switches, this label goes by the strength in use: a stored gentle gives
    // menuItemOpponentGentle. Normal is the starting value, so its case has nothing to set.
    TranslationKey key = TranslationKey::menuItemOpponentNormal;
    switch (services_.prefs.GetOpponentStrength()) {
        case OpponentStrength::normal:
            break;
        case OpponentStrength::strong:
            key = TranslationKey::menuItemOpponentStrong;
            break;
        case OpponentStrength::gentle:
            key = TranslationKey::menuItemOpponentGentle;
            break;
    }
    Utils::SetButtonText(services_.texts.Get(key), *StrengthButtonGO);
}

void MenuVC::SetFourColourLabel() {
    Utils::SetButtonText(services_.texts.Get(services_.prefs.UsesFourColourDeck()
                                                 ? TranslationKey::menuItemTurnOffFourColours
                                                 : TranslationKey::menuItemTurnOnFourColours),
                         *FourColourButtonGO);
}

// The label offers the other pace.
void MenuVC::SetAnimationSpeedLabel() {
    // Here fast is the pace stored now, while in the button's handler the same name means the pace
    // being switched to.
    const bool fast = services_.prefs.GetAnimationSpeed() == AnimationSpeed::fast;
    Utils::SetButtonText(services_.texts.Get(fast ? TranslationKey::menuItemNormalAnimations
                                                  : TranslationKey::menuItemFastAnimations),
                         *AnimationSpeedButtonGO);
}

void MenuVC::SetMenuButtonAction() {
    // Labelled at every opening: the home screen's menu opens after a change of language.
    Utils::SetOnClickAction(sounds_, *MenuButtonGO, [this] {
        // Must be tested before the toggle below, which reverses the answer. A hidden panel means
        // this press opens it, so the labels are renewed; a press that closes it skips the work.
        if (!MenuPanelGO->IsActive()) SetLabels();
        MenuPanelGO->SetActive(!MenuPanelGO->IsActive());
    });
    // The background only ever hides the panel, so it needs neither the toggle nor new labels.
    Utils::SetOnClickAction(sounds_, MenuPanelGO->Require(GONames::menuBackgroundButton),
                            [this] { MenuPanelGO->SetActive(false); });
}

void MenuVC::SetRulesButtonAction() {
    Utils::SetOnClickAction(sounds_, *RulesButtonGO, [this] {
        // The text is fetched at the press and not when the button is wired, so it follows a
        // language chosen in between.
        Utils::ShowScrollableTextPopup(sounds_, services_.texts.Get(TranslationKey::rules),
                                       *ScrollableTextPanelGO);
    });
}

void MenuVC::SetFAQButtonAction() {
    Utils::SetOnClickAction(sounds_, *FAQButtonGO, [this] {
        Utils::ShowScrollableTextPopup(sounds_, services_.texts.Get(TranslationKey::faqMessage),
                                       *ScrollableTextPanelGO);
    });
}

void MenuVC::SetSoundButtonAction() {
    // The wiring plays the button sound after this, so switching off is silent.
    Utils::SetOnClickAction(sounds_, *SoundButtonGO, [this] {
        services_.prefs.SetSoundSettings(!services_.prefs.ShouldPlaySounds());
        SetSoundLabel();
    });
}

void MenuVC::SetSortingButtonAction() {
    Utils::SetOnClickAction(sounds_, *SortingButtonGO, [this] {
        // This is the new state, and it picks the alert's texts as well. With sorting off, on
        // becomes true and is saved, the label then reads menuItemTurnOffSorting and the alert
        // uses the sortingTurnedOn texts.
        const bool on = !services_.prefs.ShouldSort();
        services_.prefs.SetSortingSettings(on);
        SetSortingLabel();
        Utils::ShowInfoAlert(sounds_, services_.texts,
                             services_.texts.Get(on ? TranslationKey::sortingTurnedOnTitle
                                                    : TranslationKey::sortingTurnedOffTitle),
                             services_.texts.Get(on ? TranslationKey::sortingTurnedOnMessage
                                                    : TranslationKey::sortingTurnedOffMessage),
                             *AlertPanelGO, nullptr);
    });
}

// The game being played keeps its opponent: the new strength applies from the next game.
void MenuVC::SetStrengthButtonAction() {
    Utils::SetOnClickAction(sounds_, *StrengthButtonGO, [this] {
        // The new strength is kept in a local so that the saved value and the alert's message
        // agree. The label gets it by way of the preference.
        const OpponentStrength strength =
            NextOpponentStrength(services_.prefs.GetOpponentStrength());
        services_.prefs.SetOpponentStrength(strength);
        SetStrengthLabel();
        Utils::ShowInfoAlert(
            sounds_, services_.texts, services_.texts.Get(TranslationKey::opponentStrengthTitle),
            services_.texts.Get(StrengthChangeMessage(strength)), *AlertPanelGO, nullptr);
    });
}

void MenuVC::SetFourColourButtonAction() {
    // The cards already shown change at once; the menu stays open to show the new label.
    Utils::SetOnClickAction(sounds_, *FourColourButtonGO, [this] {
        const bool on = !services_.prefs.UsesFourColourDeck();
        services_.prefs.SetFourColourDeck(on);
        SetFourColourLabel();
        // Takes the scene's root, not the menu's panel, because the cards to recolour lie outside
        // the menu.
        DeckColours::Show(root_, on);
    });
}

// Like the variant, the pace of a game is fixed at its start: the change comes with the next one.
void MenuVC::SetAnimationSpeedButtonAction() {
    Utils::SetOnClickAction(sounds_, *AnimationSpeedButtonGO, [this] {
        // Any stored pace other than fast switches to fast. From normal, fast is true and saved,
        // the label then offers menuItemNormalAnimations and the alert announces the fast pace.
        const bool fast = services_.prefs.GetAnimationSpeed() != AnimationSpeed::fast;
        services_.prefs.SetAnimationSpeed(fast ? AnimationSpeed::fast : AnimationSpeed::normal);
        SetAnimationSpeedLabel();
        Utils::ShowInfoAlert(sounds_, services_.texts,
                             services_.texts.Get(fast ? TranslationKey::fastAnimationsTitle
                                                      : TranslationKey::normalAnimationsTitle),
                             services_.texts.Get(fast ? TranslationKey::fastAnimationsMessage
                                                      : TranslationKey::normalAnimationsMessage),
                             *AlertPanelGO, nullptr);
    });
}

// Read at every opening, so that a game decided meanwhile shows.
void MenuVC::SetStatisticsButtonAction() {
    // The optional is dereferenced without a check, which holds because the constructor fills it
    // before OnStarted attaches this handler.
    Utils::SetOnClickAction(sounds_, *StatisticsButtonGO, [this] { statisticsPanel_->Open(); });
}

void MenuVC::SetContactButtonAction() {
    Utils::SetOnClickAction(sounds_, *ContactButtonGO, [this] {
        // The alert's title reuses the menu item's text, here through Get, while the button itself
        // shows it through GetUpperCase.
        Utils::ShowInfoAlert(
            sounds_, services_.texts, services_.texts.Get(TranslationKey::menuItemContact),
            services_.texts.Get(TranslationKey::contactMessage), *AlertPanelGO, nullptr);
    });
}

}  // namespace vorlin
