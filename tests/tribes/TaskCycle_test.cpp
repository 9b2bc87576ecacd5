#include "tribes/TaskKit.h"

#include "core/HexGeometry.h"
#include "objects/fire/Fire.h"

#include <gtest/gtest.h>

#include <cmath>

using tasks_test::TaskKit;

namespace {

// A member holding a stone knife ("Cutting" 2).
void Arm(TaskKit& kit, Human& member)
{
    const sf::Vector2i at = member.GetPos();
    const auto knife = kit.Obj("Knife", "Stone", at.x, at.y);
    ASSERT_TRUE(knife && member.TakeInHand(knife->m_id));
}

void Pass(TaskManager& tasks)
{
    tasks.SortByPriority();
    tasks.AssignTasks();
}

} // namespace

// Who gets a task: 10 x truncated straight-line distance - 100 x ability factor, lowest wins,
// the later member on a tie, a member without the ability never.
TEST(TaskCycle, AssignmentTable)
{
    struct Member {
        sf::Vector2i cell;
        bool knife;
    };
    struct Case {
        const char* what;
        std::string ability;
        std::vector<Member> members;
        int winner; // index, -1 for none
    };
    const Case cases[] = {
        {"tie goes to the later", "", {{{10, 8}, false}, {{10, 4}, false}}, 1},
        {"nearest by straight line", "", {{{10, 9}, false}, {{12, 8}, false}}, 1},
        // (12, 8) is 2.8 away in a straight line but 3 hex steps, as (10, 9) is: by hex steps
        // the later would win the tie.
        {"straight line, not hex steps", "", {{{12, 8}, false}, {{10, 9}, false}}, 0},
        {"factor 0 never, even next to it", "Cutting", {{{10, 7}, false}, {{16, 6}, true}}, 1},
        {"nobody with the ability", "Cutting", {{{10, 7}, false}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TaskKit kit;
        std::vector<boost::shared_ptr<Human>> members;
        for (const Member& m : c.members) {
            members.push_back(kit.Idle(m.cell.x, m.cell.y));
            if (m.knife)
                Arm(kit, *members.back());
        }
        const auto task = kit.Filed(TaskState::eGather, 10, 6);
        task->m_ability = c.ability;
        Pass(kit.T());
        for (std::size_t i = 0; i < members.size(); ++i)
            EXPECT_EQ(members[i]->GetTaskID(), int(i) == c.winner ? task->m_id : -1) << i;
        EXPECT_EQ(task->m_assignee, c.winner >= 0 ? members[c.winner]->m_id : -1);
        if (c.winner < 0) {
            EXPECT_EQ(kit.T().GetTaskStatus(*task), "No free Radiru with ability");
        }
    }
}

TEST(TaskCycle, OneTaskPerPassAndTheStatusTexts)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    tasks.InitPriorities();
    const auto short_ = kit.Filed(TaskState::eCraft, 3, 3);
    short_->AddRequiredMaterial(ObjInfo("Wood", "Twig"));
    const auto cooling = kit.Filed(TaskState::eGather, 4, 4);
    cooling->SetCooldown(100);
    const auto first = kit.Filed(TaskState::eGather, 5, 5);
    const auto second = kit.Filed(TaskState::eGather, 6, 6);
    const auto later = kit.Filed(TaskState::eStore, 7, 7);
    later->SetCooldown(100);

    // No free member: every task not short of materials has no worker, cooling ones included.
    Pass(tasks);
    EXPECT_EQ(tasks.GetTaskStatus(*short_), "Missing materials");
    EXPECT_EQ(tasks.GetTaskStatus(*cooling), "No free Radiru");
    EXPECT_EQ(tasks.GetTaskStatus(*first), "No free Radiru");

    // Two free members: the first ready task only; cooldowns behind it show as such.
    const auto near = kit.Idle(5, 6);
    kit.Idle(6, 7);
    Pass(tasks);
    EXPECT_EQ(kit.AssignedIds(), std::vector<int>{first->m_id});
    testing_support::Pursue(*near, GoalType::eTask); // at work, so not failed back
    EXPECT_EQ(tasks.GetTaskStatus(*cooling), "No free Radiru");
    EXPECT_EQ(tasks.GetTaskStatus(*first), "");
    EXPECT_EQ(tasks.GetTaskStatus(*second), "");
    EXPECT_EQ(tasks.GetTaskStatus(*later), "Task on cooldown");
    EXPECT_EQ(tasks.GetTaskStatus(*short_), "Missing materials");
    Pass(tasks);
    EXPECT_EQ(kit.AssignedIds(), (std::vector<int>{first->m_id, second->m_id}));
}

TEST(TaskCycle, TasksShortOfMaterialsSortLast)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    tasks.InitPriorities();
    while (tasks.GetPriority(TaskState::eCraft) != 3)
        tasks.CyclePriority(TaskState::eCraft);
    while (tasks.GetPriority(TaskState::eGather) != 0)
        tasks.CyclePriority(TaskState::eGather);
    const auto craft = kit.Filed(TaskState::eCraft, 3, 3);
    craft->AddRequiredMaterial(ObjInfo("Wood", "Twig"));
    const auto ready = kit.Filed(TaskState::eCraft, 3, 4);
    const auto gather = kit.Filed(TaskState::eGather, 4, 4);
    const auto fire = kit.Filed(TaskState::eStartFire, 5, 5);
    tasks.SortByPriority();
    EXPECT_EQ(kit.OpenIds(),
              (std::vector<int>{ready->m_id, fire->m_id, gather->m_id, craft->m_id}));
}

