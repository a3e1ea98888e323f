/*
 * Checks that the spinner's turning speed depends on elapsed time and not on the number of frames,
 * using a virtual clock and a host that ignores screen loads.
 */
#include "shell/loader.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/screen/screen.h"
#include "engine/tasks/clock.h"
#include "engine/ui/element.h"
#include "engine/ui/scene.h"

namespace vorlin {
namespace {

struct NoHost : engine::ScreenHost {
    void LoadScreen(const std::string&) override {}
};

TEST(Loader, TurnsAt300DegreesPerSecondWhateverTheFrameRate) {
    for (int frameMs : {16, 33, 250}) {
        engine::VirtualClock clock;
        NoHost host;
        engine::Screen screen(std::make_unique<engine::Scene>("Test"), clock, host);
        engine::Element& spinner = screen.GetScene().Root().AddChild("Spinner");
        screen.AddController<Loader>(spinner);
        screen.Start();
        screen.Frame();
        for (int t = 0; t < 1000; t += frameMs) {
            // The last step is cut to fit: 16 ms frames make 62 full steps, 992 ms, then one of 8,
            // so each rate covers exactly one second.
            clock.Advance(std::min(frameMs, 1000 - t));
            screen.Frame();
        }
        EXPECT_NEAR(spinner.Rotation(), 300.0f, 0.01f) << "frames of " << frameMs << " ms";
    }
}

}  // namespace
}  // namespace vorlin
