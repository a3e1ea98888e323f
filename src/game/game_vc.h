#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_error_text.h"
#include "engine/ads/ad_surface.h"
#include "engine/ads/interstitial_ad.h"
#include "engine/ads/rewarded_ad.h"
#include "engine/screen/controller.h"
#include "engine/tasks/task.h"
#include "game/game_phase.h"
#include "game/interstitial_ad_reason.h"
#include "model/card.h"
#include "model/move.h"
#include "model/table_card.h"
#include "rules/players.h"
#include "rules/random_source.h"

namespace engine {
class Element;
class Screen;
}  // namespace engine

namespace vorlin {

// The game screen's controller: owns the match for as long as the screen lives and runs it.
// Its operations are defined by subsystem: game/ (match flow, playing a card, the computer's
// turn), view/ (board, animations), shell/ (dialog helpers).
class GameVC : public engine::Controller {
  public:
    explicit GameVC(engine::Screen& screen);
    ~GameVC() override;

    // --- screen events ---
    void OnCreated() override;
    void OnStarted() override;
    void OnUpdate() override;

    // --- match flow ---
    void InitNewVorlinGame();
    engine::Task InitNewSingleGame();
    void ResetGame(GamePhase phase);
    engine::Task DealCards();
    void DealInitialTableCards();
    engine::Task DealPlayerCards(bool initial);
    engine::Task OnAllHandCardsUsed();
    void HandlePoints();
    void SetPlayerOnMove(Player* player);
    void SetNextPlayerOnMoveTurn();
    bool AreHandCardsUsed() const;
    engine::WaitAwaitable WaitFor(int delay);
    void SetNextPlayerOnGameTurn();
    Cards GetCardsFromDeck(int count);
    Cards GetMappedTableCards() const;

    // --- playing a card ---
    void OnTableCardClicked(Card card);
    void OnPlayerCardClicked(Card card);
    void TryMyRegularMoveForSelectedCard(Card card);
    engine::Task TryMyReverseMoveForSelectedCard(Card card);
    void OnUserMoveNotAllowed(const Card& selectedCard, const Cards& selectedTableCards);
    void PutCardOnTable(Card card, Player* player);
    engine::Task TakeCardsFromTable(Card card, Cards cardsToTake);
    engine::Task OnPlayedMove(Move move);
    void SelectTableCards(const Cards& cards);
    void DisableChoosingCard() { isChoosingCardEnabled = false; }
    void EnableChoosingCard() { isChoosingCardEnabled = true; }

    // --- the computer's turn ---
    engine::Task PlayComputerMove();
    engine::Task DiscardComputerCardWithoutTaking(GameType gameType);

    // --- status line ---
    void UpdateDescriptionLabel(const std::string& text);

    // --- board view ---
    void SetCardsForGO(const Cards& cards, engine::Element& container);
    void ReloadTableCardsElement();
    void ReloadTopPlayerCardsElement();
    void ReloadBottomPlayerCardsElement();
    static void ResetElement(engine::Element& element);
    void UpdatePointsUI();
    static void SetPlayerName(engine::Element& plate, const std::string& name);
    static void SetPlayerActivityIndicator(bool isActive, engine::Element& plate);
    void ResetActivePlayerName();
    void UpdateActivePlayerName();
    void SetDeckVisibility(bool visible);
    static void SetTakenCardsVisibility(bool visible, engine::Element& pile);
    void SetTopPlayerTakenCardsVisibility(bool visible);
    void SetBottomPlayerTakenCardsVisibility(bool visible);
    void ReloadNotches(engine::Element& container, const Player& player, bool bothFromTop);
    void ReloadTopPlayerNotches();
    void ReloadBottomPlayerNotches();
    void ReloadTakenCards();
    void SetMyTakenCardsAction();
    void SetOpponentTakenCardsAction();

    // --- card animations ---
    void AddAnimationCardGO(std::optional<Position> position, int index);
    void AddAnimationCardsObjectsToDeck(int count, std::optional<Position> position);
    engine::Task AnimateCardsForDealing(std::optional<Position> position, bool isLastBeforeReveal);
    void AnimateSortingPlayerCards();
    void AnimateDeckShuffle();
    void SetDeckButtonAction();
    std::string GetDeckInfoMessage() const;

    // --- end of game and the screen's actions ---
    void SetActions();
    void SetLabels();
    void ShowEndPopup(bool hasWinner);
    void SetSinglePointsUI(const std::vector<int>& points, engine::Element& parent);
    void SetPlayerPointsData(engine::Element& data, bool isWinner);
    void SetGameTypeButtonAction();
    void SetGameTypeUI(GameType type);
    void SetRestartButtonAction();
    void SetHomeButtonAction();
    void SetExitPanelActions();
    void SetExitToHomeScreenAction();
    void SetCloseAppAction();
    void SetCancelExitAction();
    void CloseExitPanel();
    void CloseAllPopups();
    void SetOnClickAction(engine::Element& button, std::function<void()> action);
    // Leaves this screen for another; every pending step of the match ends at its next wait.
    void LeaveScreenFor(const std::string& sceneName);

