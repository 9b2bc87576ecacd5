// The creature tick: bleeding and healing with their order, breathing in the wrong element with
// the statuses it sets and clears, ageing and death of old age, and the end-of-tick health test.

#include "CreatureKit.h"

#include "ai/MammalGoalThink.h"
#include "core/DebugSwitches.h"
#include "support/ScriptedGoals.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace creatures_test;

namespace {

// A creature of the kit on dry land that heals only when a test lets it (food at 30 heals
// nothing).
boost::shared_ptr<Mammal> Patient(CreatureKit& kit, int health, int bleeding)
{
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 4, 4);
    bear->m_needs.m_food = 30.f;
    bear->AddHealth(health - bear->GetHealth());
    bear->AddBleeding(bleeding);
    return bear;
}

// The creature's tick alone: its brain chooses nothing, so it does not run from the danger.
void Mindless(Mammal& creature)
{
    delete creature.m_brain;
    creature.m_brain = new MammalGoalThink(testing_support::Self(creature));
}

} // namespace

TEST(CreatureTick, BleedingTakesOrGivesHealthByItsStrength)
{
    // Health after each bleeding step (96 a day): 1 - bleeding / 20, the bleeding 2 less each
    // time.
    struct Case {
        int health, bleeding;
        std::vector<int> healths; // after each step until the bleeding stops
        const char* cause;
    };
    const Case cases[] = {
        {5,
         45,
         {4, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         "Unknown"},
        {2, 60, {0}, "Bleeding"},
        {100, 10, {101, 102, 103, 104, 105}, "Unknown"}, // even above the maximum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.health) + " " + std::to_string(c.bleeding));
        CreatureKit kit;
        boost::shared_ptr<Mammal> bear = Patient(kit, c.health, c.bleeding);
        const int id = bear->m_id;
        std::vector<int> healths;
        while (bear->GetBleeding() > 0 && kit.Gom().GetObject(id)) {
            kit.RunPeriod(*bear, 96);
            healths.push_back(bear->GetHealth());
        }
        EXPECT_EQ(healths, c.healths);
        EXPECT_EQ(bear->GetBleeding(), std::string(c.cause) == "Bleeding" ? 58 : 0);
        EXPECT_EQ(bear->GetCauseOfDeath(), c.cause);
        EXPECT_EQ(static_cast<bool>(kit.Gom().GetObject(id)), c.healths.back() > 0);
    }
}

TEST(CreatureTick, BleedingStainsDryGroundOnly)
{
    CreatureKit kit;
    EffectVertex& stains = kit.Map().m_groundEffects;
    boost::shared_ptr<Mammal> dry = Patient(kit, 50, 4);
    kit.Map().m_waterLayer.AddWater(8, 2, 1);
    boost::shared_ptr<Mammal> wet = kit.Make("Bear", "Brown", 8, 2);
    wet->AddBleeding(4);
    wet->SetRandSeed(dry->GetRandSeed()); // both bleed on the same ticks
    kit.RunPeriod(*dry, 96);
    EXPECT_EQ(stains.GetEffectCount(), 1);
    kit.RunPeriod(*dry, 96);
    EXPECT_EQ(stains.GetEffectCount(), 2);
    EXPECT_EQ(wet->GetBleeding(), 0);
}

TEST(CreatureTick, HealingNeedsEveryNeedAbove30AndComesBeforeTheBleeding)
{
    struct Case {
        const char* what;
        int health, bleeding;
        float food;
        int after; // health after one step of both periods (48 and 96 a day)
    };
    const Case cases[] = {
        {"hurt and fed", 50, 0, 31.f, 51},
        {"food at 30", 50, 0, 30.f, 50},
        {"at the maximum", 100, 0, 75.f, 100},
        // Healing first: 99 heals to 100, then the light bleeding adds 1 more.
        {"one below, bleeding lightly", 99, 10, 75.f, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CreatureKit kit;
        boost::shared_ptr<Mammal> bear = Patient(kit, c.health, c.bleeding);
        bear->m_needs.m_food = c.food;
        kit.PhaseTo(*bear, 48);
        kit.Tick();
        EXPECT_EQ(bear->GetHealth(), c.after);
    }
    // Water and sleep count as food does.
    CreatureKit kit;
    boost::shared_ptr<Mammal> tired = Patient(kit, 50, 0);
    tired->m_needs.m_food = 75.f;
    tired->m_needs.m_sleep = 30.f;
    kit.PhaseTo(*tired, 48);
    kit.Tick();
    EXPECT_EQ(tired->GetHealth(), 50);
}

TEST(CreatureTick, TheWrongElementDrownsOrStrandsAndTheStatusesClear)
{
    CreatureKit kit;
    const int deep = kit.Map().m_waterLayer.m_drownWaterThreshold + 1;
    struct Case {
        const char* group;
        const char* name;
        bool wet; // the cell that harms it
        const char* warning;
        const char* cause;
    };
    for (const Case& c : {Case{"Bear", "Black", true, "Drowning!", "Gradual drowning"},
                          Case{"Fish", "Pike", false, "Out of water!", "Out of water"}}) {
        SCOPED_TRACE(c.group);
        kit.Map().m_waterLayer.AddWater(6, 6, c.wet ? deep : 0);
        boost::shared_ptr<Mammal> victim = kit.Make(c.group, c.name, 6, 6);
        Mindless(*victim);
        victim->m_needs.m_food = 30.f; // no healing between the breaths
        const int health = victim->GetHealth();
        kit.ClearLog();
        kit.RunPeriod(*victim, 96);
        EXPECT_EQ(victim->GetHealth(), health - 10);
        EXPECT_TRUE(victim->HasStatus(ObjectStatus::eDrowning));
        EXPECT_EQ(CountLines(kit.Log(), c.warning), 1);

        // On a cell that suits it the status goes at the next breath.
        kit.Map().m_waterLayer.AddWater(6, 6, c.wet ? -deep : deep);
        kit.RunPeriod(*victim, 96);
        EXPECT_FALSE(victim->HasStatus(ObjectStatus::eDrowning));
        EXPECT_EQ(victim->GetHealth(), health - 10);

        // Back in the wrong element it dies, 10 at a time.
        kit.Map().m_waterLayer.AddWater(6, 6, c.wet ? deep : -deep);
        const int id = victim->m_id;
        int breaths = 0;
        while (kit.Gom().GetObject(id)) {
            kit.RunPeriod(*victim, 96);
            ++breaths;
        }
        EXPECT_EQ(breaths, (health - 10 + 9) / 10);
        EXPECT_EQ(victim->GetCauseOfDeath(), c.cause);
        kit.Map().m_waterLayer.AddWater(6, 6, -kit.Map().m_waterLayer.GetWater(6, 6));
    }

    // Burning lasts while a fire stands on the creature's cell.
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 2, 2);
    Mindless(*bear);
    boost::shared_ptr<VGO> fire = kit.Place(ObjType::eFire, 2, 2);
    EXPECT_TRUE(bear->HandleMessage(Telegram(fire->m_id, bear->m_id, 4, -1)));
    kit.RunPeriod(*bear, 96);
    EXPECT_TRUE(bear->HasStatus(ObjectStatus::eBurning));
    kit.Gom().RemoveObject(fire->m_id);
    kit.RunPeriod(*bear, 96);
    EXPECT_FALSE(bear->HasStatus(ObjectStatus::eBurning));
}

TEST(CreatureTick, AgeingAddsADayADayAndOldAgeKillsOnADrawDivisibleBy40)
{
    CreatureKit kit;
    // Days of ageing: the bear must not starve meanwhile.
    kit.Ptrs().m_debugSwitches->m_needsDebug = true;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 4, 4);
    // A migrant leads its herd on without the leader's crowd draw, which would take from the
    // draws this test counts; it stays on its way, so that it neither walks nor leaves the map.
    bear->m_isMigrant = true;
    testing_support::Pursue(*bear, GoalType::eMigrate);
    const float age = bear->m_age.GetAge();
    kit.Run(kit.Clock().GetTicksPerDay());
    EXPECT_FLOAT_EQ(bear->m_age.GetAge(), age + 1.f);
    EXPECT_FLOAT_EQ(bear->GetWeight(), bear->GetAdultWeight() * bear->m_age.GetAgeMultiplier());
    kit.Hud().m_debugPanel.SetFasterPlants(true);
    kit.Run(kit.Clock().GetTicksPerDay());
    EXPECT_FLOAT_EQ(bear->m_age.GetAge(), age + 9.f);
    kit.Hud().m_debugPanel.SetFasterPlants(false);

    // Past the death age each ageing step draws once: the first draw divisible by 40 kills.
    // Foreign tribes draw from the same unit at their hours: none here.
    kit.Gom().m_tribeM.m_foreignTribes.clear();
    bear->m_age.SetAge(31.f);
    RandUnit draws = kit.Rand().m_objRand;
    int steps = 1;
    while (draws.Next() % 40 != 0)
        ++steps;
    const int id = bear->m_id;
    for (int step = 1; step < steps; ++step) {
        kit.RunPeriod(*bear, 8);
        ASSERT_TRUE(kit.Gom().GetObject(id)) << "step " << step;
    }
    kit.RunPeriod(*bear, 8);
    EXPECT_FALSE(kit.Gom().GetObject(id));
    EXPECT_EQ(bear->GetCauseOfDeath(), "Old Age");
}

