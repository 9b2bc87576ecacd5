// A creature's needs: their starting draws, death by a need on the checking ticks, the scores its
// evaluators read by day and in darkness, and the record.

#include "CreatureKit.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace creatures_test;

namespace {

// A bear whose coma a test switches.
class Sleeper : public Mammal {
public:
    // CheckDeath takes its coma branch on this answer, so a case can switch a coma on without
    // having to bring one about.
    bool IsInComa() const override { return m_coma; }
    bool m_coma = false;
};

// The clock at the tick of that fraction of the first day.
void SetDayFraction(CreatureKit& kit, float fraction)
{
    const int day = kit.Clock().GetTicksPerDay();
    const int target = static_cast<int>(fraction * static_cast<float>(day));
    // The clock only goes forward: adding a day before the modulo keeps the step between 0 and one
    // day less a tick. Going from 0.75 to 0.25 therefore advances half a day into the next day,
    // and a clock already at the target stays put.
    kit.Clock().Advance((target - kit.Clock().GetTick() % day + day) % day);
}

} // namespace

TEST(NeedsScores, ReferenceTableByDayAndInDarkness)
{
    CreatureKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 4, 4);
    NeedsM& needs = bear->m_needs;
    struct Case {
        float need;
        int thirstOrHunger, sleepByDay, sleepInDarkness;
    };
    // The thirst and hunger column fits trunc(90 - 8 x sqrt(need)), with a flat 100 at 0 or below:
    // 64 gives 90 - 64 = 26, and 0.0001 gives 89 where 0 gives 100. Sleep by day fits trunc(75 -
    // 1.5 x need), with no such jump: 25 gives 37.5, cut to 37. Truncation is toward zero, so 140
    // scores -4 for thirst, not -5.
    const Case cases[] = {
        {100.f, 10, -75, -50}, {64.f, 26, -21, 4},      {50.f, 33, 0, 25},   {25.f, 50, 37, 62},
        {9.f, 66, 61, 86},     {1.f, 82, 73, 98},       {0.f, 100, 75, 100}, {0.0001f, 89, 74, 99},
        {-3.f, 100, 79, 104},  {140.f, -4, -135, -110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.need);
        needs.m_water = c.need;
        needs.m_food = c.need;
        needs.m_sleep = c.need;
        EXPECT_EQ(needs.GetThirstDesirability(), c.thirstOrHunger);
        EXPECT_EQ(needs.GetHungerDesirability(), c.thirstOrHunger);
        SetDayFraction(kit, 0.25f);
        ASSERT_FLOAT_EQ(kit.Clock().GetDarkness(50), 0.f);
        EXPECT_EQ(needs.GetSleepDesirability(), c.sleepByDay);
        SetDayFraction(kit, 0.75f);
        // Darkness is negative, and half its size is added to the sleep score: -50 raises each
        // case by 25 over its daytime value.
        ASSERT_FLOAT_EQ(kit.Clock().GetDarkness(50), -50.f);
        EXPECT_EQ(needs.GetSleepDesirability(), c.sleepInDarkness);
    }
    // Halfway through nightfall the darkness is -25: trunc(75 + 12.5 - 75).
    SetDayFraction(kit, 0.5625f);
    ASSERT_FLOAT_EQ(kit.Clock().GetDarkness(50), -25.f);
    needs.m_sleep = 50.f;
    EXPECT_EQ(needs.GetSleepDesirability(), 12);
}

