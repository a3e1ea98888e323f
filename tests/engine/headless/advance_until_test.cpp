// Running the app until something holds, on the virtual clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/headless/headless_driver.h"
#include "engine/screen/screen_probe.h"

namespace engine {
namespace {

// A bound beyond the clock's range means no bound: its deadline used to overflow.
TEST(AdvanceUntil, TheLargestBoundWaitsForTheConditionWithoutOverflowing) {
    testing::Journal journal;
    HeadlessDriver driver{testing::TestAssetsDir()};
    testing::ProbeController* probe = nullptr;
    driver.GetApp().Register("First", [&](Screen& screen) {
        probe = &screen.AddController<testing::ProbeController>("probe", journal);
    });
    driver.Load("First");
    driver.AdvanceMs(10);
    bool done = false;
    probe->WaitThen(300, [&] { done = true; });

    EXPECT_TRUE(
        driver.AdvanceUntil([&] { return done; }, std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(driver.NowMs(), 310);
}

}  // namespace
}  // namespace engine
