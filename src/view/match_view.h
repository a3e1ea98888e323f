#pragma once

#include <optional>

#include "match/match.h"
#include "match/match_event.h"

namespace vorlin {

class BoardView;
class CardAnimations;

// The board following the match: told what happened, as an event, it animates and redraws from
// the event and the match after it, always in the same order. It keeps which card of the
// opponent's hand is shown face up until the opponent plays.
class MatchView {
  public:
    MatchView(BoardView& board, CardAnimations& animations);

    void Show(const MatchEvent& event, const Match& match);
    // The whole board drawn from the match, the opponent's card faceUpOpponentCard shown.
    void Redraw(const Match& match, std::optional<int> faceUpOpponentCard);

  private:
    void On(const match_event::GameStarted&, const Match& match);
    void On(const match_event::SingleGameStarted&, const Match& match);
    void On(const match_event::DeckShuffled&, const Match& match);
    void On(const match_event::TableCardsDealt&, const Match& match);
    void On(const match_event::TableCardsLanded&, const Match& match);
    void On(const match_event::PlayerCardsDealt&, const Match& match);
    void On(const match_event::PacketDealt& packet, const Match& match);
    void On(const match_event::HandSorted& sorted, const Match& match);
    void On(const match_event::DealingLanded&, const Match& match);
    void On(const match_event::OpponentCardShown& shown, const Match& match);
    void On(const match_event::TableMarked&, const Match& match);
    void On(const match_event::Discarded& discarded, const Match& match);
    void On(const match_event::Took& took, const Match& match);
    void On(const match_event::SingleGameCounted&, const Match& match);
    void On(const match_event::TurnPassed& turn, const Match& match);
    void On(const match_event::GameContinued&, const Match& match);

    BoardView& board_;
    CardAnimations& animations_;
    std::optional<int> faceUpOpponentCard_;
};

}  // namespace vorlin
