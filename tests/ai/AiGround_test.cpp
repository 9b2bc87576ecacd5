// Grazing: the time spent, the walk's end, then the ground eaten once.

#include "AiKit.h"

#include "ai/goals/GoalChangeGround.h"
#include "support/PathSteps.h"

#include <gtest/gtest.h>

namespace ai_test {
namespace {

// Checks that grazing feeds a deer once, on the first call after both its duration has run out and
// its path is empty. The kit lays ground that is edible or not and gives the deer no goal of its
// own, so only the GoalChangeGround under test acts on it.
struct GroundKit : AiKit {
    explicit GroundKit(bool edible)
    {
        SetUpGround(edible);
        deer = Make("Bear", "Brown", 5, 4);
        PursueNothing(*deer);
    }
    boost::shared_ptr<Mammal> deer;
};

TEST(AiGround, GrazingFeedsOnTheCallAfterItsDurationOnceStanding)
{
    // Standing, the 91st call feeds. Walking, the 90 ticks pass unnoticed and the goal stays
    // active through call 130, until the path is cleared.
    for (int walkingUntil : {0, 130}) {
        GroundKit kit(true);
        kit.deer->m_needs.m_food = 10.f;
        sf::Vector2i end;
        const std::vector<int> arrivals = testing_support::ArrivalsOf(
            kit.Width(), kit.Height(), {5, 4}, testing_support::AlongRow(5, 8), end);
        if (walkingUntil > 0)
            kit.deer->m_pathfinder.BuildPath(5, 4, end.x, end.y, arrivals, 0);
        GoalChangeGround graze(kit.deer, 5, 4, 90);
        const int quiet = walkingUntil > 0 ? walkingUntil : 90;
        for (int k = 1; k <= quiet; ++k)
            ASSERT_EQ(graze.Process(), eActive) << k;
        EXPECT_FLOAT_EQ(kit.deer->m_needs.m_food, 10.f);
        kit.deer->m_pathfinder.ClearPath();
        EXPECT_EQ(graze.Process(), eCompleted) << walkingUntil;
        // One meal adds 50, from 10 to 60.
        EXPECT_FLOAT_EQ(kit.deer->m_needs.m_food, 60.f) << walkingUntil;
    }
}

TEST(AiGround, GroundThatIsNoLongerEdibleOrOffTheMapFails)
{
    struct Row {
        const char* what;
        sf::Vector2i cell;
        const char* line;
    };
    const Row rows[] = {{"inedible", {5, 4}, nullptr},
                        {"off the map", {-3, 40}, "ERROR: GoalChangeGround cell off map: -3 40"}};
    for (const Row& row : rows) {
        GroundKit kit(false);
        kit.deer->m_needs.m_food = 10.f;
        // A duration of 0 brings the check of the ground into the very first call.
        GoalChangeGround graze(kit.deer, row.cell.x, row.cell.y, 0);
        EXPECT_EQ(graze.Process(), eFailed) << row.what;
        EXPECT_FLOAT_EQ(kit.deer->m_needs.m_food, 10.f) << row.what;
        if (row.line != nullptr) {
            EXPECT_EQ(CountLines(kit.Log(), row.line), 1) << row.what;
        }
    }
}

} // namespace
} // namespace ai_test
