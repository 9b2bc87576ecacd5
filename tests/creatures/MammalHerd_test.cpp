// The four-legged herd animal: its herd's migration score, the hourly decay of its needs, its
// meals, its reach, the birth of its young and when its brain runs.

#include "CreatureKit.h"

#include "core/DebugSwitches.h"
#include "core/HexGeometry.h"
#include "core/Telegram.h"
#include "support/ScriptedGoals.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

using namespace creatures_test;

namespace {

// A food whose sheet gives 30 food and 10 water.
const char* const kFoodSheet = R"(<items>
  <Food type="obj"><stats><hungerRev>30</hungerRev><thirstRev>10</thirstRev></stats>
    <Snack type="obj"/>
  </Food>
</items>)";

struct HerdKit : CreatureKit {
    HerdKit() { m_food.Parse(kFoodSheet); }

    boost::shared_ptr<VGO> Food(int x, int y)
    {
        boost::shared_ptr<VGO> food = Place(ObjType::eEdible, x, y);
        food->m_sheet = &m_food;
        food->m_group = "Food";
        food->m_name = "Snack";
        return food;
    }
    void SetNeeds(Animal& creature, float value)
    {
        creature.m_needs.m_food = creature.m_needs.m_water = creature.m_needs.m_sleep = value;
    }

    tinyxml2::XMLDocument m_food;
};

} // namespace

TEST(MammalHerd, MigrationFollowsTheLeaderAndLeavesCrowdedPlaces)
{
    HerdKit kit;
    boost::shared_ptr<Mammal> leader = kit.Make("Bear", "Brown", 5, 4);
    boost::shared_ptr<Mammal> follower =
        kit.Make("Bear", "Brown", 5, 4, FamilyParams{leader->m_family, 10, false});
    RandUnit& draws = kit.Rand().m_objRand;
    auto score = [&](Mammal& m, int drawsTaken, int expected) {
        const int before = draws.GetCalls();
        EXPECT_EQ(m.GetMigrateDesirability(), expected);
        EXPECT_EQ(draws.GetCalls(), before + drawsTaken);
    };

    // Between the quarter-day checks: only a migration under way goes on.
    kit.PhaseNow(*leader, 4);
    leader->SetRandSeed(leader->GetRandSeed() + 1);
    score(*leader, 0, -1);
    testing_support::Pursue(*leader, GoalType::eMigrate);
    score(*leader, 0, 30);
    score(*follower, 0, 30); // the herd follows its leader
    testing_support::PursueNothing(*leader);
    testing_support::Pursue(*follower, GoalType::eMigrate);
    score(*follower, 0, 30); // and keeps going on its own
    testing_support::PursueNothing(*follower);
    score(*follower, 0, -1);
    leader->m_isMigrant = true; // a herd that came to migrate
    score(*leader, 0, 30);
    leader->m_isMigrant = false;

    // At the check: 2 around and herdMax 10, so d = draw mod 2 never passes 13.
    kit.PhaseNow(*leader, 4);
    for (int i = 0; i < 5; ++i)
        score(*leader, 1, -1);
    // With 20 around, d = draw mod 20 passes 13 for 6 draws in 20.
    for (int i = 0; i < 18; ++i)
        kit.Make("Bear", "Black", 4 + i % 3, 3 + i % 3);
    ASSERT_EQ(kit.Map().GetAnimalsNear(5, 4).size(), 20u);
    int moves = 0;
    for (int i = 0; i < 60; ++i) {
        RandUnit next = draws;
        const int expected = next.Next() % 20 > 13 ? 30 : -1;
        score(*leader, 1, expected);
        moves += expected == 30 ? 1 : 0;
    }
    EXPECT_GT(moves, 0);
    EXPECT_LT(moves, 60);

    // No animal listed around (not in a segment): no draw, and no division by zero.
    for (int id : kit.Map().GetAnimalsNear(5, 4))
        kit.Map().m_segments.RemoveAnimal(id);
    score(*leader, 0, -1);

    // A leader that is gone, an emptied family, no family.
    follower->m_family->m_members.push_front(999999);
    score(*follower, 0, -1);
    FamilyUnit* herd = follower->m_family;
    const std::list<int> members = herd->m_members;
    herd->m_members.clear();
    score(*follower, 0, -1);
    herd->m_members = members;
    follower->m_family = nullptr;
    score(*follower, 0, -1);
    follower->m_family = herd;
}

TEST(MammalHerd, NeedsDropByOneAnHourUnlessTheDebugSwitchHoldsThem)
{
    HerdKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 5, 4);
    // The bear does not eat, drink or sleep meanwhile.
    for (int type : {GoalType::eSatisfyHunger, GoalType::eSatisfyThirst, GoalType::eSatisfySleep})
        bear->GetBrain()->SetGoalCooldown(type, 1000000);
    for (bool held : {false, true}) {
        kit.Ptrs().m_debugSwitches->m_needsDebug = held;
        kit.SetNeeds(*bear, 60.f);
        kit.Run(kit.Clock().GetTicksPerDay());
        const float expected = held ? 60.f : 60.f - 24.f;
        EXPECT_FLOAT_EQ(bear->m_needs.m_food, expected) << held;
        EXPECT_FLOAT_EQ(bear->m_needs.m_water, expected) << held;
        EXPECT_FLOAT_EQ(bear->m_needs.m_sleep, expected) << held;
    }
}

