#pragma once

#include <memory>
#include <vector>

namespace engine {
class Element;
class Screen;
}  // namespace engine

namespace vorlin {

// Flying cards whose ends are elements rather than points: a card that waits on the deck, flies
// to its slot or lies there is placed from where those elements are now, so a window turned or
// resized mid-deal (a new layout) moves it with them, in flight too. The ends are read again
// after every layout pass and change of the screen's size, not at every frame: the deck and the
// slots are placed by the layout, never moved by code.
class CardFlights {
  public:
    explicit CardFlights(engine::Screen& screen);

    // The card waits at `from` (the deck), until a Fly sends it on.
    void Park(engine::Element& card, const engine::Element& from);
    // From where the card is parked or has landed to `to`, on the screen's tweens, turning by
    // turnDegrees (counter-clockwise) on the way: the turn follows the same curve as the way.
    void Fly(engine::Element& card, const engine::Element& to, int delayMs, int durationMs,
             float turnDegrees = 0);

  private:
    struct Flight;

    std::shared_ptr<Flight> Find(const engine::Element& card);
    void PlaceAll();

    engine::Screen& screen_;
    std::vector<std::shared_ptr<Flight>> flights_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vorlin
