// The catalogue's task goals that no task type creates: removing an object after a time, and
// fishing.

#include "TaskKit.h"

#include "ai/goals/GoalNavigate.h"
#include "ai/goals/GoalRemoveOnTop.h"
#include "ai/goals/GoalTFishing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ai_test {
namespace {

struct RemoveKit : TaskKit {
    RemoveKit()
    {
        target = Put("Wood", "Log", {3, 3});
        task = Give(TaskState::eDestroyBuilding, {3, 3}, target->m_id);
    }
    int Progress() const
    {
        // The expected 66 after two of three ticks means the fraction already comes in whole
        // percents: a raw 2/3 would round to 67 here. Rounding only keeps a float such as 0.66
        // times 100 from being cut to 65.
        return static_cast<int>(std::lround(member->GetProgressFraction() * 100));
    }
    // Shared pointers keep both objects readable after the goal has removed them, which the checks
    // on IsDead and Filed rely on.
    boost::shared_ptr<VGO> target;
    boost::shared_ptr<Task> task;
};

TEST(AiTaskCatalogue, RemovingOverThreeTicksShowsWholePercentsAndEndsTheTask)
{
    RemoveKit kit;
    GoalRemoveOnTop goal(kit.member, kit.target->m_id, 3);
    std::vector<int> shown;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(goal.Process(), eActive);
        shown.push_back(kit.Progress());
    }
    // Showing 100 is not yet the end: the target outlives the third tick, and the fourth call
    // removes it.
    EXPECT_FALSE(kit.target->IsDead());
    EXPECT_EQ(goal.Process(), eCompleted);
    EXPECT_EQ(shown, (std::vector<int>{33, 66, 100}));
    EXPECT_TRUE(kit.target->IsDead());
    EXPECT_FALSE(kit.Filed(*kit.task));
}

TEST(AiTaskCatalogue, RemovingOverNoTimeActsOnTheFirstCall)
{
    RemoveKit kit;
    GoalRemoveOnTop goal(kit.member, kit.target->m_id, 0);
    EXPECT_EQ(goal.Process(), eCompleted);
    EXPECT_TRUE(kit.target->IsDead());
}

// Still walking when the time is up: failed, nothing removed, and the task goes all the same.
TEST(AiTaskCatalogue, RemovingWhileWalkingFailsAndStillEndsTheTask)
{
    RemoveKit kit;
    GoalRemoveOnTop goal(kit.member, kit.target->m_id, 1);
    // Uses up the single tick while the member stands still, so the next call is the one that
    // finds the time over.
    goal.Process();
    GoalNavigate walk(kit.member, 9, 3, 0);
    walk.Activate();
    // The walk is activated but not processed, so its path is still pending when the removal goal
    // runs again.
    ASSERT_FALSE(kit.member->m_pathfinder.IsPathEmpty());
    EXPECT_EQ(goal.Process(), eFailed);
    EXPECT_FALSE(kit.target->IsDead());
    goal.Terminate();
    EXPECT_FALSE(kit.Filed(*kit.task));
}

// Amount 2: two catches, each landing within a step of the task cell; then the task goes.
TEST(AiTaskCatalogue, FishingMakesACatchPerUnitOfTheAmount)
{
    TaskKit kit;
    kit.UseSheet(kit.Store().m_resourcesSheet, kit.Store().m_resourcesEntries,
                 "<resources><Ground><Fishing><extract><time>3</time></extract></Fishing>"
                 "</Ground></resources>");
    const sf::Vector2i water{3, 3};
    const auto task = kit.Give(TaskState::eExtract, water);
    task->SetAmount(2);
    task->m_makeList = {ObjInfo("Wood", "Log")};
    GoalTFishing goal(kit.member);
    // The cap of 30 calls makes a goal that never finishes fail the checks below instead of
    // hanging the test.
    for (int i = 0; i < 30 && kit.Holds(*task); ++i)
        goal.Process();
    EXPECT_FALSE(kit.Filed(*task));
    int catches = 0;
    // The whole map is searched, so a catch that lands too far away is still counted and fails on
    // its distance instead.
    for (int x = 0; x < kit.Width(); ++x) {
        for (int y = 0; y < kit.Height(); ++y) {
            for (int id : kit.IdsOn(x, y)) {
                const boost::shared_ptr<VGO> o = kit.Gom().GetObject(id);
                if (o && o->GetObjInfo() == ObjInfo("Wood", "Log")) {
                    ++catches;
                    EXPECT_LE(kit.StepsBetween({x, y}, water), 1);
                }
            }
        }
    }
    EXPECT_EQ(catches, 2);
}

} // namespace
} // namespace ai_test
