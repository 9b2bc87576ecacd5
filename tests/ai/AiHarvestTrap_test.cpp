// Harvesting beside a plant, unit by unit, and resetting a sprung trap.

#include "TaskKit.h"

#include "ai/goals/GoalHarvest.h"
#include "ai/goals/GoalNavigate.h"
#include "ai/goals/GoalResetTrap.h"
#include "objects/buildings/Building.h"
#include "tribes/TribeTracker.h"
#include "tribes/UserTribe.h"

#include <gtest/gtest.h>

namespace ai_test {
namespace {

// A berry bush whose every gather attempt succeeds and yields two berries.
std::string Bush(int gatherTime)
{
    return R"(<flora><Bush type="obj"><category>Plant</category>
      <stats><volume>1</volume><ageAdult>0</ageAdult><ageDeath>99</ageDeath></stats>
      <gather><base>100</base><time>)" +
           std::to_string(gatherTime) + R"(</time></gather>
      <Berry type="obj"><image><default>BushBerry</default></image>
        <gather><material><type>Food</type><name>Berries</name><amount>2</amount></material></gather>
      </Berry></Bush></flora>)";
}

// The bush sheet is swapped in before the bush is put down, so the bush is made from it, and the
// task then points at that bush by id.
struct HarvestKit : TaskKit {
    explicit HarvestKit(int gatherTime, int amount = 1)
    {
        UseSheet(Store().m_floraSheet, Store().m_floraEntries, Bush(gatherTime));
        bush = Put("Bush", "Berry", {4, 3});
        task = Give(TaskState::eGather, {4, 3}, bush->m_id);
        task->SetAmount(amount);
        ClearLog();
    }
    // The calls until the first gather attempt (the amount falls); 0 when none within the limit.
    int CallsToAttempt(GoalHarvest& goal, int limit)
    {
        const int before = task->GetAmount();
        for (int call = 1; call <= limit; ++call) {
            goal.Process();
            // The last unit may take the task away, so losing the task counts as an attempt just
            // as a fallen amount does.
            if (task->GetAmount() != before || !Holds(*task))
                return call;
        }
        return 0;
    }
    boost::shared_ptr<VGO> bush;
    boost::shared_ptr<Task> task;
};

TEST(AiHarvestTrap, AUnitEndsOnTheTickAfterTheGatherTime)
{
    // The gather time is counted in full and the attempt falls on the next call, so 7 gives 8 and
    // 0 gives 1. An amount of 2 keeps the task alive past the first attempt.
    for (const auto& [time, calls] : std::vector<std::pair<int, int>>{{100, 101}, {0, 1}, {7, 8}}) {
        HarvestKit kit(time, 2);
        GoalHarvest goal(kit.member, kit.bush->m_id);
        EXPECT_EQ(kit.CallsToAttempt(goal, 200), calls) << time;
    }
}

// Amount 3: three attempts, each opening a Store task per product and counting it for the
// tribe; then the task goes.
TEST(AiHarvestTrap, EachAttemptStoresItsProductsUntilTheAmountIsUsedUp)
{
    HarvestKit kit(2, 3);
    // A sample food, put well away from the bush, serves only to learn the category. The tribe's
    // count is read after it is placed, so it does not enter the difference.
    const ObjType::Type food = kit.Put("Food", "Berries", {9, 6})->m_category;
    const int counted = kit.Tribe().m_tracker.GetCount(food);
    GoalHarvest goal(kit.member, kit.bush->m_id);
    int attempts = 0;
    for (int i = 0; i < 3; ++i)
        attempts += kit.CallsToAttempt(goal, 10) > 0 ? 1 : 0;
    EXPECT_EQ(attempts, 3);
    EXPECT_FALSE(kit.Filed(*kit.task));
    EXPECT_EQ(goal.GetStatus(), eCompleted);
    int stores = 0;
    for (int id = 1; id <= kit.Tasks().GetNextTaskID(); ++id) {
        // Not every id up to the next one need still have a task, hence the null check.
        const boost::shared_ptr<Task> t = kit.Tasks().GetTask(id);
        stores += t && t->m_taskType == TaskState::eStore ? 1 : 0;
    }
    const int berries = static_cast<int>(kit.IdsOn(4, 3).size()) - 1; // less the bush
    EXPECT_EQ(stores, berries);
    EXPECT_EQ(kit.Tribe().m_tracker.GetCount(food) - counted, berries);
    // Without this, no berries and no stores would agree with each other and pass.
    EXPECT_GT(berries, 0);
}

