// Draws the match onto the game screen. Every area is redrawn whole from the model.
#include "engine/ui/element.h"
#include "engine/ui/tree_edit.h"
#include "engine/ui/ui_helpers.h"
#include "game/game_vc.h"
#include "game/go_names.h"
#include "game/move_descriptions.h"
#include "shell/utils.h"
#include "text/translations.h"

namespace vorlin {

namespace {

constexpr engine::Color kActivePlateTint{250, 206, 51, 255};
constexpr engine::Color kInactivePlateTint{23, 70, 49, 255};
constexpr engine::Color kActiveNameColor{0, 0, 0, 255};
constexpr engine::Color kInactiveNameColor{255, 255, 255, 255};

void SetPicture(engine::Element& element, const std::string& resourcePath) {
    engine::Image* image = element.Edit<engine::Image>();
    if (image == nullptr) {
        element.Add(engine::Image{resourcePath});
    } else {
        image->resourcePath = resourcePath;
    }
}

std::string FacePicture(const Card& card) {
    return Card::GetCardSpritePath(card).value_or(std::string());
}

}  // namespace

void GameVC::SetCardsForGO(const Cards& cards, engine::Element& container) {
    ResetElement(container);
    const bool isTable = &container == TableCardsGO;
    const bool isOpponentHand = &container == TPCardsGO;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Card card = cards[i];
        engine::Element& copy =
            engine::Instantiate(isTable ? *TableCardTemplate : *PlayerCardTemplate, container);
        const bool faceUp = !isOpponentHand || opponentChosenCardIndex == static_cast<int>(i);
        const std::string picture = faceUp ? FacePicture(card) : ImageNames::cardBack;
        if (isTable) {
            SetPicture(copy.Require(GONames::tableCardImage), picture);
            const bool selected = i < tableCards.size() && tableCards[i].isSelected;
            copy.Require(GONames::cardIndicator).SetActive(selected);
            SetOnClickAction(copy, [this, card] { OnTableCardClicked(card); });
        } else {
            SetPicture(copy, picture);
            if (&container == BPCardsGO) {
                SetOnClickAction(copy, [this, card] { OnPlayerCardClicked(card); });
            }
        }
    }
}

void GameVC::ReloadTableCardsElement() {
    SetCardsForGO(GetMappedTableCards(), *TableCardsGO);
}
void GameVC::ReloadTopPlayerCardsElement() {
    SetCardsForGO(players->top.cards, *TPCardsGO);
}
void GameVC::ReloadBottomPlayerCardsElement() {
    SetCardsForGO(players->bottom.cards, *BPCardsGO);
}

void GameVC::ResetElement(engine::Element& element) {
    engine::DestroyChildren(element);
}

void GameVC::UpdatePointsUI() {
    Utils::SetButtonText(std::to_string(players->top.allGamesPoints), *TPPointsGO);
    Utils::SetButtonText(std::to_string(players->bottom.allGamesPoints), *BPPointsGO);
}

void GameVC::SetPlayerName(engine::Element& plate, const std::string& name) {
    Utils::SetButtonText(name, plate.Require(GONames::playerName));
}

void GameVC::SetPlayerActivityIndicator(bool isActive, engine::Element& plate) {
    if (engine::Image* image = plate.Edit<engine::Image>()) {
        image->tint = isActive ? kActivePlateTint : kInactivePlateTint;
    }
    if (engine::Element* label = engine::FindFirstText(plate.Require(GONames::playerName))) {
        label->Edit<engine::Text>()->color = isActive ? kActiveNameColor : kInactiveNameColor;
    }
}

void GameVC::ResetActivePlayerName() {
    UpdateDescriptionLabel(GetLastMoveDescription(moves, *players));
    SetPlayerActivityIndicator(false, *TPNameGO);
    SetPlayerActivityIndicator(false, *BPNameGO);
}

void GameVC::UpdateActivePlayerName() {
    ResetActivePlayerName();
    if (playerOnMoveTurn == nullptr) return;
    SetPlayerActivityIndicator(
        true, playerOnMoveTurn->position == Position::bottom ? *BPNameGO : *TPNameGO);
}

void GameVC::SetDeckVisibility(bool visible) {
    DeckGO->Require(GONames::shufflingCards).SetActive(visible);
    DeckGO->Require(GONames::deckCardImage).SetActive(visible);
}

