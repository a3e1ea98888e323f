#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "match/match.h"
#include "rules/animation_speed.h"
#include "view/card_flights.h"

namespace engine {
class Element;
class Screen;
}  // namespace engine

namespace vorlin {

class BoardView;

// The deck shuffle, the flights of dealt cards and the hand sort, on the screen's tweens; their
// sounds are the match's (MatchSounds). A dealing's flying cards are prepared on the deck first,
// then sent out a packet at a time.
class CardAnimations {
  public:
    CardAnimations(engine::Screen& screen, BoardView& board);

    // One flying card on the deck, for the table (no seat) or a seat, numbered index: a table
    // card and the user's cards show their face, the opponent's their back.
    void AddAnimationCardGO(const Match& match, std::optional<Position> seat, int index);
    void AddAnimationCardsObjectsToDeck(const Match& match, int count,
                                        std::optional<Position> seat);
    // Sends the next packet of flying cards to their slots: the four table cards
    // Delays::tableCardDealing apart, or three cards to a seat (the seat's second packet when
    // isLastBeforeReveal).
    void AnimateCardsForDealing(std::optional<Position> seat, bool isLastBeforeReveal);
    // The user's flying cards move from the slots of the order dealt to those of the order sorted.
    void AnimateSortingPlayerCards(const Cards& dealt, const Cards& sorted);
    // The deck appears and its cards jump twice.
    void AnimateDeckShuffle();
    // The pace of every flight from now on.
    void SetSpeed(AnimationSpeed speed) { speed_ = speed; }
    // Takes the flying cards of a dealing layer (the table's, or a seat's) off the screen once
    // they have landed; the next dealing flies them again rather than copies new ones.
    void PutAwayAnimationCards(std::optional<Position> seat);

  private:
    // The flying card numbered index on its dealing layer, turned across, not yet placed.
    engine::Element& MakeAnimationCard(const Match& match, std::optional<Position> seat, int index);
    // A copy of the card template on the layer: a card put away, or a new one.
    engine::Element& TakeSpareCard(engine::Element& layer);
    engine::Element& DealingLayer(std::optional<Position> seat);
    engine::Element& Slots(std::optional<Position> seat);

    engine::Screen& screen_;
    BoardView& board_;
    AnimationSpeed speed_ = AnimationSpeed::normal;
    CardFlights flights_;
    std::vector<std::unique_ptr<engine::Element>> spareCards_;  // put away, to fly again
};

}  // namespace vorlin
