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

MenuVC::MenuVC(engine::Screen& screen) : root_(screen.GetScene().Root()) {
    engine::Scene& scene = screen.GetScene();
    MenuButtonGO = &scene.Require("MenuButton");
    MenuPanelGO = &scene.Require("MenuPanel");
    RulesButtonGO = &scene.Require("MenuPanel/Menu/RulesButton");
    FAQButtonGO = &scene.Require("MenuPanel/Menu/FAQButton");
    SoundButtonGO = &scene.Require("MenuPanel/Menu/SoundButton");
    SortingButtonGO = &scene.Require("MenuPanel/Menu/SortingButton");
    FourColourButtonGO = &scene.Require("MenuPanel/Menu/FourColourButton");
    ContactButtonGO = &scene.Require("MenuPanel/Menu/ContactButton");
    ScrollableTextPanelGO = &scene.Require("ScrollableTextPanel");
    AlertPanelGO = &scene.Require("AlertPanel");
}

void MenuVC::OnStarted() {
    SetSoundLabel();
    SetSortingLabel();
    SetFourColourLabel();
    Utils::SetButtonText(Translations::GetUpperCase(TranslationKey::menuItemRules), *RulesButtonGO);
    Utils::SetButtonText(Translations::GetUpperCase(TranslationKey::menuItemFAQ), *FAQButtonGO);
    Utils::SetButtonText(Translations::GetUpperCase(TranslationKey::menuItemContact),
                         *ContactButtonGO);
    SetMenuButtonAction();
    SetRulesButtonAction();
    SetFAQButtonAction();
    SetSoundButtonAction();
    SetSortingButtonAction();
    SetFourColourButtonAction();
    SetContactButtonAction();
}

void MenuVC::SetSoundLabel() {
    Utils::SetButtonText(Translations::Get(PlayerPrefsUtils::ShouldPlaySounds()
                                               ? TranslationKey::menuItemTurnOffSound
                                               : TranslationKey::menuItemTurnOnSound),
                         *SoundButtonGO);
}

void MenuVC::SetSortingLabel() {
    Utils::SetButtonText(
        Translations::Get(PlayerPrefsUtils::ShouldSort() ? TranslationKey::menuItemTurnOffSorting
                                                         : TranslationKey::menuItemTurnOnSorting),
        *SortingButtonGO);
}

void MenuVC::SetFourColourLabel() {
    Utils::SetButtonText(Translations::Get(PlayerPrefsUtils::UsesFourColourDeck()
                                               ? TranslationKey::menuItemTurnOffFourColours
                                               : TranslationKey::menuItemTurnOnFourColours),
                         *FourColourButtonGO);
}

void MenuVC::SetMenuButtonAction() {
    Utils::SetOnClickAction(*MenuButtonGO,
                            [this] { MenuPanelGO->SetActive(!MenuPanelGO->IsActive()); });
    Utils::SetOnClickAction(MenuPanelGO->Require(GONames::menuBackgroundButton),
                            [this] { MenuPanelGO->SetActive(false); });
}

void MenuVC::SetRulesButtonAction() {
    Utils::SetOnClickAction(*RulesButtonGO, [this] {
        Utils::ShowScrollableTextPopup(Translations::Get(TranslationKey::rules),
                                       *ScrollableTextPanelGO);
    });
}

void MenuVC::SetFAQButtonAction() {
    Utils::SetOnClickAction(*FAQButtonGO, [this] {
        Utils::ShowScrollableTextPopup(Translations::Get(TranslationKey::faqMessage),
                                       *ScrollableTextPanelGO);
    });
}

void MenuVC::SetSoundButtonAction() {
    // The wiring plays the button sound after this, so switching off is silent.
    Utils::SetOnClickAction(*SoundButtonGO, [this] {
        PlayerPrefsUtils::SetSoundSettings(!PlayerPrefsUtils::ShouldPlaySounds());
        SetSoundLabel();
    });
}

void MenuVC::SetSortingButtonAction() {
    Utils::SetOnClickAction(*SortingButtonGO, [this] {
        const bool on = !PlayerPrefsUtils::ShouldSort();
        PlayerPrefsUtils::SetSortingSettings(on);
        SetSortingLabel();
        Utils::ShowInfoAlert(Translations::Get(on ? TranslationKey::sortingTurnedOnTitle
                                                  : TranslationKey::sortingTurnedOffTitle),
                             Translations::Get(on ? TranslationKey::sortingTurnedOnMessage
                                                  : TranslationKey::sortingTurnedOffMessage),
                             *AlertPanelGO, nullptr);
    });
}

void MenuVC::SetFourColourButtonAction() {
    // The cards already shown change at once; the menu stays open to show the new label.
    Utils::SetOnClickAction(*FourColourButtonGO, [this] {
        const bool on = !PlayerPrefsUtils::UsesFourColourDeck();
        PlayerPrefsUtils::SetFourColourDeck(on);
        SetFourColourLabel();
        DeckColours::Show(root_, on);
    });
}

void MenuVC::SetContactButtonAction() {
    Utils::SetOnClickAction(*ContactButtonGO, [this] {
        Utils::ShowInfoAlert(Translations::Get(TranslationKey::menuItemContact),
                             Translations::Get(TranslationKey::contactMessage), *AlertPanelGO,
                             nullptr);
    });
}

}  // namespace vorlin