// Moved two steps off the plant while working: "TaskFail" and the task goes.
TEST(AiHarvestTrap, AMemberPushedAwayFailsTheTask)
{
    HarvestKit kit(50);
    GoalHarvest goal(kit.member, kit.bush->m_id);
    goal.Process();
    kit.member->m_pos = {7, 3};
    goal.Process();
    // The goal itself reports completed even here; the failure shows in the log line, the event
    // and the removed task.
    EXPECT_EQ(goal.GetStatus(), eCompleted);
    EXPECT_FALSE(kit.Filed(*kit.task));
    EXPECT_EQ(kit.Lines("Too far away from harvest pos, cannot Harvest"), 1);
    EXPECT_EQ(kit.EventTexts().size(), 1u);
}

// Still walking when a unit ends: the unit's work is lost and it begins again.
TEST(AiHarvestTrap, AMemberStillWalkingWhenAUnitEndsStartsItAgain)
{
    HarvestKit kit(3, 2);
    GoalHarvest goal(kit.member, kit.bush->m_id);
    GoalNavigate walk(kit.member, 3, 5, 0);
    // Activating the walk only lays a path. Nothing moves the member along it, so it counts as
    // walking until the path is cleared.
    walk.Activate();
    ASSERT_FALSE(kit.member->m_pathfinder.IsPathEmpty());
    // A time of 3 ends its unit on the fourth call, which finds a path and spends nothing. The
    // next attempt takes four more calls, showing that the count began again from zero.
    for (int i = 0; i < 4; ++i)
        goal.Process();
    EXPECT_EQ(kit.task->GetAmount(), 2);
    kit.member->m_pathfinder.ClearPath();
    EXPECT_EQ(kit.CallsToAttempt(goal, 10), 4);
}

struct TrapKit : TaskKit {
    TrapKit()
    {
        trap = boost::dynamic_pointer_cast<Building>(Put("Trap", "Snare", {3, 3}));
        // Leaves the trap inactive, the state each reset starts from.
        trap->SetImage(false);
        task = Give(TaskState::eResetTrap, {3, 3}, trap->m_id);
    }
    boost::shared_ptr<Building> trap;
    boost::shared_ptr<Task> task;
};

TEST(AiHarvestTrap, ATrapIsActiveAgainOnTheTickAfterItsDuration)
{
    TrapKit kit;
    GoalResetTrap goal(kit.member, true, 150);
    for (int i = 0; i < 100; ++i)
        goal.Process();
    // 100 of 150 ticks is 66.67 percent, cut down to 66.
    EXPECT_EQ(kit.task->m_taskProgress, 66);
    for (int i = 100; i < 150; ++i)
        goal.Process();
    // At call 150 the progress already reads 100, but the trap is only set on call 151.
    EXPECT_FALSE(kit.trap->IsActive());
    EXPECT_EQ(kit.task->m_taskProgress, 100);
    goal.Process();
    EXPECT_TRUE(kit.trap->IsActive());
    EXPECT_FALSE(kit.Filed(*kit.task));
}

TEST(AiHarvestTrap, AResetTakenUpAtHalfResumesThere)
{
    TrapKit kit;
    kit.task->m_taskProgress = 50;
    GoalResetTrap goal(kit.member, true, 150);
    goal.Process();
    // Half of 150 is 75 ticks taken as done, and this call adds one. Reaching 151 from 75 takes
    // the 76 calls counted below.
    EXPECT_EQ(goal.GetTicks(), 76);
    int calls = 1;
    while (!kit.trap->IsActive() && calls < 200) {
        goal.Process();
        ++calls;
    }
    EXPECT_EQ(calls, 76);
}

TEST(AiHarvestTrap, AVanishedTrapIsNotResetAndTheTaskStays)
{
    TrapKit kit;
    GoalResetTrap goal(kit.member, true, 150);
    // Puts the reset under way before the trap disappears.
    goal.Process();
    kit.Gom().RemoveObject(kit.trap->m_id);
    kit.Gom().ProcessRemovals();
    for (int i = 0; i < 160 && goal.GetStatus() != eCompleted; ++i)
        goal.Process();
    EXPECT_EQ(goal.GetStatus(), eCompleted);
    // The kit's pointer keeps the removed trap readable, which shows that it was not set.
    EXPECT_FALSE(kit.trap->IsActive());
    EXPECT_TRUE(kit.Holds(*kit.task));
}

// A duration of 0 (a damaged save) counts as done rather than dividing by it.
TEST(AiHarvestTrap, AResetOfNoDurationIsDoneAtOnce)
{
    TrapKit kit;
    GoalResetTrap goal(kit.member, true, 0);
    EXPECT_EQ(goal.Process(), eCompleted);
    EXPECT_TRUE(kit.trap->IsActive());
    EXPECT_EQ(kit.task->m_taskProgress, 100);
}

} // namespace
} // namespace ai_test
