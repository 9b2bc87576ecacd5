// Entering a hut and sleeping: who gets in, when a sleeper wakes, and the sleep sign.

#include "AiKit.h"

#include "ai/goals/GoalEnterBuilding.h"
#include "ai/goals/GoalSleep.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ai_test {
namespace {

// Drives the enter and sleep goals directly, call by call, on a member whose brain pursues
// nothing. Entering is checked from both sides: the hut's contents and the id list of the member's
// cell. Sleeping is checked by setting the sleep store, counting calls to Process and reading the
// status, the store and the number of map effects at the call that matters.
struct SleepKit : AiKit {
    SleepKit() { PursueNothing(*member); }
    boost::shared_ptr<Human> member = Member(5, 4);
    bool OnItsCell(const VGO& creature) const
    {
        // Asks the cell's own list and not the creature, because a creature that has entered a hut
        // leaves this list while its stored position can still name the cell.
        const std::vector<int> ids = IdsOn(creature.m_pos.x, creature.m_pos.y);
        return std::find(ids.begin(), ids.end(), creature.m_id) != ids.end();
    }
    // A sleep store at which the sleep desirability is exactly `score` now.
    float SleepScoring(int score)
    {
        // Searches upward in steps of 0.01 and leaves the member's store at the value found. The
        // sleep test relies on that: it starts the goal without setting the store again.
        for (float s = 0.f; s < 95.f; s += 0.01f) {
            member->m_needs.m_sleep = s;
            if (member->m_needs.GetSleepDesirability() == score)
                return s;
        }
        ADD_FAILURE() << "no sleep store scores " << score;
        return 0.f;
    }
};

TEST(AiSleep, EnteringTakesTheCreatureOffTheMapFromOneStepOnly)
{
    struct Row {
        const char* what;
        sf::Vector2i hut;
        bool enters;
    };
    const Row rows[] = {
        {"same cell", {5, 4}, true}, {"next cell", {6, 4}, true}, {"two away", {7, 4}, false}};
    for (const Row& row : rows) {
        SleepKit kit;
        const boost::shared_ptr<VGO> hut = kit.Create("Hut", "Grass", row.hut.x, row.hut.y);
        ASSERT_TRUE(hut);
        GoalEnterBuilding enter(kit.member, hut->m_id);
        EXPECT_EQ(enter.Process(), row.enters ? eCompleted : eEpicFailed) << row.what;
        const std::vector<int> inside = hut->GetContents();
        EXPECT_EQ(std::count(inside.begin(), inside.end(), kit.member->m_id), row.enters ? 1 : 0)
            << row.what;
        EXPECT_EQ(kit.OnItsCell(*kit.member), !row.enters) << row.what;
        EXPECT_EQ(kit.member->IsDead(), row.enters) << row.what;
    }
}

TEST(AiSleep, NothingButABuildingIsEntered)
{
    SleepKit kit;
    const boost::shared_ptr<VGO> berries = kit.Create("Berries", "Red", 5, 4);
    // The second id names no object, so a missing target and one of the wrong kind must end alike.
    for (int id : {berries->m_id, 987654}) {
        kit.ClearLog();
        GoalEnterBuilding enter(kit.member, id);
        EXPECT_EQ(enter.Process(), eEpicFailed) << id;
        EXPECT_EQ(CountLines(kit.Log(), "Cannot enter; not a building"), 1) << id;
        EXPECT_TRUE(kit.OnItsCell(*kit.member)) << id;
    }
}

TEST(AiSleep, ASleepStepKeepsSleepingAtMinus25AndWakesAtMinus26)
{
    for (int score : {-25, -26}) {
        SleepKit kit;
        const float start = kit.SleepScoring(score);
        GoalSleep sleep(kit.member);
        // Calls 1 to 47 only sleep; the 48th, made below, is the one that decides.
        for (int n = 1; n < 48; ++n)
            ASSERT_EQ(sleep.Process(), eActive);
        const int status = sleep.Process();
        EXPECT_EQ(status, score == -25 ? eActive : eCompleted) << score;
        // The deciding call adds 1.2 to the store when sleep goes on and nothing when the sleeper
        // wakes.
        EXPECT_FLOAT_EQ(kit.member->m_needs.m_sleep, score == -25 ? start + 1.2f : start) << score;
        EXPECT_EQ(kit.member->GetThoughts().front().GetText(), "Sleeping");
    }
    // Rested: the next step ends it whatever the desirability.
    SleepKit kit;
    kit.member->m_needs.m_sleep = 95.f;
    GoalSleep sleep(kit.member);
    EXPECT_EQ(AiKit::Drive(sleep, 100), eCompleted);
}

TEST(AiSleep, TheSignShowsEvery200CallsButNotOnWaking)
{
    for (bool wakes : {false, true}) {
        SleepKit kit;
        kit.member->m_needs.m_sleep = 10.f;
        const int before = kit.Map().m_objectEffects.GetEffectCount();
        GoalSleep sleep(kit.member);
        // 1199 calls, so that the next is number 1200. Signs fall on calls 200, 400 and so on:
        // 1200 / 200 = 6 when sleep goes on, and 5 when that last call wakes the sleeper.
        for (int n = 1; n < 1200; ++n)
            ASSERT_EQ(sleep.Process(), eActive) << n;
        if (wakes)
            kit.member->m_needs.m_sleep = 95.f;
        EXPECT_EQ(sleep.Process(), wakes ? eCompleted : eActive);
        EXPECT_EQ(kit.Map().m_objectEffects.GetEffectCount() - before, wakes ? 5 : 6);
        if (wakes) {
            EXPECT_LT(kit.member->GetProgressFraction(), 0.f); // the bar went
        }
    }
}

} // namespace
} // namespace ai_test