TEST(MammalHerd, AMealFeedsAndAVanishedFoodIsStillHandled)
{
    HerdKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 5, 4);
    const boost::shared_ptr<VGO> food = kit.Food(5, 4);
    kit.SetNeeds(*bear, 40.f);
    EXPECT_TRUE(bear->HandleMessage(Telegram(food->m_id, bear->m_id, MsgType::eUsed, -1)));
    EXPECT_FLOAT_EQ(bear->m_needs.m_food, 70.f);
    EXPECT_FLOAT_EQ(bear->m_needs.m_water, 50.f);
    EXPECT_TRUE(bear->HandleMessage(Telegram(999999, bear->m_id, MsgType::eUsed, -1)));
    EXPECT_FLOAT_EQ(bear->m_needs.m_food, 70.f);
    EXPECT_FLOAT_EQ(bear->m_needs.m_water, 50.f);
}

TEST(MammalHerd, AttacksAndReachesOnlyItsOwnAndTheNextCells)
{
    HerdKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 5, 4);
    const sf::Vector2i cells[] = {{5, 4}, {5, 3}, {5, 6}, {8, 4}};
    for (const sf::Vector2i& cell : cells) {
        boost::shared_ptr<Mammal> prey = kit.Make("Bear", "Black", cell.x, cell.y);
        const bool near = HexDistance(5, 4, cell.x, cell.y) <= 1;
        bear->m_fight.m_cooldownTimer = 0.f;
        const float stamina = bear->m_motor.m_stamina; // an attack costs a point
        EXPECT_EQ(bear->IsInRange(prey), near) << cell.x << " " << cell.y;
        EXPECT_EQ(bear->Attack(prey), near) << cell.x << " " << cell.y;
        EXPECT_FLOAT_EQ(bear->m_motor.m_stamina, stamina - (near ? 1.f : 0.f));
        EXPECT_FLOAT_EQ(bear->m_fight.GetCooldownTimer(), near ? 20.f : 0.f);
    }
    EXPECT_FALSE(bear->IsInRange(nullptr));
    EXPECT_FALSE(bear->Attack(nullptr));
}

TEST(MammalHerd, ABabyIsBornOnItsMothersCellInHerFamily)
{
    HerdKit kit;
    boost::shared_ptr<Mammal> mother =
        kit.Make("Bear", "Black", 6, 3, FamilyParams{nullptr, 10, false});
    for (int birth = 0; birth < 4; ++birth) {
        RandUnit next = kit.Rand().m_objRand;
        const bool male = next.NextUnit() >= 0.5f;
        mother->GiveBirth();
        const int babyID = mother->m_family->m_members.back();
        ASSERT_NE(babyID, mother->m_id);
        auto baby = boost::dynamic_pointer_cast<Mammal>(kit.Gom().GetObject(babyID));
        ASSERT_TRUE(baby);
        EXPECT_EQ(baby->GetPos(), sf::Vector2i(6, 3));
        EXPECT_EQ(baby->GetObjInfo().GetDesc(), "Black Bear");
        EXPECT_FLOAT_EQ(baby->m_age.GetAge(), 0.f);
        EXPECT_EQ(baby->GetContainerID(), -1);
        EXPECT_EQ(baby->m_family, mother->m_family);
        EXPECT_EQ(baby->IsMale(), male);
    }
    EXPECT_EQ(mother->m_family->m_members.size(), 5u);
}

TEST(MammalHerd, TheBrainArbitratesEvery30TicksOnTheMapAndRunsUntilDeath)
{
    HerdKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 5, 4);
    kit.SetNeeds(*bear, 200.f); // no need scores: the idle evaluator keeps the held goal
    // One recording evaluator more, and a goal that runs until the test ends it.
    auto* recorder = new testing_support::ScriptedEvaluator(-1, GoalType::eIdle);
    bear->GetBrain()->AddEvaluator(recorder);
    testing_support::HeldGoal* goal = testing_support::Pursue(*bear, GoalType::eIdle);
    kit.Run(1); // the new brain's first tick arbitrates at once
    const int scored = recorder->m_scored;
    const int processed = goal->m_processed;
    kit.Run(90);
    EXPECT_EQ(recorder->m_scored - scored, 3);
    EXPECT_EQ(goal->m_processed - processed, 90);

    // Away from the map it keeps its goal without reconsidering it.
    bear->SetInBuilding(true);
    kit.Run(60);
    EXPECT_EQ(recorder->m_scored - scored, 3);
    EXPECT_EQ(goal->m_processed - processed, 150);

    // The tick that finds it dead runs no brain.
    bear->SetInBuilding(false);
    bear->m_health = -5;
    EXPECT_FALSE(bear->Update());
    EXPECT_EQ(goal->m_processed - processed, 150);
    EXPECT_EQ(recorder->m_scored - scored, 3);
}

TEST(MammalHerd, ALoadedMammalWithoutABrainGetsANewOne)
{
    HerdKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 5, 4);
    const int id = bear->m_id;
    delete bear->m_brain;
    bear->m_brain = nullptr;
    bear.reset();
    ASSERT_TRUE(kit.ReloadObjects(&kit.Gom()));
    auto loaded = boost::dynamic_pointer_cast<Mammal>(kit.Gom().GetObject(id));
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(loaded->GetBrain());
    EXPECT_EQ(loaded->GetBrain()->GetOwner(), loaded);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Mammal without brain, making a new one"), 1);
}
