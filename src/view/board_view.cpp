#include "view/board_view.h"

#include "engine/ui/element.h"
#include "engine/ui/scene.h"
#include "engine/ui/tree_edit.h"
#include "shell/go_names.h"
#include "shell/utils.h"
#include "view/card_pictures.h"
#include "view/notch_tally.h"

namespace vorlin {

namespace {

// Units a card of the user's hand rises under the mouse or the finger: the card about to be played.
constexpr float kHandCardLift = 10;
// Units a selected table card stands above the others, its frame with it: the take at a glance.
constexpr float kSelectedTableCardLift = 14;

}  // namespace

BoardView::BoardView(engine::Scene& scene, CardTouch onHandCard, CardTouch onTableCard)
    : top(scene, Position::top),
      bottom(scene, Position::bottom),
      PlayerCardTemplate(&scene.Require("PlayerCardTemplate")),
      TableCardTemplate(&scene.Require("TableCardTemplate")),
      NotchGroupTemplate(&scene.Require("NotchGroupTemplate")),
      TableCardsGO(&scene.Require("TableCards")),
      TableCardsPHGO(&scene.Require("TableCardsPH")),
      TableDealingPHGO(&scene.Require("TableDealingPH")),
      DeckGO(&scene.Require("Deck")),
      TakenCardsPanelGO(&scene.Require("TakenCardsPanel")),
      onHandCard_(std::move(onHandCard)),
      onTableCard_(std::move(onTableCard)) {}

void BoardView::Draw(const Match& match, std::optional<int> faceUpOpponentCard) {
    SetPlayerNames(match);
    ReloadPlayerCardsElement(match, Position::top, faceUpOpponentCard);
    ReloadPlayerCardsElement(match, Position::bottom);
    ReloadTableCardsElement(match);
    UpdatePointsUI(match);
    for (SeatView* seat : {&top, &bottom}) {
        ReloadPlayerNotches(match, seat->position);
        seat->SetTakenCardsVisibility(!match.At(seat->position).cardsTaken.empty());
    }
}

void BoardView::ReloadPlayerCardsElement(const Match& match, Position seat,
                                         std::optional<int> faceUpOpponentCard) {
    engine::Element& container = *Seat(seat).cardsGO;
    ResetElement(container);
    const Cards& cards = match.At(seat).cards;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Card card = cards[i];
        engine::Element& copy = engine::Instantiate(*PlayerCardTemplate, container);
        const bool faceUp = seat == Position::bottom || faceUpOpponentCard == static_cast<int>(i);
        SetCardPicture(copy, faceUp ? FacePicture(card) : ImageNames::cardBack);
        if (seat == Position::bottom) {
            Utils::SetOnClickAction(copy, [this, card] { onHandCard_(card); });
            copy.Edit<engine::Button>()->lift = kHandCardLift;
        }
    }
}

void BoardView::ReloadTableCardsElement(const Match& match) {
    ResetElement(*TableCardsGO);
    for (const TableCard& tableCard : match.tableCards) {
        const Card card = tableCard.card;
        engine::Element& copy = engine::Instantiate(*TableCardTemplate, *TableCardsGO);
        engine::Element& image = copy.Require(GONames::tableCardImage);
        engine::Element& indicator = copy.Require(GONames::cardIndicator);
        SetCardPicture(image, FacePicture(card));
        indicator.SetActive(tableCard.isSelected);
        if (tableCard.isSelected) {
            for (engine::Element* part : {&image, &indicator}) {
                part->SetLocalPosition(part->LocalPosition() +
                                       engine::Vec2{0, kSelectedTableCardLift});
            }
        }
        Utils::SetOnClickAction(copy, [this, card] { onTableCard_(card); });
    }
}

void BoardView::ShowTableCardSelection(const Match& match) {
    engine::Element& shown = *TableCardsGO;
    bool sameCards = shown.ChildCount() == match.tableCards.size();
    for (std::size_t i = 0; sameCards && i < match.tableCards.size(); ++i) {
        const engine::Image* picture =
            shown.Child(i).Require(GONames::tableCardImage).Get<engine::Image>();
        sameCards = picture && picture->resourcePath == FacePicture(match.tableCards[i].card);
    }
    if (!sameCards) {
        ReloadTableCardsElement(match);
        return;
    }
    for (std::size_t i = 0; i < match.tableCards.size(); ++i) {
        shown.Child(i).Require(GONames::cardIndicator).SetActive(match.tableCards[i].isSelected);
    }
}

void BoardView::UpdatePointsUI(const Match& match) {
    top.SetPoints(match.players.top.allGamesPoints);
    bottom.SetPoints(match.players.bottom.allGamesPoints);
}

void BoardView::ReloadPlayerNotches(const Match& match, Position seat) {
    // Both players' groups grow from the screen's edge toward the table.
    DrawNotchTally(*Seat(seat).notchesGO, *NotchGroupTemplate, match.At(seat).notches,
                   seat == Position::top);
}

void BoardView::SetPlayerNames(const Match& match) {
    top.SetPlayerName(match.players.top.name);
    bottom.SetPlayerName(match.players.bottom.name);
}

void BoardView::SetActivePlayer(std::optional<Position> seat) {
    top.SetPlayerActivityIndicator(seat == Position::top);
    bottom.SetPlayerActivityIndicator(seat == Position::bottom);
}

void BoardView::SetDeckVisibility(bool visible) {
    DeckGO->Require(GONames::shufflingCards).SetActive(visible);
    DeckGO->Require(GONames::deckCardImage).SetActive(visible);
}

void BoardView::ClearCards() {
    ResetElement(*top.cardsGO);
    ResetElement(*TableCardsGO);
    ResetElement(*bottom.cardsGO);
}

void BoardView::ReloadTakenCards(const Cards& cards) {
    engine::Element& scroll = TakenCardsPanelGO->Require(GONames::takenCardsGridContainer);
    engine::Element& grid = scroll.Require(GONames::takenCardsGrid);
    ResetElement(grid);
    for (const Card& card : cards) {
        SetCardPicture(engine::Instantiate(*PlayerCardTemplate, grid), FacePicture(card));
    }
    TakenCardsPanelGO->SetActive(true);
    Utils::ScrollToTop(scroll);
}

void BoardView::ResetElement(engine::Element& element) {
    engine::DestroyChildren(element);
}

}  // namespace vorlin
