#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/screen/controller.h"
#include "engine/screen/screen.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"

namespace engine::testing {

// The folder holding scenes/<Name>.json for these tests.
inline std::string TestAssetsDir() {
    return std::filesystem::path(__FILE__).parent_path().string();
}

// What the probe controllers saw, in order.
struct Journal {
    std::vector<std::string> events;
    void Add(std::string event) { events.push_back(std::move(event)); }
};

// Notes in the journal when the step frame holding it is destroyed.
class FrameEnd {
  public:
    FrameEnd(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    ~FrameEnd() { journal_.Add(name_ + " frame ended"); }
    FrameEnd(const FrameEnd&) = delete;
    FrameEnd& operator=(const FrameEnd&) = delete;

  private:
    Journal& journal_;
    std::string name_;
};

// A controller that records its screen events and can run a timed step on its screen.
class ProbeController : public Controller {
  public:
    ProbeController(Screen& screen, std::string name, Journal& journal)
        : screen_(screen), name_(std::move(name)), journal_(journal) {}
    ~ProbeController() override { journal_.Add(name_ + " destroyed"); }

    void OnCreated() override { Note("created", onCreated); }
    void OnStarted() override { Note("started", onStarted); }
    void OnUpdate() override { Note("update", onUpdate); }

    // Waits ms on the screen's scheduler, then runs `then`; notes when it resumes and when its
    // frame goes.
    Task WaitThen(int ms, std::function<void()> then) {
        FrameEnd end(journal_, name_ + " step");
        co_await WaitFor(screen_.GetScheduler(), cancellation_, ms);
        journal_.Add(name_ + " step resumed");
        if (then) then();
    }

    Screen& GetScreen() { return screen_; }
    void Cancel() { cancellation_.Cancel(); }

    std::function<void()> onCreated;
    std::function<void()> onStarted;
    std::function<void()> onUpdate;

  private:
    void Note(const char* event, const std::function<void()>& hook) {
        journal_.Add(name_ + " " + event);
        if (hook) hook();
    }

    Screen& screen_;
    std::string name_;
    Journal& journal_;
    CancellationSource cancellation_;
};

}  // namespace engine::testing
