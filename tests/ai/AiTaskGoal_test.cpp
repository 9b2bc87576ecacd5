// The task goal: the chain of steps for each task type, what a failing step does to the task,
// where a Store task takes its object, a construction's fetching, and the Craft workshop.

#include "TaskKit.h"

#include "ai/goals/GoalNavigate.h"
#include "ai/goals/GoalTask.h"
#include "creatures/Thought.h"
#include "objects/buildings/Building.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

#include <functional>

namespace ai_test {
namespace {

using G = GoalType::eGoal;

struct ChainKit : TaskKit {
    // A task of the type at (7, 3), with what its chain needs when `ready`.
    boost::shared_ptr<Task> Prepare(TaskState::State type, bool ready)
    {
        const sf::Vector2i cell{7, 3};
        int object = -1;
        switch (type) {
        case TaskState::eStokeFire:
        case TaskState::eCook:
            if (ready)
                Put("Fire", "Camp", cell);
            break;
        case TaskState::eExtract:
            if (ready)
                object = Put("Tree", "Pine", cell)->m_id;
            break;
        case TaskState::eButcher:
            if (ready)
                object = Put("Carcass", "Deer", {5, 5})->m_id;
            break;
        case TaskState::eStore:
            if (ready)
                object = Put("Wood", "Log", {5, 5})->m_id;
            break;
        case TaskState::eBury:
            object = Put("Carcass", "Human", {5, 5})->m_id;
            if (ready)
                Put("Burial", "Grave", {10, 5});
            break;
        case TaskState::eResetTrap:
            if (ready)
                object = Put("Trap", "Snare", {5, 5})->m_id;
            break;
        default:
            break;
        }
        const boost::shared_ptr<Task> task = Give(type, cell, object);
        if (type == TaskState::eExtractGround && ready)
            task->m_makeList = {ObjInfo("Chunk", "Stone")};
        ClearLog();
        return task;
    }
};

// What Activate leaves for each type: the steps in running order, or the task's end.
TEST(AiTaskGoal, EachTypeGetsItsChainOrItsEnd)
{
    enum End { kRuns, kRemoved, kFailedBack };
    struct Row {
        int type;
        bool ready;
        std::vector<int> chain;
        End end;
        const char* line;
    };
    const std::vector<Row> rows = {
        {1, true, {G::eTStartFire}, kRuns, ""},
        {2, true, {G::eTStokeFire}, kRuns, ""},
        {2, false, {}, kFailedBack, ""},
        {3, true, {G::eTExtract}, kRuns, ""},
        {3, false, {}, kRemoved, ""},
        {4, true, {G::eTGroundExtract}, kRuns, ""},
        {4, false, {}, kRemoved, ""},
        {5, true, {G::eNavigate, G::eHarvest}, kRuns, ""},
        {7, true, {G::eNavigate, G::ePickUpObj, G::eDropObj, G::eCreateOnTop}, kRuns, ""},
        {7, false, {}, kFailedBack, ""},
        {8, true, {G::eNavigate, G::eCollect, G::eCreateOnTop, G::eNavigate}, kRuns, ""},
        {10, true, {G::eNavigate, G::ePickUpObj, G::eNavigate, G::eDropObj}, kRuns, ""},
        {10, false, {}, kRemoved, ""},
        {11, true, {G::eCollect, G::eNavigate, G::eCreateOnTop}, kRuns, ""},
        {11, false, {}, kRemoved, ""},
        {12, true, {G::eNavigate, G::ePickUpObj, G::eNavigate, G::eStoreObjInBuilding}, kRuns, ""},
        {12, false, {}, kRemoved, "No free burials, cancelling task and terminate"},
        {14, true, {G::eNavigate, G::eResetTrap}, kRuns, ""},
        {14, false, {}, kFailedBack, ""},
        {6, true, {}, kRemoved, "ALERT: GoalTask not yet implemented"},
        {13, true, {}, kRemoved, "ALERT: GoalTask not yet implemented"},
        {15, true, {}, kRemoved, "ALERT: GoalTask not yet implemented"},
    };
    for (const Row& row : rows) {
        const std::string name = std::to_string(row.type) + (row.ready ? " ready" : " not ready");
        ChainKit kit;
        const auto task = kit.Prepare(static_cast<TaskState::State>(row.type), row.ready);
        GoalTask goal(kit.member);
        goal.Process();
        if (row.end == kRuns) {
            EXPECT_EQ(TaskKit::Chain(goal), row.chain) << name;
            EXPECT_TRUE(kit.Holds(*task)) << name;
            continue;
        }
        // The brain ends a goal that has run out of steps.
        EXPECT_EQ(goal.GetStatus(), eCompleted) << name;
        goal.Terminate();
        if (*row.line != '\0') {
            EXPECT_EQ(kit.Lines(row.line), 1) << name;
        }
        EXPECT_FALSE(kit.Holds(*task)) << name;
        EXPECT_EQ(kit.Filed(*task), row.end == kFailedBack) << name;
        if (row.end == kFailedBack) {
            EXPECT_EQ(task->GetCooldown(), 150) << name;
        }
    }
}

// A Stoke Fire task draws its stand cell before it looks for the fire; Craft and Cook draw one
// cell beside theirs each. A forbidden trap is noted and handed back.
TEST(AiTaskGoal, StandCellsAreDrawnOnceAndAForbiddenTrapIsHandedBack)
{
    const std::pair<TaskState::State, bool> draws[] = {{TaskState::eStokeFire, true},
                                                       {TaskState::eStokeFire, false},
                                                       {TaskState::eCraft, true},
                                                       {TaskState::eCook, true}};
    for (const auto& [type, ready] : draws) {
        ChainKit kit;
        kit.Prepare(type, ready);
        const int before = kit.Rand().m_mapRand.GetCalls();
        GoalTask goal(kit.member);
        goal.Activate();
        EXPECT_EQ(kit.Rand().m_mapRand.GetCalls() - before, 1) << type << " " << ready;
    }
    ChainKit kit;
    const auto task = kit.Prepare(TaskState::eResetTrap, true);
    kit.Gom().GetObject(task->taskObjectID)->SetDead(true);
    GoalTask goal(kit.member);
    goal.Activate();
    EXPECT_FALSE(goal.HasSubgoals());
    EXPECT_FALSE(kit.Holds(*task));
    EXPECT_TRUE(kit.Filed(*task));
    EXPECT_EQ(task->GetCooldown(), 150);
    const std::vector<Thought> thoughts = kit.member->GetThoughts();
    ASSERT_FALSE(thoughts.empty());
    EXPECT_EQ(thoughts.back().GetText(), "Trap forbidden");
}

// A failing step removes the task, except for Craft and Construct, which go back to the open
// list with their cooldown, materials and progress; Craft leaves its workshop.
TEST(AiTaskGoal, AFailingStepRemovesTheTaskButCraftAndConstructAreHandedBack)
{
    struct Row {
        TaskState::State type;
        bool handedBack;
    };
    for (const Row& row : {Row{TaskState::eGather, false}, Row{TaskState::eExtract, false},
                           Row{TaskState::eStore, false}, Row{TaskState::eBury, false},
                           Row{TaskState::eResetTrap, false}, Row{TaskState::eCraft, true},
                           Row{TaskState::eConstruct, true}}) {
        ChainKit kit;
        const auto task = kit.Prepare(row.type, true);
        const auto workshop = kit.AddBuilding(7, 3, ObjType::eHome);
        const boost::shared_ptr<VGO> twig = kit.Put("Wood", "Twig", {1, 1});
        task->AddRequiredMaterial(ObjInfo("Wood", "Twig"));
        task->AddMaterial(twig->m_id, kit.Gom());
        task->m_taskProgress = 40;
        GoalTask goal(kit.member);
        goal.Activate();
        goal.AddSubgoal(new HeldGoal(kit.member, G::eNavigate, eFailed));
        goal.Process();
        EXPECT_EQ(goal.GetStatus(), eCompleted) << row.type;
        EXPECT_FALSE(kit.Holds(*task)) << row.type;
        EXPECT_EQ(kit.Filed(*task), row.handedBack) << row.type;
        if (row.handedBack) {
            EXPECT_EQ(task->GetCooldown(), 150) << row.type;
            EXPECT_EQ(task->m_reservedMaterials, std::vector<int>{twig->m_id}) << row.type;
            EXPECT_EQ(twig->GetReservedTaskID(), task->m_id) << row.type;
            EXPECT_EQ(task->m_taskProgress, 40) << row.type;
        } else {
            EXPECT_EQ(twig->GetReservedTaskID(), -1) << row.type;
        }
        if (row.type == TaskState::eCraft) {
            EXPECT_EQ(task->m_siteObjectID, workshop->m_id);
            EXPECT_EQ(workshop->IsOccupied(), false);
        }
    }
}

TEST(AiTaskGoal, ACraftTaskOccupiesItsWorkshop)
{
    ChainKit kit;
    const auto task = kit.Prepare(TaskState::eCraft, true);
    const auto workshop = kit.AddBuilding(7, 3, ObjType::eHome);
    GoalTask goal(kit.member);
    goal.Activate();
    EXPECT_EQ(task->m_siteObjectID, workshop->m_id);
    EXPECT_TRUE(workshop->IsOccupied());
}

// A Craft task at (-1, -1): logged at activation and at the end, handed back, no crash.
TEST(AiTaskGoal, ACraftTaskOffTheMapIsHandedBack)
{
    ChainKit kit;
    const auto task = kit.Give(TaskState::eCraft, {-1, -1});
    task->m_makeList = {ObjInfo("Weapon", "Axe")};
    kit.ClearLog();
    GoalTask goal(kit.member);
    for (int i = 0; i < 5 && goal.GetStatus() != eCompleted; ++i)
        goal.Process();
    goal.Terminate(); // as the brain ends it
    EXPECT_EQ(kit.Lines("ALERT: Make task pos not set, will crash"), 2);
    EXPECT_FALSE(kit.Holds(*task));
    EXPECT_TRUE(kit.Filed(*task));
    EXPECT_EQ(task->GetCooldown(), 150);
}

// Construct with 3 required: with 2 reserved away from the site the member fetches both and
// builds nothing; with all 3 reserved at the site it walks and builds.
TEST(AiTaskGoal, AConstructionFetchesItsMaterialsBeforeItBuilds)
{
    struct Row {
        int reserved;
        bool atSite;
        std::vector<int> chain;
    };
    for (const Row& row :
         {Row{2, false, {G::eNavigate, G::eCollect}}, Row{3, true, {G::eNavigate, G::eCreateOnTop}},
          Row{3, false, {G::eNavigate, G::eCollect, G::eNavigate, G::eCreateOnTop}}}) {
        ChainKit kit;
        const auto task = kit.Prepare(TaskState::eConstruct, true);
        task->m_makeList = {ObjInfo("Hut", "Leaf")};
        for (int i = 0; i < 3; ++i) {
            task->AddRequiredMaterial(ObjInfo("Wood", "Twig"));
            if (i < row.reserved) {
                const sf::Vector2i at = row.atSite ? sf::Vector2i(7, 3) : sf::Vector2i(1 + i, 6);
                task->AddMaterial(kit.Put("Wood", "Twig", at)->m_id, kit.Gom());
            }
        }
        GoalTask goal(kit.member);
        goal.Activate();
        EXPECT_EQ(TaskKit::Chain(goal), row.chain) << row.reserved << row.atSite;
    }
}

// Where a Store task takes its object: into a storage building with room, else onto a
// stockpile cell, else onto the nearest area cell, labelled inside the area with why.
TEST(AiTaskGoal, AStoreTaskTakesItsObjectWhereThereIsRoom)
{
    {
        ChainKit kit;
        const auto task = kit.Prepare(TaskState::eStore, true);
        const auto pit = kit.AddBuilding(10, 3, ObjType::eHome);
        pit->m_maxVolume = 10.f;
        kit.Stockpile({{10, 3}, {11, 3}}, ObjInfo("Wood", "Log"));
        GoalTask goal(kit.member);
        goal.Activate();
        EXPECT_EQ(TaskKit::Chain(goal), (std::vector<int>{G::eNavigate, G::ePickUpObj, G::eNavigate,
                                                          G::eStoreObjInBuilding}));
        const auto& walk =
            dynamic_cast<const GoalNavigate&>(**std::next(goal.GetSubgoals().begin(), 2));
        EXPECT_EQ(walk.GetTarget(), pit->GetPos());
        EXPECT_EQ(walk.GetArrivalMode(), 1);
    }
    // No room: a pile for logs whose cells hold nothing more, or no pile for logs at all. Inside
    // the area the log says which; outside it says nothing.
    const struct {
        bool pileForLogs;
        bool inside;
        const char* label;
    } kNoRoom[] = {
        {true, true, "Stockpiles Full"},
        {false, true, "No Stockpile"},
        {true, false, ""},
        {false, false, ""},
    };
    for (const auto& row : kNoRoom) {
        SCOPED_TRACE(testing::Message() << row.pileForLogs << row.inside);
        ChainKit kit;
        const auto task = kit.Prepare(TaskState::eStore, true);
        const boost::shared_ptr<VGO> log = kit.Gom().GetObject(task->taskObjectID);
        kit.Tribe()
            .GetStockpile(kit.Tribe().GetDefaultStockpile())
            ->SetAllowed(log->GetObjInfo(), false);
        if (row.pileForLogs) {
            kit.Stockpile({{10, 3}, {11, 3}}, log->GetObjInfo());
            kit.Map().m_cellCapacity = 0.f; // every cell full
        }
        kit.Tribe().SetInfluence(5, 5, row.inside ? 1 : 0);
        ASSERT_EQ(kit.Tribe().IsInInfluence(5, 5), row.inside);
        const sf::Vector2i nearest = kit.Tribe().GetNearestInfluenceCell(5, 5, true, false);
        GoalTask goal(kit.member);
        goal.Activate();
        const auto& walk =
            dynamic_cast<const GoalNavigate&>(**std::next(goal.GetSubgoals().begin(), 2));
        EXPECT_EQ(walk.GetTarget(), nearest);
        EXPECT_EQ(goal.GetSubgoals().back()->GetOwnType(), G::eDropObj);
        EXPECT_EQ(log->m_labelText, row.label);
    }
}

// A Store task that the player cancels while the member walks ends at the next Process.
TEST(AiTaskGoal, AStoreTaskCancelledMidWalkEndsAtTheNextStep)
{
    ChainKit kit;
    const auto task = kit.Prepare(TaskState::eStore, true);
    GoalTask goal(kit.member);
    goal.Process();
    ASSERT_EQ(goal.GetStatus(), eActive);
    kit.Tasks().RemoveTask(task);
    goal.Process();
    EXPECT_EQ(goal.GetStatus(), eCompleted);
}

} // namespace
} // namespace ai_test
