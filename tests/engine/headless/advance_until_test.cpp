// Running the app until something holds, on the virtual clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "probed_driver.h"

namespace engine {
namespace {

// A bound beyond the clock's range means no bound: its deadline used to overflow.
TEST(AdvanceUntil, TheLargestBoundWaitsForTheConditionWithoutOverflowing) {
    testing::ProbedDriver app;
    HeadlessDriver& driver = app.driver;
    testing::ProbeController* probe = app.probe;
    driver.AdvanceMs(10);
    bool done = false;
    probe->WaitThen(300, [&] { done = true; });

    EXPECT_TRUE(
        driver.AdvanceUntil([&] { return done; }, std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(driver.NowMs(), 310);
}

}  // namespace
}  // namespace engine
