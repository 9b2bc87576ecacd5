// The debug panel's run-time samples and rate texts, on a clock the test moves: the cap and the
// averages, the rows made only by the main thread, and the alert for absurd rates.

#include "support/TempWorkDir.h"

#include "core/Counter.h"
#include "core/EnginePtrs.h"
#include "frontend/DebugPanel.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

struct RunTimeKit {
    testing_support::TempWorkDir dir; // the log
    sf::Time now;
    Counter counter{[this] { return now; }};
    DebugPanel panel;

    RunTimeKit()
    {
        EnginePtrs ptrs;
        ptrs.m_counter = &counter;
        panel.InitPtrs(ptrs);
    }
    // A stretch of that many microseconds timed under the name.
    void Sample(const std::string& name, int us)
    {
        counter.RestartTimer(name);
        now += sf::microseconds(us);
        panel.AddRunTime(name, name);
    }
};

} // namespace

TEST(RunTimes, TheAverageIsTruncatedOverTheNewestThirtyOne)
{
    struct Case {
        std::vector<int> samples;
        int average;
    };
    std::vector<int> forty;
    for (int us = 1; us <= 40; ++us)
        forty.push_back(us);
    const Case cases[] = {
        {{100, 200, 300}, 200}, {{1, 2}, 1}, {{7}, 7}, {forty, (10 + 40) / 2}, // 10..40 stay
    };
    for (const Case& c : cases) {
        RunTimeKit k;
        for (int us : c.samples)
            k.Sample("T", us);
        EXPECT_EQ(k.panel.GetAverageRunTime("T"), c.average);
    }
}

TEST(RunTimes, AMainThreadSampleMakesItsRowAtOnceALogicOneAtTheNextUpdate)
{
    RunTimeKit k;
    k.Sample("DrawUI", 10);
    EXPECT_EQ(k.panel.GetRunTimeList().GetValues(), std::vector<std::string>{"DrawUI"});

    std::thread logic([&k] { k.panel.AddRunTime("TE:One", "TE:One"); });
    logic.join();
    EXPECT_EQ(k.panel.GetRunTimeList().GetValues().size(), 1u);
    k.panel.Update();
    EXPECT_EQ(k.panel.GetRunTimeList().GetValues(), (std::vector<std::string>{"DrawUI", "TE:One"}));
    k.panel.Update(); // a label gets one row
    EXPECT_EQ(k.panel.GetRunTimeList().GetValues().size(), 2u);
}

TEST(RunTimes, RatesAboveFiveThousandAreLoggedAndShown)
{
    for (unsigned count : {5000u, 5001u}) {
        RunTimeKit k;
        k.panel.DrawRateDisplay(count);
        std::thread logic([&k, count] { k.panel.LogicRateDisplay(count); });
        logic.join();
        EXPECT_EQ(k.panel.GetLogicRateText(), "") << "set by the main thread";
        k.panel.Update();
        const int alerts = count > 5000 ? 1 : 0;
        const std::string log = k.dir.ReadFile("log.txt");
        EXPECT_EQ(log.find("ALERT: Draw rate display crazy") != std::string::npos, alerts == 1);
        EXPECT_EQ(log.find("ALERT: Logic rate display crazy") != std::string::npos, alerts == 1);
        EXPECT_EQ(k.panel.GetDrawRateText(), std::to_string(count));
        EXPECT_EQ(k.panel.GetLogicRateText(), std::to_string(count));
    }
}
