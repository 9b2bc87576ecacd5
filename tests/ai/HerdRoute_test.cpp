// A migrating herd walks its leader's route: every follower's shared path must end where the
// follower's own search to the leader's target ends, over steps the follower may take.

#include "../world/PathKit.h"

#include "ai/goals/HerdRoute.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

using namespace path_test;

namespace {

// A generated 160 x 80 map with river and coast: a leader near the middle with its path to a
// passable edge cell, and a second creature to follow it.
struct HerdKit : PathKit {
    boost::shared_ptr<Animal> leader;
    boost::shared_ptr<Animal> follower;
    sf::Vector2i edge{-1, -1};

    HerdKit() : PathKit(water_test::GameDataDir())
    {
        Generate(water_test::Settings(160, 80, "Default", 777, true, true));
        leader = Creature(0, 0);
        follower = Creature(0, 0);
    }

    bool Walkable(sf::Vector2i cell) const
    {
        return Map().IsInMap(cell.x, cell.y) && Map().IsPassable(cell.x, cell.y) &&
               !Map().m_waterLayer.IsDeepWater(cell.x, cell.y);
    }
    // Sets the leader on the cell with its path to the edge cell, as a migration's walk does.
    bool Lead(sf::Vector2i from, sf::Vector2i to)
    {
        leader->SetObjPos(from.x, from.y);
        leader->m_pathfinder.SetTarget(to.x, to.y);
        edge = to;
        return Paths().CalculatePath(leader, from.x, from.y, to.x, to.y, 0, 2000, "");
    }
    // The leader walks its first steps.
    void Advance(int steps)
    {
        for (int i = 0; i < steps && !leader->m_pathfinder.IsPathEmpty(); ++i) {
            const sf::Vector2i next =
                Neighbour(leader->GetPos(), leader->m_pathfinder.GetPathBack());
            leader->m_pathfinder.PopPathBack();
            leader->SetObjPos(next.x, next.y);
        }
    }
    // Whether every step of the follower's path from the cell is one it may take; the last cell.
    sf::Vector2i WalkChecked(sf::Vector2i from)
    {
        for (const sf::Vector2i& to : PathKit::Walk(*follower, from)) {
            if (HexDistance(from.x, from.y, to.x, to.y) != 1 ||
                !follower->CanMoveTo(from.x, from.y, to.x, to.y))
                return sf::Vector2i(-1, -1);
            from = to;
        }
        return from;
    }
};

} // namespace

TEST(HerdRoute, EveryFollowerEndsWhereItsOwnSearchWould)
{
    HerdKit kit;
    struct Case {
        sf::Vector2i leader, edge;
        int walked;          // steps the leader has taken
        sf::Vector2i offset; // the follower's cell from the leader's start
    };
    const Case cases[] = {
        {{80, 40}, {159, 40}, 0, {0, 0}},   // on the leader's cell
        {{80, 40}, {159, 40}, 0, {-3, 2}},  // behind and beside
        {{80, 40}, {159, 40}, 0, {4, -3}},  // ahead of the leader
        {{80, 40}, {159, 40}, 12, {-2, 0}}, // the leader well on its way
        {{80, 40}, {0, 20}, 5, {3, 3}},     // the other way
        {{70, 30}, {100, 0}, 0, {1, 4}},    // to the top edge
        {{70, 30}, {100, 79}, 3, {-4, -1}}, // to the bottom edge
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const sf::Vector2i at = c.leader + c.offset;
        ASSERT_TRUE(kit.Walkable(c.leader) && kit.Walkable(at) && kit.Walkable(c.edge)) << i;
        ASSERT_TRUE(kit.Lead(c.leader, c.edge)) << i;
        kit.Advance(c.walked);
        kit.follower->SetObjPos(at.x, at.y);

        // The oracle: the follower's own search.
        kit.follower->m_pathfinder.ClearPath();
        const bool own =
            kit.Paths().CalculatePath(kit.follower, at.x, at.y, c.edge.x, c.edge.y, 0, 2000, "");
        const sf::Vector2i ownEnd = own ? kit.WalkChecked(at) : sf::Vector2i(-1, -1);
        EXPECT_EQ(ownEnd, c.edge) << i;

        kit.follower->m_pathfinder.ClearPath();
        const HerdRoute route = HerdRoute::Of(*kit.leader);
        ASSERT_FALSE(route.IsEmpty()) << i;
        EXPECT_EQ(route.GetCells().front(), kit.leader->GetPos()) << i;
        EXPECT_TRUE(route.Lead(kit.follower, at, 2000, "")) << i;
        EXPECT_EQ(kit.WalkChecked(at), ownEnd) << i;
    }
}

TEST(HerdRoute, ALeaderWithoutAWayToItsTargetGivesNoRoute)
{
    HerdKit kit;
    const sf::Vector2i start(80, 40), edge(159, 40);
    ASSERT_TRUE(kit.Lead(start, edge));
    // A step under way that its path did not give starts the route where the step ends.
    kit.leader->m_pathfinder.SetState(false);
    const int first = kit.leader->m_pathfinder.GetPathBack();
    kit.leader->m_pathfinder.PopPathBack();
    kit.leader->m_motor.m_direction = first;
    const HerdRoute ahead = HerdRoute::Of(*kit.leader);
    ASSERT_FALSE(ahead.IsEmpty());
    EXPECT_EQ(ahead.GetCells().front(), Neighbour(start, first));
    EXPECT_EQ(ahead.GetCells().back(), edge);
    kit.leader->m_motor.m_direction = -1;
    kit.leader->m_pathfinder.SetState(true);

    // Its path no longer ends on the target (the target of another walk), or it is gone.
    kit.leader->m_pathfinder.SetTarget(150, 40);
    EXPECT_TRUE(HerdRoute::Of(*kit.leader).IsEmpty());
    kit.leader->m_pathfinder.SetTarget(edge.x, edge.y);
    kit.leader->m_pathfinder.ClearPath();
    EXPECT_TRUE(HerdRoute::Of(*kit.leader).IsEmpty());
    // Standing on the target: the route is that cell, and a follower's search goes there.
    kit.leader->SetObjPos(edge.x, edge.y);
    const HerdRoute there = HerdRoute::Of(*kit.leader);
    ASSERT_EQ(there.GetCells().size(), 1u);
    kit.follower->SetObjPos(150, 40);
    ASSERT_TRUE(kit.Walkable({150, 40}));
    EXPECT_TRUE(there.Lead(kit.follower, {150, 40}, 2000, ""));
    EXPECT_EQ(kit.WalkChecked({150, 40}), edge);
}
