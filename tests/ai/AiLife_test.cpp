// A herd and three tribe members living through a day on their own brains: the herd grazes,
// drinks at a pond, sleeps and its leader wanders; the members eat, drink at the tribe's water
// supply and sleep in a hut; nothing dies of a need, and the same day saved and loaded part
// way ends where the straight day ends.

#include "AiKit.h"

#include "ai/goals/GoalIdle.h"
#include "ai/goals/GoalNavigate.h"
#include "core/HexGeometry.h"
#include "objects/core/ObjectStatus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace ai_test {
namespace {

const sf::Vector2i kMeeting(6, 6);
const sf::Vector2i kHut(8, 9);
const std::vector<sf::Vector2i> kSupply{{12, 2}, {13, 2}, {12, 3}, {13, 3}, {14, 2}, {14, 3}};

struct LifeKit : AiKit {
    LifeKit() : AiKit(40, 24)
    {
        Gom().SetLastObjectID(0); // the same ids in every world of the process
        SetUpGround(true);
        Tribe().ResizeInfluence(Width(), Height());
        Tribe().ExpandInfluence(kMeeting.x, kMeeting.y, 4, false);
        Tribe().SetMeetingPoint(kMeeting.x, kMeeting.y);
        for (int x = 24; x <= 26; ++x)
            for (int y = 14; y <= 16; ++y)
                Map().m_waterLayer.AddWater(x, y, 3); // a shallow pond
        for (const sf::Vector2i& cell : kSupply) {
            Map().m_waterLayer.AddWater(cell.x, cell.y, 3); // the tribe's own pool
            Tribe().AddWaterSupplyCell(cell.x, cell.y);
        }
        herd.push_back(Make("Bear", "Brown", 20, 12));
        for (int i = 1; i < 3; ++i)
            herd.push_back(Make("Bear", "Brown", 20 + i, 12,
                                FamilyParams{herd.front()->m_family, 10, i == 1}));
        // A grazing herd: no aggression, so a bear that wanders past the village starts no
        // fight with the members there.
        for (const auto& bear : herd) {
            bear->m_isHerbivore = true;
            bear->m_fight.m_aggression = 0;
            bear->m_needs.m_water = 40.f;
            ids.push_back(bear->m_id);
        }
        herd.front()->m_needs.m_food = 10.f; // hungry
        hut = Create("Hut", "Grass", kHut.x, kHut.y);
        meals = {Create("Meat", "Cooked", 8, 6)->m_id, Create("Meat", "Cooked", 9, 5)->m_id};
        berries = Create("Berries", "Red", 16, 8)->m_id;
        // A is hungry, B thirsty and C tired by nightfall; each is well on the other needs.
        const boost::shared_ptr<Human> members[] = {Member(5, 6), Member(6, 4), Member(4, 8)};
        SetNeeds(*members[kA], 50.f, 100.f, 100.f);
        SetNeeds(*members[kB], 130.f, 20.f, 100.f);
        SetNeeds(*members[kC], 130.f, 100.f, 80.f);
        for (const auto& member : members)
            memberIDs.push_back(member->m_id);
        ClearLog();
    }
    static void SetNeeds(Animal& member, float food, float water, float sleep)
    {
        member.m_needs.m_food = food;
        member.m_needs.m_water = water;
        member.m_needs.m_sleep = sleep;
    }
    Mammal* Bear(int i) { return dynamic_cast<Mammal*>(Gom().GetObject(ids[i]).get()); }
    Human* Person(int i) { return dynamic_cast<Human*>(Gom().GetObject(memberIDs[i]).get()); }
    int SupplyWater() const
    {
        int total = 0;
        for (const sf::Vector2i& cell : kSupply)
            total += Map().m_waterLayer.GetWater(cell.x, cell.y);
        return total;
    }
    bool InHut(int id) const
    {
        const std::vector<int> inside = hut->GetContents();
        return std::find(inside.begin(), inside.end(), id) != inside.end();
    }
    bool OnItsCell(const VGO& creature) const
    {
        const std::vector<int> on = IdsOn(creature.m_pos.x, creature.m_pos.y);
        return std::find(on.begin(), on.end(), creature.m_id) != on.end();
    }
    // Forgets the objects a reload replaces.
    void DropHandles()
    {
        herd.clear();
        hut.reset();
    }

