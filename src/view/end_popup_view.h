#pragma once

#include <functional>
#include <vector>

#include "match/match.h"
#include "rules/deck_figures.h"
#include "shell/sounds.h"
#include "text/texts.h"

namespace engine {
class Element;
class Scene;
}  // namespace engine

namespace vorlin {

// What the end popup's buttons do: a decided game offers only the new game, an undecided one
// the restart and the next deck.
struct EndPopupActions {
    std::function<void()> newGame;
    std::function<void()> restartGame;
    std::function<void()> newDeck;
};

// The end popup after every single game: for both players a row a deck (its points, its notch
// points, the score after it), the notches and totals with how the last deck's points came about
// and how the total was reached, the winner's mark when the game is decided, and the buttons
// that lead on.
class EndPopupView {
  public:
    // The texts and the screen's sounds outlive this.
    EndPopupView(engine::Scene& scene, const Texts& texts, const Sounds& sounds);

    // Fills the popup from the counted match and shows it. userLost matters only when hasWinner.
    void Show(const Match& match, bool hasWinner, bool userLost, const EndPopupActions& actions);
    void Hide();
    // One row per single game, "1. " and its points, in playing order.
    void SetSinglePointsUI(const std::vector<int>& points, engine::Element& parent);
    // The winner's mark of one player's block, shown only for the winner.
    void SetPlayerPointsData(engine::Element& data, bool isWinner);

    engine::Element* EndPanelGO;
    engine::Element* SingleGamePointsTemplate;
    engine::Element* SmallNotchGroupTemplate;

  private:
    void FillPlayerData(engine::Element& data, const Player& player);
    // Beside each total, how the deck's points and the notches made it; in the reverse game, the
    // note that the lower score wins.
    void ExplainPoints(const Match& match);
    void ShowDeckFigures(const std::vector<DeckFigures>& decks, engine::Element& data);

    const Texts& texts_;
    const Sounds& sounds_;
};

}  // namespace vorlin
