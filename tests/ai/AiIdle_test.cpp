// Idling: a herd leader's rest and wander outside the player's area, and a member's steps off
// crowded or wet cells and back into the area.

#include "AiKit.h"

#include "ai/goals/GoalHumanIdle.h"
#include "ai/goals/GoalIdle.h"
#include "ai/goals/GoalNavigate.h"
#include "core/HexGeometry.h"
#include "core/RandGen.h"

#include <gtest/gtest.h>

namespace ai_test {
namespace {

// Drives idle goals directly, call by call, on a 60 by 40 map and checks when they plan a walk and
// where it leads. The tests place creatures, paint the tribe's influence as the area, then run the
// goal and read its front subgoal as the walk. Expected rests and draw counts come from the kit's
// object random unit, so copies and counts of it must be taken just before the goal is built. The
// influence grid is sized in the constructor, before anything writes to it.
struct IdleKit : AiKit {
    IdleKit() : AiKit(60, 40) { Tribe().ResizeInfluence(Width(), Height()); }
    // The area: every cell within the radius of the centre.
    void Area(sf::Vector2i centre, int radius)
    {
        // Writes 0 as well as 1, so a second call replaces the earlier area instead of adding to
        // it.
        for (int x = 0; x < Width(); ++x)
            for (int y = 0; y < Height(); ++y)
                Tribe().SetInfluence(x, y, HexDistance(x, y, centre.x, centre.y) <= radius ? 1 : 0);
    }
    // Null both when nothing is planned and when the front subgoal is something other than a walk.
    // The emptiness check comes first because front() on an empty list is undefined.
    const GoalNavigate* Walk(const GoalComposite& goal) const
    {
        return goal.HasSubgoals() ? dynamic_cast<const GoalNavigate*>(goal.GetSubgoals().front())
                                  : nullptr;
    }
};

TEST(AiIdle, ALeaderRestsItsDrawnTimeThenWandersOutOfTheArea)
{
    for (int seed = 1; seed <= 6; ++seed) {
        IdleKit kit;
        kit.Rand().m_objRand.Seed(seed);
        const boost::shared_ptr<Mammal> leader = kit.Make("Bear", "Brown", 30, 20);
        const std::vector<boost::shared_ptr<Mammal>> herd{
            leader, kit.Make("Bear", "Brown", 31, 20, FamilyParams{leader->m_family, 10, false})};
        kit.Area({30, 20}, 10);
        for (const auto& bear : herd)
            PursueNothing(*bear);
        // A copy, so reading ahead leaves the kit's own unit where it was. The leader's goal must
        // be the next thing to draw, hence it is built before the follower's.
        RandUnit oracle = kit.Rand().m_objRand;
        // Gives 600 to 999: a draw of 1234 leaves 34 and so a rest of 634. The loop below then
        // expects no walk through call 635, and the walk on call 636.
        const int rest = 600 + oracle.Next() % 400;
        GoalIdle idle(herd[0]);
        GoalIdle follower(herd[1]);
        EXPECT_EQ(idle.GetRestTicks(), rest) << seed;
        for (int call = 1; call <= rest + 1; ++call) {
            idle.Process();
            follower.Process();
            ASSERT_FALSE(idle.HasSubgoals()) << seed << " call " << call;
        }
        idle.Process();
        follower.Process();
        const GoalNavigate* walk = kit.Walk(idle);
        // Stops here on null, since the target is read through this pointer next.
        ASSERT_NE(walk, nullptr) << seed;
        const sf::Vector2i to = walk->GetTarget();
        EXPECT_LE(kit.StepsBetween({30, 20}, to), 24) << seed;
        EXPECT_FALSE(kit.Tribe().IsInInfluence(to.x, to.y)) << seed;
        EXPECT_TRUE(kit.Map().IsPassable(to.x, to.y)) << seed;
        EXPECT_FALSE(follower.HasSubgoals()) << seed;
    }
}

TEST(AiIdle, NoLeaderNoWander)
{
    IdleKit kit;
    const boost::shared_ptr<Mammal> alone = kit.Make("Bear", "Brown", 10, 10);
    const boost::shared_ptr<Homo> nomad =
        kit.Make<Homo>("Homo", "Nomad", 20, 10, FamilyParams{nullptr, 20, true});
    for (const boost::shared_ptr<Animal>& creature :
         {boost::shared_ptr<Animal>(alone), boost::shared_ptr<Animal>(nomad)})
        PursueNothing(*creature);
    FamilyUnit* family = alone->m_family;
    const std::list<int> members = family->m_members;
    struct Case {
        const char* what;
        boost::shared_ptr<Animal> owner;
        std::function<void()> set;
    };
    // The cases build on each other: the family emptied by the second is still empty when the
    // third detaches the bear from it.
    const Case cases[] = {
        {"foreign member", nomad, [] {}},
        {"emptied family", alone, [&] { family->m_members.clear(); }},
        {"no family", alone, [&] { alone->m_family = nullptr; }},
    };
    for (const Case& c : cases) {
        c.set();
        GoalIdle idle(c.owner);
        // The longest rest is 999 and a leader's walk comes two calls after the rest's count, so
        // 1100 calls would reveal a wander whatever was drawn.
        EXPECT_EQ(AiKit::Drive(idle, 1100), eActive) << c.what;
        EXPECT_FALSE(idle.HasSubgoals()) << c.what;
    }
    // Undoes the cases through the pointer saved earlier, before the kit is destroyed.
    family->m_members = members;
    alone->m_family = family;
}

TEST(AiIdle, ALoadedIdleGoalDrawsNothing)
{
    IdleKit kit;
    const boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 10, 10);
    // Leaves the idle goal as the only subgoal, so front() is sure to be it.
    bear->GetBrain()->RemoveAllSubgoals();
    bear->GetBrain()->AddGoalIdle();
    const int drawn =
        dynamic_cast<const GoalIdle&>(*bear->GetBrain()->GetSubgoals().front()).GetRestTicks();
    const int id = bear->m_id;
    testing_support::SaveToText(&kit.Gom());
    // Counted after the save, so only draws made by the reload can change it.
    const int draws = kit.Rand().m_objRand.GetCalls();
    ASSERT_TRUE(kit.ReloadObjects(&kit.Gom()));
    EXPECT_EQ(kit.Rand().m_objRand.GetCalls(), draws);
    // Looked up again by id, because the reload replaces the objects and the old handle would
    // still show the old goal.
    const auto& loaded = dynamic_cast<Animal&>(*kit.Gom().GetObject(id));
    EXPECT_EQ(
        dynamic_cast<const GoalIdle&>(*loaded.GetBrain()->GetSubgoals().front()).GetRestTicks(),
        drawn);
}

TEST(AiIdle, AMemberStepsOffCrowdedOrWetCellsAndBackIntoTheArea)
{
    struct Row {
        const char* what;
        bool inside, crowded, wet, emptyArea;
        int range; // -1 no walk; 0 any area cell
    };
    const Row rows[] = {
        {"alone on a dry cell", true, false, false, false, -1},
        {"crowded dry cell", true, true, false, false, 1},
        {"wet cell", true, false, true, false, 3},
        {"outside the area", false, false, false, false, 0},
        {"outside, no area at all", false, false, false, true, -1},
    };
    for (const Row& row : rows) {
        IdleKit kit;
        // The outside home is 25 columns from the area's centre, well beyond its radius of 4.
        const sf::Vector2i home = row.inside ? sf::Vector2i(20, 20) : sf::Vector2i(45, 20);
        if (!row.emptyArea)
            kit.Area({20, 20}, 4);
        const boost::shared_ptr<Human> member = kit.Member(home.x, home.y);
        PursueNothing(*member);
        if (row.crowded)
            PursueNothing(*kit.Member(home.x, home.y));
        if (row.wet)
            kit.Map().m_waterLayer.AddWater(home.x, home.y, 2);
        // Taken once all creatures are placed, so the difference covers just the goal's
        // construction and activation.
        const int draws = kit.Rand().m_objRand.GetCalls();
        GoalHumanIdle idle(member);
        idle.Activate();
        const int planDraws = kit.Rand().m_objRand.GetCalls() - draws;
        const GoalNavigate* walk = kit.Walk(idle);
        EXPECT_EQ(walk != nullptr, row.range >= 0) << row.what;
        if (!row.inside) {
            EXPECT_EQ(planDraws, 1) << row.what; // even for an empty area
        }
        if (walk == nullptr)
            continue;
        const sf::Vector2i to = walk->GetTarget();
        EXPECT_NE(to, home) << row.what;
        // A range of 1 allows offsets -1 and 0, which without the home cell leaves three targets;
        // a range of 3 allows -3 to 2.
        if (row.range > 0) {
            // The near cell: offset from -range to range - 1 in each coordinate, dry.
            EXPECT_GE(to.x - home.x, -row.range) << row.what;
            EXPECT_LT(to.x - home.x, row.range) << row.what;
            EXPECT_GE(to.y - home.y, -row.range) << row.what;
            EXPECT_LT(to.y - home.y, row.range) << row.what;
            EXPECT_EQ(kit.Map().m_waterLayer.GetWater(to.x, to.y), 0) << row.what;
        } else {
            EXPECT_TRUE(kit.Tribe().IsInInfluence(to.x, to.y)) << row.what;
        }
    }
}

} // namespace
} // namespace ai_test
