#pragma once

#include <functional>
#include <optional>
#include <string>

#include "match/match.h"
#include "model/card.h"
#include "model/move.h"
#include "settings/player_prefs_utils.h"
#include "shell/sounds.h"
#include "view/seat_view.h"

namespace engine {
class Element;
class Scene;
}  // namespace engine

namespace vorlin {

// The board of the game screen: both seats, the table, the deck and the panel of taken cards.
// It finds its elements once, when the screen loads, and draws a match: every area shows the
// match whole; cards already shown in their places stay, and the rest are made anew. Touches on
// cards go to the handlers it was given.
class BoardView {
  public:
    using CardTouch = std::function<void(const Card&)>;

    // The preferences (the deck colours are the player's choice) and the screen's sounds, which a
    // touched card plays, outlive this.
    BoardView(engine::Scene& scene, const PlayerPrefsUtils& prefs, const Sounds& sounds,
              CardTouch onHandCard, CardTouch onTableCard);

    // The resource path of the card's face in the deck colours the player chose.
    const std::string& FaceOf(const Card& card) const;

    SeatView& Seat(Position position) { return position == Position::top ? top : bottom; }

    // --- drawing the match ---
    // Everything that follows from the match alone: names, hands, table, scores, notches and
    // the piles of taken cards.
    void Draw(const Match& match, std::optional<int> faceUpOpponentCard);
    // The seat's hand; the opponent's cards face down but for faceUpOpponentCard.
    void ReloadPlayerCardsElement(const Match& match, Position seat,
                                  std::optional<int> faceUpOpponentCard = {});
    void ReloadTableCardsElement(const Match& match);
    // The table after a touch on one of its cards: the selected cards framed and lifted.
    void ShowTableCardSelection(const Match& match);
    void UpdatePointsUI(const Match& match);
    void ReloadPlayerNotches(const Match& match, Position seat);
    void SetPlayerNames(const Match& match);
    // Lights the plate of the player on move; none lights nothing.
    void SetActivePlayer(std::optional<Position> seat);
    void SetDeckVisibility(bool visible);
    // Empties both hands and the table before a new deal.
    void ClearCards();
    // The user's taken cards in their panel, opened at the top.
    void ReloadTakenCards(const Cards& cards);
    // The opponent's last take in the same panel: the card it took with, framed, then the cards
    // it took.
    void ShowLastTake(const Move& take);
    // The panel's title, its line of figures and its note (empty for none).
    void SetTakenCardsTexts(const std::string& title, const std::string& summary,
                            const std::string& note);
    void HideTakenCards();

    // --- what the screen's actions are wired to ---
    engine::Element& DeckLabel();
    engine::Element& DeckButton();
    engine::Element& TakenCardsCloseButton();

    static void ResetElement(engine::Element& element);

    SeatView top;
    SeatView bottom;
    engine::Element* PlayerCardTemplate;
    engine::Element* TableCardTemplate;
    engine::Element* NotchGroupTemplate;
    engine::Element* TableCardsGO;
    engine::Element* TableCardsPHGO;
    engine::Element* TableDealingPHGO;
    engine::Element* DeckGO;
    engine::Element* TakenCardsPanelGO;

  private:
    static inline const std::string kTakeMark = "TakeMark";

    // The table cards shown are the match's, in order.
    void MarkTableCardSelection(const Match& match);
    // While the user marks table cards, the hand cards that would take exactly them are framed.
    void MarkHandCardsTakingTheSelection(const Match& match);

    const PlayerPrefsUtils& prefs_;
    const Sounds& sounds_;

    CardTouch onHandCard_;
    CardTouch onTableCard_;
};

}  // namespace vorlin