// The assigned tasks are checked: a member doing something else gives its task back; a member
// gone leaves it assigned, logged.
TEST(TaskCycle, AssignedTasksAreChecked)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    const auto eating = kit.Member(3, 3);
    testing_support::Pursue(*eating, 5); // busy with something else
    const auto working = kit.Idle(4, 4);
    const auto a = kit.Filed(TaskState::eGather, 3, 3);
    const auto b = kit.Filed(TaskState::eGather, 4, 4);
    tasks.AssignTask(*eating, a);
    tasks.AssignTask(*working, b);
    testing_support::Pursue(*working, GoalType::eTask);
    tasks.AssignTasks();
    EXPECT_EQ(kit.AssignedIds(), std::vector<int>{b->m_id});
    EXPECT_EQ(a->m_assignee, -1);

    working->SetTaskID(-1); // its removal then fails nothing
    kit.Gom().RemoveObject(working->m_id);
    kit.Gom().ProcessRemovals();
    tasks.AssignTasks();
    EXPECT_EQ(kit.Lines("WARNING: Human not found for task"), 1);
    EXPECT_EQ(kit.AssignedIds(), std::vector<int>{b->m_id});
}

// A material task is served when its id's last digit is the turn; one object per missing kind
// per call.
TEST(TaskCycle, TheReservationTurn)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    for (int i = 1; i < 23; ++i)
        tasks.CreateTask(TaskState::eStore);
    const auto craft = kit.Filed(TaskState::eCraft, 5, 5);
    ASSERT_EQ(craft->m_id, 23);
    for (int i = 0; i < 2; ++i)
        craft->AddRequiredMaterial(ObjInfo("Wood", "Twig"));
    kit.Obj("Wood", "Twig", 5, 6);
    kit.Obj("Wood", "Twig", 6, 6);
    for (int turn = 0; turn < 10; ++turn) {
        EXPECT_EQ(tasks.GetReserveTurn(), turn);
        tasks.ReserveAllMaterials();
        EXPECT_EQ(craft->GetReservedCount(), turn < 3 ? 0 : 1) << turn;
    }
    EXPECT_EQ(tasks.GetReserveTurn(), 0);
    EXPECT_TRUE(tasks.ReserveMaterials(23));
    EXPECT_EQ(craft->GetReservedCount(), 2);
    EXPECT_FALSE(tasks.ReserveMaterials(23));
}

// At a multiple of 60: sort, assign, verify, reserve; then the cooldowns of open tasks only.
TEST(TaskCycle, UpdateRunsThePeriodsAndCooldowns)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    const auto open = kit.Filed(TaskState::eGather, 3, 3);
    open->SetCooldown(5);
    const auto assigned = kit.Filed(TaskState::eGather, 4, 4);
    const auto member = kit.Idle(4, 4);
    tasks.AssignTask(*member, assigned);
    testing_support::Pursue(*member, GoalType::eTask);
    assigned->SetCooldown(5);
    int turns = 0;
    for (int i = 0; i < 60; ++i) {
        const int before = tasks.GetReserveTurn();
        const bool every6 = kit.Clock().IsEvery(6, 0);
        tasks.Update();
        turns += tasks.GetReserveTurn() != before ? 1 : 0;
        EXPECT_EQ(tasks.GetReserveTurn() != before, every6) << i;
        kit.Clock().Tick();
    }
    EXPECT_EQ(turns, 10);
    EXPECT_EQ(open->GetCooldown(), 0);
    EXPECT_EQ(assigned->GetCooldown(), 5);
}