TEST(NeedsScores, DeathByANeedOnCheckingTicksInOrderKeepingAnEarlierCause)
{
    struct Case {
        const char* what;
        float food, water, sleep;
        // The flag picks the seed: at tick 7 a checking case gets seed 2, sum 9, and the other
        // gets seed 3, sum 10, which 3 does not divide.
        bool coma, checking;
        const char* earlier; // cause set before the check
        bool lives;
        const char* cause;
        float sleepAfter;
    };
    // A need kills at exactly 0, not just below it, and the first one found in the order food,
    // water, sleep names the cause. Only "Unknown" is overwritten.
    const Case cases[] = {
        {"well", 50.f, 50.f, 50.f, false, true, "Unknown", true, "Unknown", 50.f},
        {"food first", 0.f, 0.f, 0.f, false, true, "Unknown", false, "Starvation", 0.f},
        {"then water", 1.f, -2.f, 0.f, false, true, "Unknown", false, "Thirst", 0.f},
        {"then sleep", 1.f, 1.f, -0.5f, false, true, "Unknown", false, "Sleep deprivation", -0.5f},
        {"a coma holds sleep at 5", 50.f, 50.f, -3.f, true, true, "Unknown", true, "Unknown", 5.f},
        {"even a full sleep", 50.f, 50.f, 90.f, true, true, "Unknown", true, "Unknown", 5.f},
        {"a coma does not feed", 0.f, 50.f, -3.f, true, true, "Unknown", false, "Starvation", 5.f},
        {"off the checking tick", 0.f, 0.f, -3.f, true, false, "Unknown", true, "Unknown", -3.f},
        {"an earlier cause stays", 0.f, 50.f, 50.f, false, true, "Killed by Grey Wolf", false,
         "Killed by Grey Wolf", 50.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs its own kit, because the whole removal queue is compared below and an
        // earlier death would still be in it.
        CreatureKit kit;
        boost::shared_ptr<Sleeper> bear = kit.Make<Sleeper>("Bear", "Brown", 4, 4);
        bear->m_needs.m_food = c.food;
        bear->m_needs.m_water = c.water;
        bear->m_needs.m_sleep = c.sleep;
        bear->m_coma = c.coma;
        bear->SetCauseOfDeath(c.earlier);
        // (tick + seed) mod 3 is 0 on a checking tick.
        bear->SetRandSeed(3 - kit.Clock().GetTick() % 3 + (c.checking ? 0 : 1));
        EXPECT_EQ(bear->m_needs.CheckDeath(), c.lives);
        EXPECT_EQ(bear->GetCauseOfDeath(), c.cause);
        EXPECT_FLOAT_EQ(bear->m_needs.m_sleep, c.sleepAfter);
        EXPECT_EQ(kit.Gom().m_removeQueue, c.lives ? std::list<int>{} : std::list<int>{bear->m_id});
    }
}

TEST(NeedsScores, StartingNeedsTakeThreeDrawsSleepFoodWater)
{
    CreatureKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 4, 4);
    for (int i = 0; i < 20; ++i) {
        // This copy of the generator, taken before the call, predicts the draws without consuming
        // them.
        RandUnit draws = kit.Rand().m_objRand;
        bear->m_needs.Randomize();
        // Declarators are evaluated left to right, so their order here is the draw order under
        // test; swapping two would pair draws with the wrong needs.
        const int sleep = draws.Next(), food = draws.Next(), water = draws.Next();
        ASSERT_FLOAT_EQ(bear->m_needs.m_sleep, 50.f + sleep % 25);
        ASSERT_FLOAT_EQ(bear->m_needs.m_food, 50.f + food % 50);
        ASSERT_FLOAT_EQ(bear->m_needs.m_water, 50.f + water % 50);
        EXPECT_EQ(kit.Rand().m_objRand.Next(), draws.Next()) << "exactly three draws";
    }
}

TEST(NeedsScores, RecordKeepsUnclampedNeeds)
{
    NeedsM needs;
    // 140 and -2.5 lie outside 0 to 100, so clamping on save or load would show.
    needs.m_water = 140.f;
    needs.m_food = -2.5f;
    needs.m_sleep = 33.25f;
    NeedsM loaded;
    testing_support::SaveAndLoad(needs, loaded);
    EXPECT_FLOAT_EQ(loaded.m_water, 140.f);
    EXPECT_FLOAT_EQ(loaded.m_food, -2.5f);
    EXPECT_FLOAT_EQ(loaded.m_sleep, 33.25f);
}
