#pragma once

namespace engine {

class Scene;
class Scheduler;

// Where house ads appear: the scene their overlay is built in and the scheduler that paces
// them (the simulated load latency, the rewarded countdown), both on the screen's clock. A
// screen binds one for as long as it lives; the latest binding still alive is used. Main
// thread only.
class AdSurface {
  public:
    AdSurface(Scene& scene, Scheduler& scheduler);
    ~AdSurface();
    AdSurface(const AdSurface&) = delete;
    AdSurface& operator=(const AdSurface&) = delete;

    Scene& GetScene() const { return scene_; }
    Scheduler& GetScheduler() const { return scheduler_; }

    // The surface in force, or null when no screen has bound one.
    static AdSurface* Current();

  private:
    Scene& scene_;
    Scheduler& scheduler_;
};

}  // namespace engine
