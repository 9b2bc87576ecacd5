#pragma once

// A world with the player's tribe as a new game makes it, for the tests of its areas, stockpiles
// and prosperity.

#include "support/TestWorld.h"
#include "tribes/TribeM.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace tribe_test {

inline testing_support::TestWorld::Start KitStart(int width, int height, bool sounds)
{
    testing_support::TestWorld::Start start =
        testing_support::TestWorld::TribesStart(width, height);
    start.sounds = sounds;
    return start;
}

struct UserTribeKit {
    explicit UserTribeKit(int width = 30, int height = 30, bool sounds = false)
        : world(KitStart(width, height, sounds))
    {
        world.ClearLog();
    }

    UserTribe& Tribe() const { return world.Tribe(); }

    // The area by the rule: every cell whose cost is above 0.
    std::set<std::pair<int, int>> AreaByCells() const
    {
        std::set<std::pair<int, int>> cells;
        for (int x = 0; x < world.Width(); ++x)
            for (int y = 0; y < world.Height(); ++y)
                if (Tribe().GetInfluenceCost(x, y) > 0)
                    cells.emplace(x, y);
        return cells;
    }

    // A cell's cost by the rule: 1 plus its in-map neighbours outside the area.
    int CostByRule(int x, int y) const
    {
        int cost = 1;
        ForEachNeighbour(
            sf::Vector2i(x, y), world.Width(), world.Height(),
            [&](sf::Vector2i n, int) { cost += Tribe().IsInInfluence(n.x, n.y) ? 0 : 1; });
        return cost;
    }

    // Every area cell costs what the rule says.
    void ExpectCostsByRule() const
    {
        for (const auto& [x, y] : AreaByCells())
            EXPECT_EQ(Tribe().GetInfluenceCost(x, y), CostByRule(x, y)) << x << " " << y;
    }

    mutable testing_support::TestWorld world;
};

} // namespace tribe_test
