#pragma once

#include <utility>

namespace vorlin {

// The home screen's choice for the next game screen of its app: continue the saved game instead
// of starting a new one. Taking it clears it.
class ContinueRequest {
  public:
    void Request() { requested_ = true; }
    bool Take() { return std::exchange(requested_, false); }

  private:
    bool requested_ = false;
};

}  // namespace vorlin
