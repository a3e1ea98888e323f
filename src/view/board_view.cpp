/*
 * Turns a match into scene elements and passes touches on cards out through two handlers. Draw
 * runs the separate reloads in turn; those for hands and table first work out the picture for each
 * place, then have KeepShownCards keep the elements that fit and make the others from templates.
 * Selection marks are set afterwards, on the elements then in place. The panel of taken cards is
 * filled apart from Draw, by two methods that share one grid and empty it first.
 */
#include "view/board_view.h"

#include <string>
#include <vector>

#include "engine/ui/element.h"
#include "engine/ui/scene.h"
#include "engine/ui/tree_edit.h"
#include "match/selection_takers.h"
#include "settings/player_prefs_utils.h"
#include "shell/go_names.h"
#include "shell/utils.h"
#include "view/card_pictures.h"
#include "view/notch_tally.h"
#include "view/shown_cards.h"

namespace vorlin {

namespace {

// Units a card of the user's hand rises under the mouse or the finger: the card about to be played.
constexpr float kHandCardLift = 10;
// Units a selected table card stands above the others, its frame with it: the take at a glance.
constexpr float kSelectedTableCardLift = 14;

// The resource path is what identifies a shown card; an element without an Image counts as showing
// something else.
bool ShowsPicture(const engine::Element& card, const std::string& picture) {
    const engine::Image* image = card.Get<engine::Image>();
    return image && image->resourcePath == picture;
}

}  // namespace

// The click actions set later capture `this`, so the view must stay at the same address for as
// long as its cards can be touched.
BoardView::BoardView(engine::Scene& scene, const PlayerPrefsUtils& prefs, const Sounds& sounds,
                     CardTouch onHandCard, CardTouch onTableCard)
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
      prefs_(prefs),
      sounds_(sounds),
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

// Elements are matched by place and picture, not by card. If the first of three cards leaves the
// hand, the other two move down a place, no longer match the pictures there and are made anew.
void BoardView::ReloadPlayerCardsElement(const Match& match, Position seat,
                                         std::optional<int> faceUpOpponentCard) {
    engine::Element& container = *Seat(seat).cardsGO;
    const Cards& cards = match.At(seat).cards;
    const bool isUser = seat == Position::bottom;
    const bool fourColours = prefs_.UsesFourColourDeck();
    std::vector<const std::string*> pictures;
    pictures.reserve(cards.size());
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // An empty optional equals no index, so without faceUpOpponentCard the whole top hand
        // shows backs; with 2, only the third card shows its face.
        const bool faceUp = isUser || faceUpOpponentCard == static_cast<int>(i);
        pictures.push_back(faceUp ? &FacePicture(cards[i], fourColours) : &ImageNames::cardBack);
    }
    KeepShownCards(
        container, cards.size(),
        [&](const engine::Element& shown, std::size_t i) {
            // The user's card plays the card its face shows: a card without a face is made anew.
            return ShowsPicture(shown, *pictures[i]) && !(isUser && pictures[i]->empty());
        },
        [&](std::size_t i) {
            engine::Element& copy = engine::Instantiate(*PlayerCardTemplate, container);
            SetCardPicture(copy, *pictures[i]);
            if (isUser) {
                // The card is captured by value because the touch comes later, when the match's
                // hand may have changed. A kept element goes on using this first handler, which is
                // why its picture has to match the card now in its place.
                Utils::SetOnClickAction(sounds_, copy,
                                        [this, card = cards[i]] { onHandCard_(card); });
                copy.Edit<engine::Button>()->lift = kHandCardLift;
            }
        });
    if (isUser) MarkHandCardsTakingTheSelection(match);
}

