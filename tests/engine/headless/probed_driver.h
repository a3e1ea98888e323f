#pragma once

#include "engine/headless/headless_driver.h"
#include "engine/screen/screen_probe.h"

namespace engine::testing {

// A headless app showing one screen, "First", whose one controller journals what it does.
struct ProbedDriver {
    ProbedDriver() {
        driver.GetApp().Register("First", [this](Screen& screen) {
            probe = &screen.AddController<ProbeController>("probe", journal);
        });
        driver.Load("First");
    }

    Journal journal;
    HeadlessDriver driver{TestAssetsDir()};
    ProbeController* probe = nullptr;
};

}  // namespace engine::testing
