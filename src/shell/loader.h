#pragma once

#include "engine/screen/controller.h"

namespace engine {
class Element;
class Screen;
}  // namespace engine

namespace vorlin {

// A busy indicator: turns its element at rotateSpeed degrees per second, whatever the frame
// rate. Added to a screen beside its controllers (screen.AddController<Loader>(element)).
class Loader : public engine::Controller {
  public:
    Loader(engine::Screen& screen, engine::Element& element);

    void OnStarted() override;
    void OnUpdate() override;

  private:
    engine::Screen& screen_;
    engine::Element& element_;
    engine::Element* rectComponent = nullptr;
    float rotateSpeed = 300;
};

}  // namespace vorlin