void BoardView::ReloadTableCardsElement(const Match& match) {
    const std::vector<TableCard>& table = match.GetTableCards();
    const bool fourColours = prefs_.UsesFourColourDeck();
    std::vector<const std::string*> pictures;
    pictures.reserve(table.size());
    for (const TableCard& tableCard : table) {
        pictures.push_back(&FacePicture(tableCard.card, fourColours));
    }
    KeepShownCards(
        *TableCardsGO, table.size(),
        [&](const engine::Element& shown, std::size_t i) {
            // On a table card the picture sits on a child element, whereas a hand card carries it
            // on its root.
            const engine::Element* image = shown.FindChild(GONames::tableCardImage);
            // As in the user's hand, a card with no picture is never kept: two such cards would
            // look alike, and the old handler could name the wrong one.
            return image && !pictures[i]->empty() && ShowsPicture(*image, *pictures[i]);
        },
        [&](std::size_t i) {
            engine::Element& copy = engine::Instantiate(*TableCardTemplate, *TableCardsGO);
            SetCardPicture(copy.Require(GONames::tableCardImage), *pictures[i]);
            Utils::SetOnClickAction(sounds_, copy,
                                    [this, card = table[i].card] { onTableCard_(card); });
        });
    // Marking finds table elements by index, so it has to wait until the shown cards line up with
    // the match. The hand is marked again too, since its marks depend on which table cards are
    // selected.
    MarkTableCardSelection(match);
    MarkHandCardsTakingTheSelection(match);
}

void BoardView::ShowTableCardSelection(const Match& match) {
    // The cards shown stay; only their marks change.
    ReloadTableCardsElement(match);
}

void BoardView::MarkHandCardsTakingTheSelection(const Match& match) {
    engine::Element& hand = *bottom.cardsGO;
    const std::vector<bool> takers = HandCardsTakingTheSelection(match);
    // The loop stops at the shorter of the two counts, since a table reload can come while the
    // hand on screen is not yet the match's, for instance right after ClearCards has emptied it.
    for (std::size_t i = 0; i < hand.ChildCount() && i < takers.size(); ++i) {
        engine::Element* mark = hand.Child(i).FindChild(kTakeMark);
        if (mark != nullptr && mark->IsActive() != takers[i]) mark->SetActive(takers[i]);
    }
}

void BoardView::MarkTableCardSelection(const Match& match) {
    engine::Element& shown = *TableCardsGO;
    for (std::size_t i = 0; i < match.GetTableCards().size(); ++i) {
        const bool selected = match.GetTableCards()[i].isSelected;
        engine::Element& indicator = shown.Child(i).Require(GONames::cardIndicator);
        // A card is lifted exactly while its frame shows (a copy comes unselected).
        if (indicator.IsActive() == selected) continue;
        engine::Element& image = shown.Child(i).Require(GONames::tableCardImage);
        // A selected card and its frame stand above the others; a card let go is back in line.
        // (Read before the frame's change asks for a layout pass.)
        for (engine::Element* part : {&image, &indicator}) {
            // The resting place is read from the template, not from the card, so lifts can't add
            // up: a part at height 5 in the template goes to 19 when selected and back to 5 when
            // let go.
            const engine::Vec2 inLine = TableCardTemplate->Require(part->Name()).LocalPosition();
            part->SetLocalPosition(selected ? inLine + engine::Vec2{0, kSelectedTableCardLift}
                                            : inLine);
        }
        // The frame's state also records whether the card is lifted, so it must change together
        // with the positions; otherwise the check above would skip a card standing at the wrong
        // height.
        indicator.SetActive(selected);
    }
}

void BoardView::UpdatePointsUI(const Match& match) {
    top.SetPoints(match.GetPlayers().top.allGamesPoints);
    bottom.SetPoints(match.GetPlayers().bottom.allGamesPoints);
}

void BoardView::ReloadPlayerNotches(const Match& match, Position seat) {
    // Both players' groups grow from the screen's edge toward the table.
    DrawNotchTally(*Seat(seat).notchesGO, *NotchGroupTemplate, match.At(seat).notches,
                   seat == Position::top);
}

