#include "core/Counter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

// The logic thread ticks the calendar and uses its loop stopwatches while the main thread reads
// the calendar and restarts its measurement stopwatches.
TEST(CounterTimerTest, TwoThreadsShareCalendarAndStopwatches)
{
    Counter counter;
    counter.Reset();
    std::atomic<bool> done{false};

    std::thread logic([&] {
        for (int i = 0; i < 20000; ++i) {
            counter.Tick();
            counter.IntervalPassedMs(1, "nonstop");
            counter.RestartTimer("logic" + std::to_string(i % 50));
        }
        done = true;
    });

    int reads = 0;
    while (!done) {
        const int tick = counter.GetTick();
        EXPECT_GE(tick, 0);
        EXPECT_LT(tick, counter.GetTicksPerYear());
        const int hour = counter.GetHour();
        EXPECT_GE(hour, 0);
        EXPECT_LT(hour, 24);
        counter.IsEvery(30, reads);
        counter.RestartTimer("DrawUI");
        counter.ElapsedUs("main" + std::to_string(reads % 50));
        counter.IntervalPassedMs(1, "nonstop");
        ++reads;
    }
    logic.join();
    EXPECT_EQ(counter.GetTick(), 20000);
    EXPECT_EQ(counter.GetDay(), 3);
}