    static constexpr int kA = 0, kB = 1, kC = 2;
    std::vector<boost::shared_ptr<Mammal>> herd;
    std::vector<int> ids;
    std::vector<int> memberIDs;
    boost::shared_ptr<VGO> hut;
    std::vector<int> meals;
    int berries = -1;
};

TEST(AiLife, ADayWhereTheHerdGrazesDrinksAndWandersOffAndNoOneDiesOfANeed)
{
    LifeKit kit;
    const int day = kit.Clock().GetTicksPerDay();
    float lastFood = kit.Bear(0)->m_needs.m_food;
    int grazes = 0;
    int drinks = 0;
    float lastWater = kit.Bear(1)->m_needs.m_water;
    std::set<std::pair<int, int>> wanderTargets;
    for (int tick = 0; tick < day; ++tick) {
        kit.Tick();
        Mammal* leader = kit.Bear(0);
        ASSERT_NE(leader, nullptr) << "tick " << tick;
        if (leader->m_needs.m_food >= lastFood + 49.f)
            ++grazes;
        lastFood = leader->m_needs.m_food;
        if (Mammal* bear = kit.Bear(1)) {
            if (bear->m_needs.m_water >= lastWater + 49.f)
                ++drinks;
            lastWater = bear->m_needs.m_water;
        }
        const GoalThink& brain = *leader->GetBrain();
        if (!brain.HasSubgoals())
            continue;
        const auto* idle = dynamic_cast<const GoalIdle*>(brain.GetSubgoals().front());
        if (idle == nullptr || !idle->HasSubgoals())
            continue;
        const auto* walk = dynamic_cast<const GoalNavigate*>(idle->GetSubgoals().front());
        if (walk != nullptr &&
            wanderTargets.emplace(walk->GetTarget().x, walk->GetTarget().y).second) {
            const sf::Vector2i to = walk->GetTarget();
            EXPECT_FALSE(kit.Tribe().IsInInfluence(to.x, to.y)) << to.x << " " << to.y;
        }
    }
    EXPECT_GE(grazes, 1);
    EXPECT_GE(drinks, 1);
    EXPECT_FALSE(wanderTargets.empty());
    for (int i = 0; i < 3; ++i) {
        EXPECT_NE(kit.Bear(i), nullptr) << i;
        EXPECT_NE(kit.Person(i), nullptr) << i;
    }
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: "), 0) << kit.Log();
}

TEST(AiLife, AHungryMemberEatsTheTwoNearMealsAndStops)
{
    LifeKit kit;
    const float food = kit.Person(LifeKit::kA)->m_needs.m_food;
    bool ate = false;
    for (int tick = 0; tick < 2000 && !ate; ++tick) {
        const bool eating = kit.Person(LifeKit::kA)->IsPursuingGoal(GoalType::eSatisfyHunger);
        kit.Tick();
        ate = eating && !kit.Person(LifeKit::kA)->IsPursuingGoal(GoalType::eSatisfyHunger);
    }
    ASSERT_TRUE(ate);
    Human& a = *kit.Person(LifeKit::kA);
    EXPECT_FALSE(kit.Gom().GetObject(kit.meals[0]));
    EXPECT_FALSE(kit.Gom().GetObject(kit.meals[1]));
    // Two meals of 40, less at most a few steps of hunger on the way.
    EXPECT_GE(a.m_needs.m_food, food + 80.f - 5.f);
    EXPECT_LE(a.m_needs.GetHungerDesirability(), 0);
    EXPECT_GE(a.GetBrain()->GetGoalCooldown(GoalType::eSatisfyHunger), 299);
    const boost::shared_ptr<VGO> berries = kit.Gom().GetObject(kit.berries);
    ASSERT_TRUE(berries);
    EXPECT_FALSE(berries->IsLocked());
}

TEST(AiLife, AThirstyMemberWithoutAWaterskinDrinksBesideTheTribesSupply)
{
    LifeKit kit;
    ASSERT_FALSE(kit.Person(LifeKit::kB)->GetContentByInfo(ObjInfo("Bag", "Waterskin")));
    const sf::Vector2i start = kit.Person(LifeKit::kB)->GetPos();
    bool drank = false;
    for (int tick = 0; tick < 2000 && !drank; ++tick) {
        const float water = kit.Person(LifeKit::kB)->m_needs.m_water;
        const int supply = kit.SupplyWater();
        kit.Tick();
        Human& b = *kit.Person(LifeKit::kB);
        if (b.m_needs.m_water < water + 49.f)
            continue;
        drank = true;
        EXPECT_FLOAT_EQ(b.m_needs.m_water, water + 50.f);
        EXPECT_EQ(kit.SupplyWater(), supply - 1);
        const sf::Vector2i at = b.GetPos();
        EXPECT_NE(at, start);
        const bool beside =
            std::any_of(kSupply.begin(), kSupply.end(), [&](const sf::Vector2i& cell) {
                return HexDistance(at.x, at.y, cell.x, cell.y) <= 1;
            });
        EXPECT_TRUE(beside) << at.x << " " << at.y;
    }
    EXPECT_TRUE(drank);
}

// The night's sleeper, asleep in the hut; null when it never got there.
Human* SleepInTheHut(LifeKit& kit)
{
    for (int tick = 0; tick < kit.Clock().GetTicksPerDay(); ++tick) {
        kit.Tick();
        Human* c = kit.Person(LifeKit::kC);
        if (c != nullptr && kit.InHut(c->m_id) && c->IsPursuingGoal(GoalType::eSatisfySleep)) {
            EXPECT_GE(kit.Clock().GetDayFraction(), 0.5f) << "asleep before nightfall";
            return c;
        }
    }
    return nullptr;
}

// Ticks until the next sleep step (48 ticks apart) that no arbitration (every 30 ticks) comes
// before, and pushes the sleeper's rest just short of full for it.
void RestJustBeforeTheNextStep(LifeKit& kit, Human& c)
{
    float sleep = c.m_needs.m_sleep;
    int stepTick = -1;
    while (stepTick < 0) {
        const int tick = kit.Clock().GetTick();
        kit.Tick();
        if (c.m_needs.m_sleep > sleep)
            stepTick = tick;
        sleep = c.m_needs.m_sleep;
    }
    int next = stepTick + 48;
    while ((next + c.GetRandSeed()) % 30 == 0)
        next += 48;
    kit.Run(next - kit.Clock().GetTick());
    c.m_needs.m_sleep = 94.f;
}

TEST(AiLife, AMemberSleepsInTheHutAtNightAndLeavesItWhenWoken)
{
    for (bool forced : {false, true}) {
        SCOPED_TRACE(forced ? "forced" : "natural");
        LifeKit kit;
        Human* c = SleepInTheHut(kit);
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(kit.OnItsCell(*c));
        EXPECT_TRUE(c->IsDead()); // hidden from the searches for the living
        if (forced) {
            // Danger wins the next arbitration over any sleep. The creature's own tick puts
            // out a fire that is not on its cell, so the test keeps it burning until then.
            for (int i = 0; i < 30 && kit.InHut(c->m_id); ++i) {
                c->AddStatus(ObjectStatus::eBurning);
                kit.Tick();
            }
            c->RemoveStatus(ObjectStatus::eBurning);
        } else {
            RestJustBeforeTheNextStep(kit, *c);
            kit.Tick();
            EXPECT_FLOAT_EQ(c->m_needs.m_sleep, 94.f); // woken by the step, not rested by it
            kit.Tick();                                // the brain lets go of the ended sleep
        }
        EXPECT_FALSE(kit.InHut(c->m_id));
        EXPECT_FALSE(c->IsPursuingGoal(GoalType::eSatisfySleep));
        EXPECT_TRUE(kit.OnItsCell(*c));
        EXPECT_FALSE(c->IsDead());
        EXPECT_LE(HexDistance(c->m_pos.x, c->m_pos.y, kHut.x, kHut.y), 1);
        EXPECT_GE(c->GetBrain()->GetGoalCooldown(GoalType::eSatisfySleep), 299);
    }
}

TEST(AiLife, ADaySavedAndLoadedPartWayEndsAsTheStraightDay)
{
    LifeKit straight;
    const int ticks = straight.Clock().GetTicksPerDay();
    straight.Run(ticks);
    LifeKit reloaded;
    reloaded.Run(1500);
    reloaded.DropHandles();
    ASSERT_TRUE(reloaded.ReloadObjects(&reloaded.Gom()));
    reloaded.Run(ticks - 1500);
    EXPECT_EQ(testing_support::SaveToText(&reloaded.Gom()),
              testing_support::SaveToText(&straight.Gom()));
}

} // namespace
} // namespace ai_test
