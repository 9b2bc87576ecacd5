#include "EngineKit.h"

#include "shell/LoopRules.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

TEST(FrameLimiter, SleepAndDebtFollowTheTable)
{
    struct Case {
        int target;
        float workMs;
        float debt;
        int sleepUs;
        float debtAfter;
    };
    const Case cases[] = {
        {0, 10.f, 0.f, 0, 0.f},       // unlimited: never sleeps
        {0, 500.f, 40.f, 0, 40.f},    // and leaves the debt alone
        {40, 10.f, 40.f, 0, 25.f},    // the debt covers the whole slack: no sleep, paid off
        {40, 10.f, 15.f, 0, 0.f},     // exactly covered
        {40, 10.f, 10.f, 15000, 0.f}, // not covered: sleep the slack, the debt is dropped
        {40, 175.f, 0.f, 0, 100.f},   // an overrun of 150 ms is capped at 100
        {40, 30.f, 20.f, 0, 25.f},    // an overrun adds to the debt
        {40, 25.f, 7.f, 0, 7.f},      // no slack and no overrun
        {30, 0.f, 0.f, 33333, 0.f},   // to the microsecond
        {30, 10.f, 99.f, 0, 75.6666f},
        {30, 40.f, 95.f, 0, 100.f},
        // The fastest speed: 8.333 ms a pass, of which 1.5 worked; whole milliseconds would
        // have slept 7 ms after counting 1 of work, a pass of 8.5 ms (118 a second) at best.
        {120, 1.5f, 0.f, 6833, 0.f},
        {120, 0.25f, 0.f, 8083, 0.f},
        {120, 9.f, 0.f, 0, 0.6667f},
    };
    for (const Case& c : cases) {
        const LimiterStep step = FrameLimiterStep(c.target, c.workMs, c.debt);
        EXPECT_NEAR(step.sleepUs, c.sleepUs, 1) << c.target << " " << c.workMs << " " << c.debt;
        EXPECT_NEAR(step.debt, c.debtAfter, 0.001f) << c.target << " " << c.workMs << " " << c.debt;
    }
}

// Run as the logic loop runs it, on a clock of its own: every pass works as long, and every
// sleep wakes late by as much. The late part counts as the next pass's work, so the passes keep
// the target's period on average; counted as sleep, each pass would run long by the delay.
TEST(FrameLimiter, ASleepThatWakesLateIsMadeUpByTheNext)
{
    struct Case {
        int target;
        int workUs;
        int lateUs;
    };
    const Case cases[] = {
        {120, 1500, 1000}, // the fastest speed under load
        {120, 300, 2500},  // a late wake longer than the work
        {120, 6000, 2000}, // work and delay all but fill the period
        {60, 4000, 1200},  {30, 10000, 3000},
    };
    const int passes = 600;
    for (const Case& c : cases) {
        long long clockUs = 0;
        int elapsedUs = c.workUs; // the first pass follows no sleep
        int plannedUs = 0;
        float debt = 0.f;
        for (int pass = 0; pass < passes; ++pass) {
            const LimiterStep step = FrameLimiterPass(c.target, elapsedUs, plannedUs, debt);
            debt = step.debt;
            plannedUs = step.sleepUs;
            const int sleptUs = step.sleepUs > 0 ? step.sleepUs + c.lateUs : 0;
            clockUs += c.workUs + sleptUs;
            elapsedUs = sleptUs + c.workUs;
        }
        const double periodUs = static_cast<double>(clockUs) / passes;
        EXPECT_NEAR(periodUs, 1e6 / c.target, 0.01 * 1e6 / c.target)
            << c.target << " " << c.workUs << " " << c.lateUs;
    }
}

TEST(FrameLimiter, TheTickRateComesFromTheOptionsFile)
{
    engine_test::EngineKit kit;
    EXPECT_EQ(kit.Setup().GetUpdateFPSTarget(), 30); // the shipped file
    EXPECT_EQ(kit.Log().find("UpdateFPS"), std::string::npos);

    // No number: the shipped rate, and the line says which option it was.
    tinyxml2::XMLElement* target = kit.store->m_optionsSheet->RootElement()
                                       ->FirstChildElement("tileEngine")
                                       ->FirstChildElement("updateFPSTarget");
    ASSERT_NE(target, nullptr);
    target->SetText("fast");
    kit.engine->DeleteAll();
    kit.engine.reset();
    kit.ClearLog();
    EXPECT_EQ(kit.Setup().GetUpdateFPSTarget(), 30);
    EXPECT_EQ(kit.Log(), "\nERROR: Option not a number, using the default: "
                         "tileEngine/updateFPSTarget \"fast\"");
}