TEST(CreatureTick, HealthGoneByAHitEndsTheNextTick)
{
    CreatureKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 4, 4);
    bear->AddHealth(-bear->GetHealth());
    const int id = bear->m_id;
    kit.ClearLog();
    EXPECT_FALSE(bear->Update());
    EXPECT_EQ(CountLines(kit.Log(), "Health below zero for: " + std::to_string(id)), 1);
    EXPECT_EQ(kit.Gom().m_removeQueue, std::list<int>{id});
    kit.Gom().ProcessRemovals();
    EXPECT_FALSE(kit.Gom().GetObject(id));
    EXPECT_EQ(bear->GetCauseOfDeath(), "Unknown");

    // The first cause stays.
    boost::shared_ptr<Mammal> other = kit.Make("Bear", "Brown", 5, 4);
    other->SetCauseOfDeath("Killed by Grey Wolf");
    other->SetCauseOfDeath("Bleeding");
    EXPECT_EQ(other->GetCauseOfDeath(), "Killed by Grey Wolf");
}

namespace {

// A Mammal that counts the decays of its needs.
class NeedsCounter : public Mammal {
public:
    void UpdateNeeds() override { ++m_decays; }
    int m_decays = 0;
};

} // namespace

TEST(CreatureTick, TheNeedsSwitchStopsTheDecayOfNeeds)
{
    CreatureKit kit;
    boost::shared_ptr<NeedsCounter> bear = kit.Make<NeedsCounter>("Bear", "Brown", 4, 4);
    kit.Run(10);
    EXPECT_EQ(bear->m_decays, 10);
    kit.Hud().m_debugPanel.SetNeedsDebug(true);
    kit.Run(10);
    EXPECT_EQ(bear->m_decays, 10);

    // The test of death by a need still runs: starved, it dies within three ticks and leaves
    // its remains.
    bear->m_needs.m_food = 0.f;
    const int id = bear->m_id;
    kit.Run(3);
    EXPECT_EQ(bear->GetCauseOfDeath(), "Starvation");
    kit.Tick(); // the removal pass
    EXPECT_FALSE(kit.Gom().GetObject(id));
    int remains = 0;
    for (int other : kit.IdsOn(4, 4)) {
        const boost::shared_ptr<VGO> object = kit.Gom().GetObject(other);
        remains += object && object->GetObjInfo() == ObjInfo("Carcass", "Bear");
    }
    EXPECT_EQ(remains, 1);
}

