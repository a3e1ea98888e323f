#pragma once

#include <cstdint>

#include "engine/tasks/clock.h"

namespace vorlin::app {

// The real clock running `factor` times as fast: a whole game plays out in a fraction of the
// time, through the same frames and input as at normal speed.
class ScaledClock final : public engine::Clock {
  public:
    explicit ScaledClock(double factor) : factor_(factor) {}
    std::int64_t NowMs() const override {
        return static_cast<std::int64_t>(static_cast<double>(real_.NowMs()) * factor_);
    }

  private:
    engine::RealClock real_;
    double factor_;
};

}  // namespace vorlin::app