void BoardView::SetPlayerNames(const Match& match) {
    top.SetPlayerName(match.GetPlayers().top.name);
    bottom.SetPlayerName(match.GetPlayers().bottom.name);
}

// Both plates are set on each call, so the one lit before goes out without the caller having to
// clear it.
void BoardView::SetActivePlayer(std::optional<Position> seat) {
    top.SetPlayerActivityIndicator(seat == Position::top);
    bottom.SetPlayerActivityIndicator(seat == Position::bottom);
}

void BoardView::SetDeckVisibility(bool visible) {
    DeckGO->Require(GONames::shufflingCards).SetActive(visible);
    DeckGO->Require(GONames::deckCardImage).SetActive(visible);
}

// Scores, notches and the piles of taken cards are left as they are.
void BoardView::ClearCards() {
    ResetElement(*top.cardsGO);
    ResetElement(*TableCardsGO);
    ResetElement(*bottom.cardsGO);
}

const std::string& BoardView::FaceOf(const Card& card) const {
    return FacePicture(card, prefs_.UsesFourColourDeck());
}

// The grid is rebuilt from nothing because ShowLastTake may have filled it with copies of the
// other template. These copies are given no click action here.
void BoardView::ReloadTakenCards(const Cards& cards) {
    engine::Element& scroll = TakenCardsPanelGO->Require(GONames::takenCardsGridContainer);
    engine::Element& grid = scroll.Require(GONames::takenCardsGrid);
    ResetElement(grid);
    for (const Card& card : cards) {
        SetCardPicture(engine::Instantiate(*PlayerCardTemplate, grid), FaceOf(card));
    }
    TakenCardsPanelGO->SetActive(true);
    Utils::ScrollToTop(scroll);
}

void BoardView::ShowLastTake(const Move& take) {
    engine::Element& scroll = TakenCardsPanelGO->Require(GONames::takenCardsGridContainer);
    engine::Element& grid = scroll.Require(GONames::takenCardsGrid);
    ResetElement(grid);
    const auto show = [&](const Card& card, bool framed) {
        engine::Element& copy = engine::Instantiate(*TableCardTemplate, grid);
        SetCardPicture(copy.Require(GONames::tableCardImage), FaceOf(card));
        // The frame is set both ways, so the result doesn't depend on whether the template has it
        // on.
        copy.Require(GONames::cardIndicator).SetActive(framed);
    };
    show(take.card, true);
    // A move without taken cards shows just the card played; one that took two cards shows three,
    // the first framed.
    for (const Card& card : take.takenCards.value_or(Cards{})) show(card, false);
    TakenCardsPanelGO->SetActive(true);
    Utils::ScrollToTop(scroll);
}

// Sets the texts only, neither opening nor closing the panel; they stay until the next call, so
// new contents need new texts.
void BoardView::SetTakenCardsTexts(const std::string& title, const std::string& summary,
                                   const std::string& note) {
    Utils::SetButtonText(title, TakenCardsPanelGO->Require("Title"));
    Utils::SetButtonText(summary, TakenCardsPanelGO->Require("Summary"));
    Utils::SetButtonText(note, TakenCardsPanelGO->Require("Note"));
}

// The cards stay in the grid while the panel is hidden; the next fill removes them.
void BoardView::HideTakenCards() {
    TakenCardsPanelGO->SetActive(false);
}

engine::Element& BoardView::DeckLabel() {
    return DeckGO->Require(GONames::deckLabel);
}

engine::Element& BoardView::DeckButton() {
    return DeckGO->Require(GONames::deckButton);
}

engine::Element& BoardView::TakenCardsCloseButton() {
    return TakenCardsPanelGO->Require(GONames::takenCardsCloseButton);
}

// Only the children go. The element itself remains, so the pointers the view holds to its
// containers stay valid.
void BoardView::ResetElement(engine::Element& element) {
    engine::DestroyChildren(element);
}

}  // namespace vorlin