TEST(CreatureTick, AStepUnderWayFinishesThroughTheTickAndIsDrawnOnItsWay)
{
    CreatureKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 4, 4);
    bear->m_motor.m_direction = 3; // south-east of an even column: (5, 4), 48 pixels right
    bear->m_motor.m_progress = 440;
    kit.Tick();
    ASSERT_EQ(bear->m_motor.m_progress, 450);
    // Halfway, n = trunc(0.5 x 4 x pi) = 6: the quad is 24 pixels on, bobbing 2 sin(6) with the
    // 16 pixels of half a step down.
    const Animate frame = bear->GetAnimate();
    EXPECT_FLOAT_EQ(frame.m_offset.x, 24.f);
    EXPECT_FLOAT_EQ(frame.m_offset.y, 0.5f * (32.f + 4.f * std::sin(6.f)));
    EXPECT_FLOAT_EQ(bear->GetDrawRect().left, bear->GetPixelPos().x + 24.f);

    // The tick drives the step to its end, then leaves the path idle.
    bear->m_pathfinder.SetState(false);
    kit.Run(46);
    EXPECT_EQ(bear->GetPos(), sf::Vector2i(5, 4));
    EXPECT_EQ(bear->m_motor.m_progress, 0);
    EXPECT_TRUE(bear->m_pathfinder.GetState());
    EXPECT_EQ(bear->GetAnimate().m_offset, sf::Vector2f(0.f, 0.f));
}

TEST(CreatureTick, StaminaComesBackEvery60Ticks)
{
    CreatureKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 4, 4);
    bear->m_motor.m_stamina = 20.f;
    kit.Clock().Advance((60 - kit.Clock().GetTick() % 60) % 60);
    kit.Run(240); // four stamina ticks, the first at once
    EXPECT_FLOAT_EQ(bear->m_motor.m_stamina, 24.f);
    kit.Run(600);
    EXPECT_FLOAT_EQ(bear->m_motor.m_stamina, 25.f); // not above the maximum
}
