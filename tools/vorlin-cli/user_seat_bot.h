#pragma once

#include <stdexcept>

#include "engine/headless/headless_driver.h"
#include "game/game_vc.h"
#include "rules/game_type.h"
#include "rules/random_source.h"

namespace vorlin::cli {

// A move the bot could not make: the screen did not show what the match holds.
struct BotError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Plays the user's seat as the computer would choose, through touches on the screen's elements.
class UserSeatBot {
  public:
    explicit UserSeatBot(engine::HeadlessDriver& driver) : driver_(driver) {}

    void PlayMove(GameVC& game, GameType variant, RandomEngine& random);

  private:
    void Touch(const char* container, std::size_t position);

    engine::HeadlessDriver& driver_;
};

}  // namespace vorlin::cli
