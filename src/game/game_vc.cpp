// The game screen's lifecycle: finding its elements, the screen events and the frame update.
#include "game/game_vc.h"

#include "engine/screen/screen.h"
#include "engine/ui/element.h"
#include "engine/ui/scene.h"
#include "shell/sounds.h"
#include "shell/utils.h"

namespace vorlin {

GameVC::GameVC(engine::Screen& screen) : screen(screen) {
    FindElements();
}

GameVC::~GameVC() = default;

engine::Element& GameVC::Field(const char* name) {
    return screen.GetScene().Require(name);
}

void GameVC::FindElements() {
    MenuPanelGO = &Field("MenuPanel");
    RestartButtonGO = &Field("MenuPanel/Menu/RestartButton");
    HomeButtonGO = &Field("MenuPanel/Menu/HomeButton");
    GameTypeButtonGO = &Field("GameTypeButton");
    RewardButtonGO = &Field("RewardButton");
    ExitPanelGO = &Field("ExitPanel");
    ExitToHomeButtonGO = &Field("ExitPanel/ExitToHomeButton");
    CloseAppButtonGO = &Field("ExitPanel/CloseAppButton");
    CancelExitButtonGO = &Field("ExitPanel/CancelExitButton");
    NotchGroupTemplate = &Field("NotchGroupTemplate");
    SmallNotchGroupTemplate = &Field("SmallNotchGroupTemplate");
    TPNotchesGO = &Field("TPNotches");
    BPNotchesGO = &Field("BPNotches");
    TPNameGO = &Field("TPName");
    BPNameGO = &Field("BPName");
    PlayerCardTemplate = &Field("PlayerCardTemplate");
    TPCardsGO = &Field("TPCards");
    BPCardsGO = &Field("BPCards");
    TPCardsPHGO = &Field("TPCardsPH");
    BPCardsPHGO = &Field("BPCardsPH");
    TableCardTemplate = &Field("TableCardTemplate");
    TableCardsGO = &Field("TableCards");
    TableCardsPHGO = &Field("TableCardsPH");
    EndPanelGO = &Field("EndPanel");
    AlertPanelGO = &Field("AlertPanel");
    ScrollableTextPanelGO = &Field("ScrollableTextPanel");
    TakenCardsPanelGO = &Field("TakenCardsPanel");
    TPTakenGO = &Field("TPTaken");
    BPTakenGO = &Field("BPTaken");
    TPTakenButtonGO = &Field("TPTakenButton");
    BPTakenButtonGO = &Field("BPTakenButton");
    SingleGamePointsTemplate = &Field("SingleGamePointsTemplate");
    TPPointsGO = &Field("TPPoints");
    BPPointsGO = &Field("BPPoints");
    DeckGO = &Field("Deck");
    TPDealingPHGO = &Field("TPDealingPH");
    TableDealingPHGO = &Field("TableDealingPH");
    BPDealingPHGO = &Field("BPDealingPH");
    MoveDescriptionTextGO = &Field("MoveDescriptionText");
}

void GameVC::OnCreated() {
    Sounds::InitSounds();
}

void GameVC::OnStarted() {
    BindAdSurface();
    RequestInterstitial();
    RequestRewardedAd();
    SetActions();
    SetLabels();
    InitNewVorlinGame();
}

void GameVC::OnUpdate() {
    // At most one branch per frame: a pending advertising event wins over the back key.
    if (HandleAdvertisingEvents()) return;
    if (Utils::IsAndroid() && Utils::IsBackButton()) ExitPanelGO->SetActive(true);
}

void GameVC::LeaveScreenFor(const std::string& sceneName) {
    cancellationTokenSource.Cancel();
    screen.LoadScreen(sceneName);
}

engine::WaitAwaitable GameVC::WaitFor(int delay) {
    return engine::WaitFor(screen.GetScheduler(), cancellationTokenSource, delay);
}

void GameVC::SetOnClickAction(engine::Element& button, std::function<void()> action) {
    Utils::SetOnClickAction(button, std::move(action));
}

}  // namespace vorlin
