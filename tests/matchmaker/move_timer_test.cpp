// The simulated players' thinking: work after its delay, in the order it falls due.
#include "load/move_timer.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <vector>

namespace vorlin::matchmaker {
namespace {

using namespace std::chrono_literals;

TEST(MoveTimerTest, RunsWorkInTheOrderItFallsDueAndDropsWhatIsLeftAtTheStop) {
    MoveTimer timer;
    std::mutex mutex;
    std::vector<int> ran;
    std::promise<void> last;
    auto note = [&](int which) {
        return [&, which] {
            std::lock_guard lock(mutex);
            ran.push_back(which);
        };
    };
    timer.After(30ms, note(3));
    timer.After(10ms, note(1));
    timer.After(10ms, note(2));  // due with the one before: given later, runs later
    timer.After(40ms, [&] { last.set_value(); });
    timer.After(1h, note(99));
    ASSERT_EQ(last.get_future().wait_for(10s), std::future_status::ready);
    timer.Stop();
    std::lock_guard lock(mutex);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace vorlin::matchmaker
