#pragma once

#include <stdexcept>

#include "ai/seat_level.h"
#include "engine/headless/headless_driver.h"
#include "match/match.h"
#include "rules/random_source.h"

namespace vorlin::cli {

// A move the bot could not make: the screen did not show what the match holds.
struct BotError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Plays the user's seat as the computer of the given strength would choose from there
// (ChooseUserSeatMove), through touches on the screen's elements.
class UserSeatBot {
  public:
    explicit UserSeatBot(engine::HeadlessDriver& driver, SeatLevel level = {})
        : driver_(driver), level_(level) {}

    // Plays the user's move on the match as shown, in the game's own variant.
    void PlayMove(const Match& match, RandomEngine& random);

  private:
    void Touch(const char* container, std::size_t position);

    engine::HeadlessDriver& driver_;
    SeatLevel level_;
};

}  // namespace vorlin::cli
