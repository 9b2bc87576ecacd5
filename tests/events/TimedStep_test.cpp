// The achievements manager's once-a-second step: its beat on the clock, paused or not, and the
// order of its body.

#include "events/AchieveKit.h"
#include "shell/EngineKit.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace testing_support;

TEST(TimedStep, ManyTicksWithinASecondRunTheBodyOnce)
{
    // The body runs once strictly more than a second has passed since it last ran (or since the
    // stopwatch started, at the first tick).
    const struct {
        int ticks;
        float apart;
        int bodies;
    } cases[] = {
        {100, 0.005f, 0}, // half a second
        {30, 0.034f, 0},  // 0.986 s after the first tick
        {31, 0.034f, 1},  // 1.02 s
        {50, 0.1f, 4},    // at 1.2, 2.3, 3.4 and 4.5 s
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.ticks) + " ticks " + std::to_string(c.apart) + " s apart");
        SteamFake steam(true);
        SteamAPI_Init();
        TestWorld world(AchieveStart());
        world.Achievements().SetSteamActive(true);
        for (int tick = 0; tick < c.ticks; ++tick) {
            world.Achievements().UpdateTimed();
            world.AdvanceTime(c.apart);
        }
        EXPECT_EQ(steam.Count("RunCallbacks"), c.bodies);
    }
}

TEST(TimedStep, APausedGameRunsItOnItsBeat)
{
    engine_test::EngineKit kit;
    kit.NewGame();
    SteamFake steam(true);
    SteamAPI_Init();
    kit.engine->SetSteamActive(true);
    kit.engine->SetUserPause(true);
    const int tick = kit.Clock().GetTick();
    for (int pass = 0; pass < 25; ++pass) {
        kit.Advance(0.1f);
        kit.Pass();
    }
    EXPECT_EQ(kit.Clock().GetTick(), tick); // paused throughout
    EXPECT_EQ(steam.Count("RunCallbacks"), 2);
}

// Measured first, so the win chain sees the step completed in the same pass; the platform last.
TEST(TimedStep, TheBodyMeasuresThenMovesTheChainThenTalksToSteam)
{
    AchieveKit kit;
    kit.Achievements().AddFirstToWin();
    kit.Tribe().SetProsperity(AchieveMg::kFirstToWinProsperity);
    kit.steam.ClearCalls();
    kit.Check();
    EXPECT_TRUE(kit.Named("AchieveFirstToWin").IsCompleted());
    EXPECT_EQ(kit.CountObjectives("AchieveSecondToWin"), 1);
    const std::vector<std::string> calls = kit.steam.Calls();
    const auto unlock = std::find(calls.begin(), calls.end(), "SetAchievement ach_firstToWin");
    const auto callbacks = std::find(calls.begin(), calls.end(), "RunCallbacks");
    ASSERT_NE(unlock, calls.end());
    ASSERT_NE(callbacks, calls.end());
    EXPECT_LT(unlock, callbacks);
    EXPECT_EQ(kit.Achievements().GetStat("ach_population"), kit.Tribe().GetPopulation());
    EXPECT_EQ(kit.Achievements().GetStat("ach_food"), kit.Tribe().CountFoodItems());
}

TEST(TimedStep, WithoutSteamNothingReachesThePlatformAndNoStatChanges)
{
    AchieveKit kit(false);
    kit.Check(3);
    EXPECT_TRUE(kit.steam.Calls().empty());
    EXPECT_EQ(kit.Achievements().GetStat("ach_population"), 0);
    EXPECT_EQ(kit.Achievements().GetStat("ach_food"), 0);
}
