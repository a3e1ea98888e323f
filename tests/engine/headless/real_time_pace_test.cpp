// The driver paced to real time, as a headless app that plays against other processes runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <future>
#include <optional>
#include <thread>

#include "probed_driver.h"

namespace engine {
namespace {

// A step of the screen at 100 ms lets another thread answer, as a server answers a request the
// step sent; nothing else is due before 5000 ms. Paced, the answer runs when it arrives; the
// wait still ends at its target.
TEST(RealTimePace, WorkFromAnotherThreadRunsWhenItArrivesNotWhenTheWaitEnds) {
    testing::ProbedDriver app;
    HeadlessDriver& driver = app.driver;
    testing::ProbeController* probe = app.probe;
    driver.SetRealTimePace(10.0);  // the 5 s take half a second

    std::promise<void> requestSent;
    std::optional<std::int64_t> answeredAt;
    const MainThreadPoster post = driver.GetApp().Current()->PosterToMainThread();
    std::thread server([&] {
        requestSent.get_future().wait();
        post([&] { answeredAt = driver.NowMs(); });
    });
    probe->WaitThen(100, [&] { requestSent.set_value(); });
    driver.AdvanceMs(5000);
    server.join();

    ASSERT_TRUE(answeredAt.has_value());
    EXPECT_GE(*answeredAt, 100);
    EXPECT_LT(*answeredAt, 5000);
    EXPECT_EQ(driver.NowMs(), 5000);
}

}  // namespace
}  // namespace engine