void GameVC::SetTakenCardsVisibility(bool visible, engine::Element& pile) {
    pile.Require(GONames::playerDeckCardImage).SetActive(visible);
}

void GameVC::SetTopPlayerTakenCardsVisibility(bool visible) {
    SetTakenCardsVisibility(visible, *TPTakenGO);
}

void GameVC::SetBottomPlayerTakenCardsVisibility(bool visible) {
    SetTakenCardsVisibility(visible, *BPTakenGO);
}

void GameVC::ReloadNotches(engine::Element& container, const Player& player, bool bothFromTop) {
    ResetElement(container);
    const int notches = player.notches;
    if (notches <= 0) return;
    const int groups = (notches - 1) / 5 + 1;
    const int remainder = notches % 5;
    const int inLastGroup = remainder == 0 ? 5 : remainder;
    // Both players' groups grow from the screen's edge toward the table.
    const bool fromTop = bothFromTop || player.position == Position::top;
    const int incomplete = fromTop ? groups - 1 : 0;
    for (int k = 0; k < groups; ++k) {
        engine::Element& group = engine::Instantiate(
            bothFromTop ? *SmallNotchGroupTemplate : *NotchGroupTemplate, container);
        engine::Element& strokes = group.Require(GONames::horizontalNotches);
        if (engine::Layout* layout = strokes.Edit<engine::Layout>()) {
            layout->childAlignment =
                fromTop ? engine::Alignment::upperCenter : engine::Alignment::lowerCenter;
        }
        for (int j = 1; j <= 4; ++j) {
            strokes.Require(GONames::horizontalNotchPrefix + std::to_string(j))
                .SetActive(k != incomplete || inLastGroup >= j);
        }
        group.Require(GONames::verticalNotch).SetActive(k != incomplete || remainder == 0);
    }
}

void GameVC::ReloadTopPlayerNotches() {
    ReloadNotches(*TPNotchesGO, players->top, false);
}
void GameVC::ReloadBottomPlayerNotches() {
    ReloadNotches(*BPNotchesGO, players->bottom, false);
}

void GameVC::ReloadTakenCards() {
    engine::Element& scroll = TakenCardsPanelGO->Require(GONames::takenCardsGridContainer);
    engine::Element& grid = scroll.Require(GONames::takenCardsGrid);
    ResetElement(grid);
    for (const Card& card : players->bottom.cardsTaken) {
        SetPicture(engine::Instantiate(*PlayerCardTemplate, grid), FacePicture(card));
    }
    TakenCardsPanelGO->SetActive(true);
    Utils::ScrollToTop(scroll);
}

void GameVC::SetMyTakenCardsAction() {
    SetOnClickAction(*BPTakenButtonGO, [this] {
        if (players->bottom.cardsTaken.empty()) {
            Utils::ShowInfoAlert(Translations::Get(TranslationKey::youDidntTakeCardsTitle),
                                 Translations::Get(TranslationKey::youDidntTakeCardsMessage),
                                 *AlertPanelGO, nullptr);
        } else {
            ReloadTakenCards();
        }
    });
    SetOnClickAction(TakenCardsPanelGO->Require(GONames::takenCardsCloseButton),
                     [this] { TakenCardsPanelGO->SetActive(false); });
}

void GameVC::SetOpponentTakenCardsAction() {
    SetOnClickAction(*TPTakenButtonGO, [this] {
        std::string message;
        if (players->top.cardsTaken.empty()) {
            message = Translations::Get(TranslationKey::noOpponentCardsTaken);
        } else {
            message = Translations::Get(TranslationKey::cantSeeOpponentCards);
            const std::string lastMove = GetLastMoveDescription(moves, *players);
            if (!lastMove.empty()) {
                message += Translations::Get(TranslationKey::opponentLastMovePrefix) + lastMove;
            }
        }
        Utils::ShowInfoAlert(Translations::Get(TranslationKey::opponentCardsTitle), message,
                             *AlertPanelGO, nullptr);
    });
}

void GameVC::UpdateDescriptionLabel(const std::string& text) {
    Utils::SetButtonText(text, *MoveDescriptionTextGO);
}

}  // namespace vorlin
