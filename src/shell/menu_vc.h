#pragma once

#include <optional>

#include "engine/screen/controller.h"
#include "shell/app_services.h"
#include "shell/sounds.h"
#include "shell/statistics_panel.h"

namespace engine {
class Element;
class Screen;
}  // namespace engine

namespace vorlin {

// The menu of the game screen and of the home screen (there without the new game and the way
// home): rules, FAQ, the sound, sorting and four-colour switches, the pace, the
// opponent's strength, the user's own statistics and the contact alert. It lives beside the
// game's controller and keeps no state: the switches, the pace, the strength and the statistics
// are preferences.
class MenuVC : public engine::Controller {
  public:
    // The screen's sounds, the game controller's, outlive this.
    MenuVC(engine::Screen& screen, AppServices& services, const Sounds& sounds);

    void OnStarted() override;

    // Every item's text in the language in use, and the switches' by their settings.
    void SetLabels();
    void SetSoundLabel();
    void SetSortingLabel();
    void SetAnimationSpeedLabel();
    void SetStrengthLabel();
    void SetFourColourLabel();
    void SetMenuButtonAction();
    void SetRulesButtonAction();
    void SetFAQButtonAction();
    void SetSoundButtonAction();
    void SetSortingButtonAction();
    void SetAnimationSpeedButtonAction();
    void SetStrengthButtonAction();
    void SetFourColourButtonAction();
    void SetStatisticsButtonAction();
    void SetContactButtonAction();

    engine::Element* MenuButtonGO = nullptr;
    engine::Element* MenuPanelGO = nullptr;
    engine::Element* RulesButtonGO = nullptr;
    engine::Element* FAQButtonGO = nullptr;
    engine::Element* SoundButtonGO = nullptr;
    engine::Element* SortingButtonGO = nullptr;
    engine::Element* AnimationSpeedButtonGO = nullptr;
    engine::Element* StrengthButtonGO = nullptr;
    engine::Element* FourColourButtonGO = nullptr;
    engine::Element* StatisticsButtonGO = nullptr;
    engine::Element* StatisticsPanelGO = nullptr;
    engine::Element* ContactButtonGO = nullptr;
    engine::Element* ScrollableTextPanelGO = nullptr;
    engine::Element* AlertPanelGO = nullptr;

  private:
    engine::Element& root_;
    AppServices& services_;
    const Sounds& sounds_;
    std::optional<StatisticsPanel> statisticsPanel_;
};

}  // namespace vorlin
