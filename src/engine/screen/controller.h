#pragma once

namespace engine {

// A screen's controller: created with the screen, told when the screen is created and
// started, and called once per frame while the screen lives.
class Controller {
  public:
    virtual ~Controller() = default;
    virtual void OnCreated() {}
    virtual void OnStarted() {}
    virtual void OnUpdate() {}
};

}  // namespace engine
