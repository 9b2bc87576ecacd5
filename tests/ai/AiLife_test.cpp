// A herd living through a day on its own brains: grazing, drinking at a pond, sleeping and the
// leader's wandering, with nothing dying of a need; and the same day saved and loaded part way
// ends where the straight day ends.

#include "AiKit.h"

#include "ai/goals/GoalIdle.h"
#include "ai/goals/GoalNavigate.h"
#include "core/HexGeometry.h"

#include <gtest/gtest.h>

#include <set>

namespace ai_test {
namespace {

struct LifeKit : AiKit {
    LifeKit() : AiKit(40, 24)
    {
        Gom().SetLastObjectID(0); // the same ids in every world of the process
        SetUpGround(true);
        Tribe().ResizeInfluence(Width(), Height());
        for (int x = 0; x < Width(); ++x)
            for (int y = 0; y < Height(); ++y)
                Tribe().SetInfluence(x, y, HexDistance(x, y, 6, 6) <= 4 ? 1 : 0);
        for (int x = 24; x <= 26; ++x)
            for (int y = 14; y <= 16; ++y)
                Map().m_waterLayer.AddWater(x, y, 3); // a shallow pond
        herd.push_back(Make("Bear", "Brown", 20, 12));
        for (int i = 1; i < 3; ++i)
            herd.push_back(Make("Bear", "Brown", 20 + i, 12,
                                FamilyParams{herd.front()->m_family, 10, i == 1}));
        for (const auto& bear : herd) {
            bear->m_isHerbivore = true;
            bear->m_needs.m_water = 40.f;
            ids.push_back(bear->m_id);
        }
        herd.front()->m_needs.m_food = 10.f; // hungry
        ClearLog();
    }
    Mammal* Bear(int i) { return dynamic_cast<Mammal*>(Gom().GetObject(ids[i]).get()); }

    std::vector<boost::shared_ptr<Mammal>> herd;
    std::vector<int> ids;
};

TEST(AiLife, AHerdGrazesDrinksSleepsAndItsLeaderWandersOutOfTheArea)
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
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(kit.Bear(i), nullptr) << i;
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: "), 0) << kit.Log();
}

TEST(AiLife, ADaySavedAndLoadedPartWayEndsAsTheStraightDay)
{
    const int ticks = 3000;
    LifeKit straight;
    straight.Run(ticks);
    LifeKit reloaded;
    reloaded.Run(1500);
    reloaded.herd.clear();
    ASSERT_TRUE(reloaded.ReloadObjects(&reloaded.Gom()));
    reloaded.Run(ticks - 1500);
    EXPECT_EQ(testing_support::SaveToText(&reloaded.Gom()),
              testing_support::SaveToText(&straight.Gom()));
}

} // namespace
} // namespace ai_test
