#pragma once

#include <string>

#include "match/match.h"
#include "text/texts.h"

namespace engine {
class Element;
}

namespace vorlin {

// The status line above the table, through which the match tells the user what happens. Every
// message it shows is composed here from the match and what an operation on it reported.
class StatusLine {
  public:
    // The texts outlive this.
    StatusLine(engine::Element& label, const Texts& texts) : label_(label), texts_(texts) {}

    void Clear() { Show({}); }
    // A message of the online game (waiting, time left), composed by the caller.
    void ShowText(const std::string& text) { Show(text); }
    // Who deals, and that the cards are being shuffled.
    void ShowShuffling(const Match& match);
    // The last card of the deck, as the dealing starts.
    void ShowLastCardInDeck(const Match& match);
    // Whose turn it is, after the last move's description (or the last card, before the first).
    void ShowPlayerOnMove(const Match& match);
    // The description of the last move, when no one is on move.
    void ShowLastMove(const Match& match);
    // A take's notch or the end of the mover's notches.
    void ShowNotchTest(const PlayedCard& take);
    // Who got the cards left on the table and the points for most cards.
    void ShowEndOfDeck(const Match& match, const DeckCount& count);

  private:
    void Show(const std::string& text);

    engine::Element& label_;
    const Texts& texts_;
};

}  // namespace vorlin
