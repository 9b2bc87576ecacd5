#include "EngineKit.h"

#include "shell/LoopRules.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

TEST(FrameLimiter, SleepAndDebtFollowTheTable)
{
    struct Case {
        int target;
        int workMs;
        float debt;
        int sleepMs;
        float debtAfter;
    };
    const Case cases[] = {
        {0, 10, 0.f, 0, 0.f},     // unlimited: never sleeps
        {0, 500, 40.f, 0, 40.f},  // and leaves the debt alone
        {40, 10, 40.f, 0, 25.f},  // the debt covers the whole slack: no sleep, paid off
        {40, 10, 15.f, 0, 0.f},   // exactly covered
        {40, 10, 10.f, 15, 0.f},  // not covered: sleep the slack, the debt is dropped
        {40, 175, 0.f, 0, 100.f}, // an overrun of 150 ms is capped at 100
        {40, 30, 20.f, 0, 25.f},  // an overrun adds to the debt
        {40, 25, 7.f, 0, 7.f},    // no slack and no overrun
        {30, 0, 0.f, 33, 0.f},    // 33.3 ms truncated to whole milliseconds
        {30, 10, 99.f, 0, 75.6666f}, {30, 40, 95.f, 0, 100.f},
    };
    for (const Case& c : cases) {
        const LimiterStep step = FrameLimiterStep(c.target, c.workMs, c.debt);
        EXPECT_EQ(step.sleepMs, c.sleepMs) << c.target << " " << c.workMs << " " << c.debt;
        EXPECT_NEAR(step.debt, c.debtAfter, 0.001f) << c.target << " " << c.workMs << " " << c.debt;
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
