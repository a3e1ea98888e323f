#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/db/snapshot.h"
#include "engine/screen/controller.h"
#include "engine/screen/screen.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "rules/game_type.h"
#include "settings/language.h"
#include "shell/app_services.h"
#include "shell/sounds.h"
#include "stats/fb_database_manager.h"
#include "text/translations.h"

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

    HomeVC(engine::Screen& screen, AppServices& services);
    // The home screen's sounds, which its menu plays too.
    const Sounds& GetSounds() const { return sounds_; }

    void OnStarted() override;
    void OnUpdate() override;

    void InitAds();
    void InitFirebase();
    void InitUI();
    void SetLabels();
    void SetLanguageActions();
    void SetComputerGameAction();
    // Wires the continue button to taking the saved game over, when a game was saved; the
    // entry animation shows it once the variant buttons have landed.
    void SetContinueGameAction();
    void SetLanguage(Language language);
    // The flag of the language in use carries a frame.
    void ShowChosenLanguage();
    void StartNewGame(GameType variant);
    void LoadGameScene(bool isMultiplayer);
    engine::Task AnimateUI();
    // The window changed its shape while the title and the buttons flew in: their targets were
    // the old shape's, so they land at once where the new shape puts them.
    void LandEntryForNewShape();
    // The entry's targets for the window as it is now.
    EntryTargets EntryTargetsNow() const;
    engine::WaitAwaitable WaitFor(int ms);

    // --- the online game (home_online.cpp) ---
    // How often a waiting player says that it still waits.
    static constexpr int presenceEveryMs = 5000;
    // How long a game id may lead to no players before the wait ends.
    static constexpr int playersIdsWaitMs = 10'000;
    // Shows the multiplayer button and wires it to joining the queue; only when an online server
    // is configured and reachable.
    void SetMultiplayerGameAction();
    void JoinMatchmakingQueue();
    void CancelWaiting();

    static inline const std::string kChosenMark = "ChosenMark";

    engine::Element* TitleGO = nullptr;
    engine::Element* RegularGameButtonGO = nullptr;
    engine::Element* ReverseGameButtonGO = nullptr;
    engine::Element* EnglishButtonGO = nullptr;
    engine::Element* SerbianButtonGO = nullptr;
    engine::Element* MultiplayerButtonGO = nullptr;
    engine::Element* ContinueButtonGO = nullptr;
    engine::Element* AlertPanelGO = nullptr;
    engine::Element* WaitingPanelGO = nullptr;

  private:
    void OnGameIdArrived(const std::string& gameId);
    void OnPlayersIds(const std::string& gameId, const engine::Json& ids);
    void RefuseTheGame(const std::string& gameId, const std::string& reason);
    engine::Task GiveUpOnTheGameAfterAWhile(std::string gameId, std::uint64_t wait);
    void StopListeningForPlayers();
    void OnOnlineFailure(const std::string& message);
    // Stops waiting for an opponent and says why.
    void EndWaiting(TranslationKey message);
    engine::Task KeepPresenceWhileWaiting(std::uint64_t join);

    engine::Screen& screen_;
    AppServices& services_;
    Sounds sounds_;
    engine::CancellationSource cancellationTokenSource;
    bool loadGameScene = false;
    bool hasSavedGame_ = false;
    std::optional<engine::Vec2> entryScreenSize_;  // while the entry moves run
    engine::MainThreadPoster toMainThread_;
    std::optional<FBDatabaseManager::Listener> playersListener_;
    std::string awaitedGameId_;       // the game whose players are listened to
    std::uint64_t joins_ = 0;         // counts the joins, for the presence loop of the last
    std::uint64_t playersWaits_ = 0;  // counts the waits for a game's players
};

}  // namespace vorlin
