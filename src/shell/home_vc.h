#pragma once

#include <memory>

#include "engine/screen/controller.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "settings/language.h"
#include "shell/sounds.h"

namespace engine {
class Element;
class Screen;
}  // namespace engine

namespace vorlin {

// The home screen's controller: starts the app's services, labels the screen in the chosen
// language, animates the title and the variant buttons in, and opens the game screen.
class HomeVC : public engine::Controller {
  public:
    // The tweening library's default duration, used by the three entry moves.
    static constexpr int entryMoveMs = 1000;
    static constexpr int titleMoveDelayMs = 300;
    static constexpr int buttonsMoveDelayMs = 1000;

    // Where the entry animation takes the title and the variant buttons, as vertical screen
    // positions in pixels from the bottom edge.
    struct EntryTargets {
        float titleY;
        float buttonsY;
    };
    // titleHeight and buttonHeight in screen pixels; the screen's middle drops an odd pixel.
    static EntryTargets GetEntryTargets(float titleHeight, float buttonHeight, int screenHeight);

    explicit HomeVC(engine::Screen& screen);

    void OnCreated() override;
    void OnStarted() override;
    void OnUpdate() override;

    void InitAds();
    void InitFirebase();
    void InitUI();
    void SetLabels();
    void SetLanguageActions();
    void SetComputerGameAction();
    void SetLanguage(Language language);
    void LoadGameScene(bool isMultiplayer);
    engine::Task AnimateUI();
    engine::WaitAwaitable WaitFor(int ms);

    engine::Element* TitleGO = nullptr;
    engine::Element* RegularGameButtonGO = nullptr;
    engine::Element* ReverseGameButtonGO = nullptr;
    engine::Element* EnglishButtonGO = nullptr;
    engine::Element* SerbianButtonGO = nullptr;
    engine::Element* MultiplayerButtonGO = nullptr;

  private:
    engine::Screen& screen_;
    std::unique_ptr<Sounds::Set> sounds_;
    engine::CancellationSource cancellationTokenSource;
    bool loadGameScene = false;
};

}  // namespace vorlin
