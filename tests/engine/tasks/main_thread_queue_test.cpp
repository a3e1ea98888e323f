/*
 * Checks the queue that carries work from other threads to the one that drains it. Threads post
 * closures, and a drain runs those waiting, returns how many it ran and leaves work posted
 * meanwhile for the next drain. The results are plain vectors without locks, which works because
 * the closures run on the draining thread.
 */
#include "engine/tasks/main_thread_queue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/platform/log_capture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(MainThreadQueueTest, WorkFromManyThreadsRunsOnTheDrainingThreadInEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kItems = 500;
    MainThreadQueue queue;
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread::id> ranOn;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is copied, since the loop changes it while the threads run.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kItems; ++i) {
                queue.Post([&, t, i] {
                    seen[t].push_back(i);
                    ranOn.push_back(std::this_thread::get_id());
                });
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(queue.Drain(), static_cast<std::size_t>(kThreads * kItems));
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kItems));
        // Order is checked within each thread; how the threads mix is left open.
        for (int i = 0; i < kItems; ++i) EXPECT_EQ(seen[t][i], i);
    }
    for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_TRUE(queue.IsEmpty());
}

TEST(MainThreadQueueTest, DrainingWhileOtherThreadsPostLosesAndRepeatsNothing) {
    constexpr int kThreads = 4;
    constexpr int kItems = 2000;
    MainThreadQueue queue;
    std::vector<int> counts(kThreads * kItems, 0);
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kItems; ++i)
                queue.Post([&, slot = t * kItems + i] { ++counts[slot]; });
            ++finished;
        });
    }
    // The main thread keeps draining while the others post, as frames do.
    std::size_t ran = 0;
    while (finished.load() < kThreads) ran += queue.Drain();
    for (auto& thread : threads) thread.join();
    // A thread may post its last items after the final drain in the loop has passed, so one more
    // is needed once all have joined.
    ran += queue.Drain();
    EXPECT_EQ(ran, counts.size());
    // The total alone could hide one item lost and another run twice, so each slot must hold
    // exactly 1.
    EXPECT_EQ(std::count(counts.begin(), counts.end(), 1),
              static_cast<std::ptrdiff_t>(counts.size()));
}

TEST(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    std::vector<int> order;
    queue.Post([&] {
        order.push_back(1);
        queue.Post([&] { order.push_back(2); });
    });
    // One item ran. If new work joined the same drain, an item that posts itself again could keep
    // it from ending.
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_THAT(order, ElementsAre(1));
    EXPECT_FALSE(queue.IsEmpty());
    queue.Drain();
    EXPECT_THAT(order, ElementsAre(1, 2));
}

TEST(MainThreadQueueTest, AFailingItemIsLoggedAndTheRestRun) {
    LogCapture log;
    MainThreadQueue queue;
    bool ranAfter = false;
    queue.Post([] { throw std::runtime_error("reply lost"); });
    queue.Post([&] { ranAfter = true; });
    queue.Drain();
    // The exception stays within its own item and does not leave the drain.
    EXPECT_TRUE(ranAfter);
    EXPECT_THAT(log.Lines(LogLevel::error), ElementsAre(HasSubstr("reply lost")));
}

}  // namespace
}  // namespace engine