    // --- advertising ---
    void RequestInterstitial();
    void RequestRewardedAd();
    bool IsTimeToShowInterstitial() const;
    void ShowInterstitial(InterstitialAdReason reason);
    void ShowRewardedAd();
    void SetRewardButtonAction();
    // The advertising branches of the frame update; true when one of them ran.
    bool HandleAdvertisingEvents();

    // Set by advertising events, possibly from another thread; consumed by the frame update.
    InterstitialAdReason interstitialAdReason = InterstitialAdReason::newVorlinGame;
    std::atomic<bool> interstitialClosed{false};
    std::atomic<bool> closedRewardAd{false};
    std::atomic<bool> wonReward{false};
    AdErrorText adLoadingError;
    // After the fields their handlers write: the ads go first, and no handler runs once an ad
    // is gone.
    std::unique_ptr<engine::AdSurface> adSurface;
    std::unique_ptr<engine::InterstitialAd> interstitial;
    std::unique_ptr<engine::RewardedAd> rewardedAd;

  private:
    // Lets the ads appear on this screen and pace themselves on its clock.
    void BindAdSurface();
    // The SDK's event handlers: on the SDK's thread, they only set the fields above.
    void HandleOnAdLoaded() {}
    void HandleOnAdOpened() {}
    void HandleOnAdFailedToLoad(const engine::AdError& error);
    void HandleOnAdClosed();
    void HandleRewardedAdFailedToLoad(const engine::AdError& error);
    void HandleRewardedAdFailedToShow(const engine::AdError& error);
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();
    // The frame update's three branches.
    void OnInterstitialOver();
    void OnRewardedAdClosed();
    void ReportAdError(const std::string& error);

  public:
    // --- UI element fields, found by name when the scene loads ---
    engine::Element* MenuPanelGO = nullptr;
    engine::Element* RestartButtonGO = nullptr;
    engine::Element* HomeButtonGO = nullptr;
    engine::Element* GameTypeButtonGO = nullptr;
    engine::Element* RewardButtonGO = nullptr;
    engine::Element* ExitPanelGO = nullptr;
    engine::Element* ExitToHomeButtonGO = nullptr;
    engine::Element* CloseAppButtonGO = nullptr;
    engine::Element* CancelExitButtonGO = nullptr;
    engine::Element* NotchGroupTemplate = nullptr;
    engine::Element* SmallNotchGroupTemplate = nullptr;
    engine::Element* TPNotchesGO = nullptr;
    engine::Element* BPNotchesGO = nullptr;
    engine::Element* TPNameGO = nullptr;
    engine::Element* BPNameGO = nullptr;
    engine::Element* PlayerCardTemplate = nullptr;
    engine::Element* TPCardsGO = nullptr;
    engine::Element* BPCardsGO = nullptr;
    engine::Element* TPCardsPHGO = nullptr;
    engine::Element* BPCardsPHGO = nullptr;
    engine::Element* TableCardTemplate = nullptr;
    engine::Element* TableCardsGO = nullptr;
    engine::Element* TableCardsPHGO = nullptr;
    engine::Element* EndPanelGO = nullptr;
    engine::Element* AlertPanelGO = nullptr;
    engine::Element* ScrollableTextPanelGO = nullptr;
    engine::Element* TakenCardsPanelGO = nullptr;
    engine::Element* TPTakenGO = nullptr;
    engine::Element* BPTakenGO = nullptr;
    engine::Element* TPTakenButtonGO = nullptr;
    engine::Element* BPTakenButtonGO = nullptr;
    engine::Element* SingleGamePointsTemplate = nullptr;
    engine::Element* TPPointsGO = nullptr;
    engine::Element* BPPointsGO = nullptr;
    engine::Element* DeckGO = nullptr;
    engine::Element* TPDealingPHGO = nullptr;
    engine::Element* TableDealingPHGO = nullptr;
    engine::Element* BPDealingPHGO = nullptr;
    engine::Element* MoveDescriptionTextGO = nullptr;

    // --- match state ---
    engine::CancellationSource cancellationTokenSource;
    Moves moves;
    Cards deck;
    TableCards tableCards;
    Player* lastTakenBy = nullptr;
    std::optional<int> opponentChosenCardIndex;
    std::unique_ptr<Players> players = std::make_unique<Players>();
    Player* playerOnGameTurn = nullptr;
    Player* playerOnMoveTurn = nullptr;
    bool isDealingCards = false;
    int currentDealing = 0;
    bool isChoosingCardEnabled = false;
    std::string movesMPString;

    // Every random draw of the match (deck, opponent name, discard fallback); self-play
    // replaces it with a seeded engine.
    RandomEngine* random = &SharedRandomEngine();

    engine::Screen& screen;

  private:
    void FindElements();
    engine::Element& Field(const char* name);
};

}  // namespace vorlin