namespace {

// The tribe's area around (8, 6) with a stockpile of twigs at (12, 6).
void SetUpArea(TaskKit& kit)
{
    UserTribe& tribe = kit.Tribe();
    tribe.SetMeetingPoint(8, 6);
    tribe.ExpandInfluence(8, 6, 3, false);
    const int pile = tribe.CreateStockpile();
    tribe.AddStockpileCell(12, 6, pile);
    tribe.AddStockpileCell(12, 7, pile);
    tribe.GetStockpile(pile)->SetAllowed(ObjInfo("Wood", "Twig"), true);
}

} // namespace

TEST(TaskCycle, VerificationMakesStoreTasks)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    SetUpArea(kit);
    for (int i = 0; i < 4; ++i)
        kit.Idle(8, 6);
    kit.Filed(TaskState::eCraft, 1, 1);
    kit.Filed(TaskState::eCraft, 1, 2);
    for (int x = 6; x <= 10; ++x)
        kit.Obj("Wood", "Twig", x, 5);
    const auto stored = kit.Obj("Wood", "Twig", 12, 6);
    EXPECT_FALSE(tasks.CanStoreObject(stored));
    tasks.VerifyTasks();
    // 2 open tasks and 4 members: stores are made while the open list holds 4 or fewer.
    EXPECT_EQ(tasks.GetOpenTasks().size(), 5u);
    EXPECT_TRUE(stored->IsFree());
}

TEST(TaskCycle, NoStoreTaskForAnItemUnderDeepWater)
{
    TaskKit kit;
    SetUpArea(kit);
    kit.Idle(8, 6);
    const auto twig = kit.Obj("Wood", "Twig", 7, 6);
    kit.Map().m_waterLayer.AddWater(7, 6, 100000);
    ASSERT_TRUE(kit.Map().m_waterLayer.IsAtDrownDepth(7, 6));
    kit.T().VerifyTasks();
    EXPECT_TRUE(kit.T().GetAllTasks().empty());
    EXPECT_TRUE(twig->IsFree());
}

// Three free raw meats, one in a hut and two owned: three Cook Meat tasks at the fire, in id
// order, each piece reserved; a second pass makes none. Fires that may not cook make none.
TEST(TaskCycle, VerificationCooksAtFiresSetToCook)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    SetUpArea(kit);
    const auto hut = kit.Obj("Hut", "Grass", 9, 7);
    std::vector<int> meats;
    meats.push_back(kit.Obj("Meat", "Raw", 9, 7, hut->m_id)->m_id);
    meats.push_back(kit.Obj("Meat", "Raw", 7, 6)->m_id);
    meats.push_back(kit.Obj("Meat", "Raw", 8, 7)->m_id);
    const auto reserved = kit.Obj("Meat", "Raw", 8, 5);
    reserved->SetReservedForTaskID(99);
    const auto fire = boost::dynamic_pointer_cast<Fire>(kit.Obj("Fire", "Camp", 8, 6));
    kit.Filed(TaskState::eCraft, 1, 1); // more open tasks than members: no Store tasks
    ASSERT_TRUE(fire && fire->CanCookMeat());
    const auto cookTasks = [&] {
        std::vector<boost::shared_ptr<Task>> found;
        for (const auto& task : tasks.GetOpenTasks())
            if (task->m_taskType == TaskState::eCook)
                found.push_back(task);
        return found;
    };
    tasks.VerifyTasks();
    EXPECT_TRUE(cookTasks().empty()); // auto-cook off

    fire->SetAutoCook(true);
    tasks.VerifyTasks();
    const auto open = cookTasks();
    std::vector<int> cooked;
    for (const auto& task : open) {
        EXPECT_EQ(task->GetCell(), sf::Vector2i(8, 6));
        ASSERT_EQ(task->GetReservedCount(), 1);
        cooked.push_back(task->m_reservedMaterials.front());
        EXPECT_EQ(kit.Gom().GetObject(cooked.back())->GetReservedTaskID(), task->m_id);
    }
    std::sort(meats.begin(), meats.end());
    EXPECT_EQ(cooked, meats);
    tasks.VerifyTasks();
    EXPECT_EQ(cookTasks().size(), open.size());
}
