#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/screen/app.h"
#include "engine/tasks/clock.h"
#include "rules/random_source.h"

namespace vorlin::app {

// Plays the user's seat through touches, for testers' runs and screenshots: on the user's turn
// it chooses as the computer does (the best take the user can mark, else a discard, on the hand
// as dealt), selects the take's table cards and plays the card; it deals the next deck or starts
// the next game from the end popup and closes house ads. It takes a moment before each decision, as
// a person would.
class StandInPlayer {
  public:
    static constexpr std::int64_t kThinkMs = 400;

    StandInPlayer(engine::App& app, const engine::Clock& clock, RandomEngine& random)
        : app_(app), clock_(clock), random_(random) {}

    // The element paths to touch now; empty while there is nothing to do or still thinking.
    std::vector<std::string> NextTouches();

  private:
    // True once the same situation has lasted kThinkMs.
    bool Decided(const std::string& situation);

    engine::App& app_;
    const engine::Clock& clock_;
    RandomEngine& random_;
    std::string situation_;
    std::int64_t since_ = 0;
};

}  // namespace vorlin::app
