#include "tribes/TaskKit.h"

#include "core/TaskTypeNames.h"
#include "support/ArchiveText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <regex>

using tasks_test::TaskKit;

namespace {

// The root's format number follows the archive's header and the pointer's preamble.
const char* const kRootFormat = "^(22 serialization::archive(?:\\s+\\d+){5}\\s+)1\\s";

// The manager written as the save writes its root, read back into a fresh one that takes the
// world's pointers and checks itself as a loaded game does.
std::unique_ptr<TaskManager> Reload(TaskKit& kit, const std::string& text)
{
    TaskManager* loaded = nullptr;
    try {
        testing_support::LoadFromText(text, loaded);
    } catch (...) {
        delete loaded; // a refused read still hands over what it began
        throw;
    }
    std::unique_ptr<TaskManager> owned(loaded);
    owned->SetPointers(kit.Ptrs(), nullptr);
    owned->FixUpAfterLoad();
    return owned;
}

std::string Saved(const TaskManager& tasks)
{
    const TaskManager* root = &tasks;
    return testing_support::SaveToText(root);
}

} // namespace

// A task's way: created and numbered, filed open, assigned, failed back to the end of the open
// list with its materials and cooldown, removed with everything it held freed.
TEST(TaskManagerRegistry, Lifecycle)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    tasks.InitPriorities();
    const auto first = tasks.CreateTask(TaskState::eCraft);
    const auto second = tasks.CreateTask(TaskState::eGather);
    EXPECT_EQ(first->m_id, 1);
    EXPECT_EQ(second->m_id, 2);
    EXPECT_TRUE(tasks.GetOpenTasks().empty()); // not filed until added

    first->SetCell(3, 3);
    const auto twig = kit.Obj("Wood", "Twig", 4, 3);
    first->AddMaterial(twig->m_id, kit.Gom());
    ASSERT_TRUE(tasks.AddTask(first, true));
    ASSERT_TRUE(tasks.AddTask(second, true));
    EXPECT_EQ(kit.OpenIds(), (std::vector<int>{1, 2}));

    const auto member = kit.Idle(3, 4);
    tasks.AssignTask(*member, first);
    EXPECT_EQ(kit.OpenIds(), std::vector<int>{2});
    EXPECT_EQ(kit.AssignedIds(), std::vector<int>{1});
    EXPECT_EQ(first->m_assignee, member->m_id);
    EXPECT_EQ(member->GetTaskID(), 1);

    first->SetCooldown(150);
    tasks.FailTask(1);
    EXPECT_EQ(kit.OpenIds(), (std::vector<int>{2, 1}));
    EXPECT_TRUE(kit.AssignedIds().empty());
    EXPECT_EQ(first->m_assignee, -1);
    EXPECT_EQ(member->GetTaskID(), -1);
    EXPECT_EQ(first->GetCooldown(), 150);
    EXPECT_EQ(twig->GetReservedTaskID(), 1);

    // Removal frees the member, the building it occupied, the object and the materials.
    const auto hut = boost::dynamic_pointer_cast<Building>(kit.Obj("Hut", "Grass", 6, 6));
    ASSERT_TRUE(hut);
    hut->SetOccupant(member->m_id);
    first->m_siteObjectID = hut->m_id;
    tasks.AssignTask(*member, first);
    tasks.RemoveTask(first);
    EXPECT_TRUE(first->m_deleted);
    EXPECT_EQ(member->GetTaskID(), -1);
    EXPECT_FALSE(hut->IsOccupied());
    EXPECT_EQ(twig->GetReservedTaskID(), -1);
    EXPECT_EQ(kit.OpenIds(), std::vector<int>{2});
    EXPECT_TRUE(kit.AssignedIds().empty());

    tasks.RemoveTask(first);
    EXPECT_EQ(kit.Lines("ALERT: Task set for deletion not found"), 1);

    // Ids only grow, a rejected duplicate's included.
    EXPECT_EQ(tasks.CreateTask(TaskState::eStore)->m_id, 3);
}

// Every way a task ends takes its sign off the cell and frees its member, its workshop, its
// object and its materials; none leaves the task in a list.
TEST(TaskManagerRegistry, EveryWayATaskEndsTakesItsSignAndFreesWhatItHeld)
{
    struct Case {
        const char* what;
        bool assigned;
        std::function<void(TaskKit&, const boost::shared_ptr<Task>&, Human&)> end;
    };
    const Case cases[] = {
        {"removed", true, [](TaskKit& k, const auto& t, Human&) { k.T().RemoveTask(t); }},
        {"removed by id", true,
         [](TaskKit& k, const auto& t, Human&) { k.T().RemoveTaskByID(t->m_id); }},
        {"painted off its cell", true,
         [](TaskKit& k, const auto&, Human&) { k.T().RemoveTasksAt(5, 5, TaskState::eStokeFire); }},
        {"open tasks cleared", false,
         [](TaskKit& k, const auto&, Human&) { k.T().RemoveAllTasks(); }},
        {"finished by its member", true,
         [](TaskKit&, const auto& t, Human& member) { member.ReleaseTask(t); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TaskKit kit;
        TaskManager& tasks = kit.T();
        const auto twig = kit.Obj("Wood", "Twig", 5, 6);
        const auto flint = kit.Obj("Chunk", "Flint", 6, 5);
        const auto hut = boost::dynamic_pointer_cast<Building>(kit.Obj("Hut", "Grass", 7, 7));
        const auto target = kit.Obj("Wood", "Twig", 9, 9);
        ASSERT_TRUE(hut);
        tasks.CreateStokeFireTask(5, 5, ObjInfo("Fire", "Camp"));
        const auto task = kit.Only(TaskState::eStokeFire);
        ASSERT_TRUE(task);
        task->SetTaskObjectID(target->m_id, kit.Gom());
        const auto member = kit.Idle(5, 4);
        if (c.assigned) {
            tasks.AssignTask(*member, task);
            hut->SetOccupant(member->m_id);
            task->m_siteObjectID = hut->m_id;
        }
        ASSERT_TRUE(kit.HasOverlay(5, 5, "TaskStartFire"));
        ASSERT_EQ(twig->GetReservedTaskID(), task->m_id);
        kit.ClearLog();

        c.end(kit, task, *member);
        EXPECT_TRUE(task->m_deleted);
        EXPECT_TRUE(tasks.GetAllTasks().empty());
        EXPECT_FALSE(kit.HasOverlay(5, 5, "TaskStartFire"));
        for (const auto& object : {twig, flint, target})
            EXPECT_TRUE(object->IsFree()) << object->m_id;
        EXPECT_FALSE(hut->IsOccupied());
        EXPECT_EQ(member->GetTaskID(), -1);
        EXPECT_EQ(task->m_assignee, -1);
        EXPECT_EQ(kit.Lines("ALERT"), 0) << kit.Log();
    }
}

TEST(TaskManagerRegistry, RemovingATaskWhoseMemberMovedOnLeavesTheMember)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    const auto task = kit.Filed(TaskState::eGather, 2, 2);
    const auto member = kit.Idle(2, 3);
    tasks.AssignTask(*member, task);
    member->SetTaskID(40);
    tasks.RemoveTask(task);
    EXPECT_EQ(kit.Lines("ERROR: Human task ID not what it should be remove task"), 1);
    EXPECT_EQ(member->GetTaskID(), 40);
    EXPECT_TRUE(tasks.GetAllTasks().empty());
    EXPECT_EQ(task->m_assignee, -1);
}

// A task failed by the assignment pass and again by its goal or a dying member is filed once.
TEST(TaskManagerRegistry, FailingTwiceFilesTheTaskOnce)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    const auto task = kit.Filed(TaskState::eGather, 2, 2);
    const auto member = kit.Idle(2, 3);
    tasks.AssignTask(*member, task);
    tasks.FailTask(task->m_id);
    tasks.FailTask(task->m_id);
    EXPECT_EQ(kit.OpenIds(), std::vector<int>{task->m_id});
    tasks.FailTask(0);
    EXPECT_EQ(kit.Lines("ALERT: FailTask called on no task"), 1);

    // A member holding another id: logged, left alone; the task still goes back, unowned.
    tasks.AssignTask(*member, task);
    member->SetTaskID(77);
    tasks.FailTask(task->m_id);
    EXPECT_EQ(kit.Lines("ERROR: Human task ID not what it should be fail task"), 1);
    EXPECT_EQ(member->GetTaskID(), 77);
    EXPECT_EQ(task->m_assignee, -1);
    EXPECT_EQ(kit.OpenIds(), std::vector<int>{task->m_id});
}

// A rejected duplicate gives its reservation back to the task that held the object.
TEST(TaskManagerRegistry, ARejectedDuplicateRestoresTheEarlierReservation)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    const auto twig = kit.Obj("Wood", "Twig", 5, 5);
    tasks.CreateStoreTask(twig);
    const auto store = kit.Only(TaskState::eStore);
    ASSERT_TRUE(store);
    EXPECT_EQ(twig->GetReservedTaskID(), store->m_id);

    tasks.CreateStoreTask(twig); // the map menu checks only the category
    EXPECT_EQ(tasks.GetAllTasks().size(), 1u);
    EXPECT_EQ(twig->GetReservedTaskID(), store->m_id);
    EXPECT_EQ(tasks.GetNextTaskID(), store->m_id + 1); // the rejected id stays used

    // With the earlier task gone the object is free again, not held by the rejected id.
    tasks.RemoveTask(store);
    EXPECT_TRUE(twig->IsFree());
}

TEST(TaskManagerRegistry, RemovalsByKind)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    const auto a = kit.Filed(TaskState::eGather, 4, 4);
    const auto b = kit.Filed(TaskState::eGather, 4, 4);
    const auto c = kit.Filed(TaskState::eCraft, 4, 4);
    tasks.RemoveTasksAt(4, 4, TaskState::eGather);
    EXPECT_EQ(kit.OpenIds(), (std::vector<int>{b->m_id, c->m_id}));

    const auto member = kit.Idle(4, 5);
    tasks.AssignTask(*member, b);
    tasks.RemoveAllTasks();
    EXPECT_EQ(kit.OpenIds(), std::vector<int>{});
    EXPECT_EQ(kit.AssignedIds(), std::vector<int>{b->m_id});

    // An object leaving the world leaves every task that held it.
    const auto twig = kit.Obj("Wood", "Twig", 4, 4);
    b->AddMaterial(twig->m_id, kit.Gom());
    b->taskObjectID = twig->m_id;
    kit.Gom().RemoveObject(twig->m_id);
    kit.Gom().ProcessRemovals();
    EXPECT_EQ(b->taskObjectID, -1);
    EXPECT_TRUE(b->m_reservedMaterials.empty());
    EXPECT_TRUE(a->m_deleted);
    EXPECT_TRUE(c->m_deleted);
}

TEST(TaskManagerRegistry, Priorities)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    tasks.InitPriorities();
    for (int type : GetTaskTypes(TaskTypeNames())) {
        const int expected = type == 2 ? 3 : type == 1 ? 2 : 1;
        EXPECT_EQ(tasks.GetPriority(type), expected) << type;
    }
    EXPECT_EQ(tasks.GetPriority(6), 0);
    EXPECT_EQ(tasks.GetPriorities().count(6), 0u); // a read enters nothing
    tasks.CyclePriority(TaskState::eStokeFire);
    EXPECT_EQ(tasks.GetPriority(TaskState::eStokeFire), 0);
    tasks.CyclePriority(6);
    EXPECT_EQ(tasks.GetPriority(6), 1);
    EXPECT_EQ(tasks.GetDesignationCount(9), 0);
    tasks.AddDesignationCount(9, 1);
    tasks.AddDesignationCount(9, 1);
    EXPECT_EQ(tasks.GetDesignationCount(9), 2);
}

// Everything the archive holds comes back: both lists in order with every task field, the id
// counter, the counts, the priorities and the reserve turn.
TEST(TaskManagerRegistry, TheTaskFileRoundTrips)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    tasks.InitPriorities();
    tasks.CyclePriority(TaskState::eGather);
    tasks.AddDesignationCount(5, 3);
    const auto twig = kit.Obj("Wood", "Twig", 3, 3);
    const auto open = kit.Filed(TaskState::eCraft, 3, 3);
    open->AddMaterial(twig->m_id, kit.Gom());
    open->AddRequiredMaterial(ObjInfo("Wood", "Twig"));
    open->m_makeList = {ObjInfo("Spear", "Wooden")};
    open->SetCooldown(40);
    open->SetStatus("Missing materials");
    const auto assigned = kit.Filed(TaskState::eGather, 5, 5);
    const auto member = kit.Idle(5, 6);
    tasks.AssignTask(*member, assigned);
    for (int i = 0; i < 4; ++i)
        tasks.ReserveAllMaterials();

    const std::string text = Saved(tasks);
    const auto loaded = Reload(kit, text);
    EXPECT_EQ(Saved(*loaded), text);
    EXPECT_EQ(TaskKit::Ids(loaded->GetOpenTasks()), std::vector<int>{open->m_id});
    EXPECT_EQ(TaskKit::Ids(loaded->GetAssignedTasks()), std::vector<int>{assigned->m_id});
    EXPECT_EQ(loaded->GetReserveTurn(), 4);
    EXPECT_EQ(loaded->GetPriority(TaskState::eGather), 2);
    EXPECT_EQ(loaded->GetDesignationCount(5), 3);
    EXPECT_EQ(loaded->CreateTask(TaskState::eStore)->m_id, tasks.GetNextTaskID() + 1);
    EXPECT_EQ(kit.Lines("ALERT"), 0);
}

// The questions of tasks at a cell answer as a plain scan of every listed task does, after
// every kind of change to the lists and to a listed task's cell.
TEST(TaskManagerRegistry, TasksAtACellAnswerAsAScanOfEveryTaskAfterEveryChange)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    tasks.InitPriorities();
    const std::vector<int> types = {TaskState::eGather, TaskState::eCraft, TaskState::eConstruct};
    const auto expectAsScan = [&](const std::string& step) {
        SCOPED_TRACE(step);
        const std::vector<boost::shared_ptr<Task>> all = tasks.GetAllTasks();
        for (int x = 0; x < kit.Width(); ++x) {
            for (int y = 0; y < kit.Height(); ++y) {
                for (int type : types) {
                    const auto count = std::count_if(all.begin(), all.end(), [&](const auto& t) {
                        return t->m_taskType == type && t->GetCell() == sf::Vector2i(x, y);
                    });
                    for (int n : {1, 2})
                        ASSERT_EQ(tasks.HasTasksAt(x, y, type, n), count >= n) << x << "," << y;
                }
            }
        }
    };
    expectAsScan("none");
    const auto gather = kit.Filed(TaskState::eGather, 3, 3);
    const auto craft = kit.Filed(TaskState::eCraft, 3, 3);
    const auto build = kit.Filed(TaskState::eConstruct, 5, 5);
    kit.Filed(TaskState::eConstruct, 5, 5);
    expectAsScan("filed");
    const auto member = kit.Idle(3, 4);
    tasks.AssignTask(*member, gather);
    expectAsScan("assigned");
    gather->SetCell(7, 2);
    build->SetCell(1, 1);
    expectAsScan("cells moved");
    tasks.CyclePriority(TaskState::eCraft);
    tasks.SortByPriority();
    expectAsScan("sorted");
    tasks.FailTask(gather->m_id);
    expectAsScan("failed back to the open list");
    tasks.RemoveTask(craft);
    tasks.RemoveTask(build);
    expectAsScan("removed");
    const auto loaded = Reload(kit, Saved(tasks));
    for (int type : types) {
        for (const auto& cell : {sf::Vector2i(7, 2), sf::Vector2i(5, 5), sf::Vector2i(3, 3)})
            EXPECT_EQ(loaded->HasTaskAt(cell.x, cell.y, type),
                      tasks.HasTaskAt(cell.x, cell.y, type));
    }
    EXPECT_TRUE(loaded->HasTaskAt(5, 5, TaskState::eConstruct));
}

// A format-0 archive has no reserve turn: the turn stays 0.
TEST(TaskManagerRegistry, AFormatZeroArchiveLeavesTheReserveTurnAtZero)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    tasks.CyclePriority(777); // a marker at the end of the priorities
    for (int i = 0; i < 4; ++i)
        tasks.ReserveAllMaterials();
    std::string text = Saved(tasks);
    // The turn ends the record.
    const std::regex formatOne(kRootFormat);
    ASSERT_TRUE(std::regex_search(text, formatOne)) << text;
    text = std::regex_replace(text, formatOne, "$010 ");
    const std::string tail = "777 1 4";
    ASSERT_NE(text.find(tail), std::string::npos) << text;
    text.replace(text.find(tail), tail.size(), "777 1");
    const auto loaded = Reload(kit, text);
    EXPECT_EQ(loaded->GetReserveTurn(), 0);
    EXPECT_EQ(loaded->GetPriority(777), 1);
}

// Damage a save may hold is repaired after the load, each repair logged, no task lost.
TEST(TaskManagerRegistry, ADamagedTaskFileIsRepaired)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    tasks.CyclePriority(777);
    // Listed twice; assigned to a member that is then gone; numbered past the counter.
    const auto twice = kit.Filed(TaskState::eGather, 2, 2);
    tasks.AddTask(twice, false);
    const auto orphan = kit.Filed(TaskState::eCraft, 4, 4);
    const auto member = kit.Idle(4, 5);
    tasks.AssignTask(*member, orphan);
    const auto ahead = MakeTask(TaskState::eStore);
    ahead->m_id = 50;
    tasks.AddTask(ahead, false);
    // A material that will name no object, and an object reserved for no task.
    const auto gone = kit.Obj("Wood", "Twig", 2, 2);
    twice->AddMaterial(gone->m_id, kit.Gom());
    const auto stray = kit.Obj("Wood", "Twig", 6, 6);
    stray->SetReservedForTaskID(33);
    std::string text = Saved(tasks);
    member->SetTaskID(-1);
    gone->m_reservedTaskID = -1;
    kit.Gom().RemoveObject(gone->m_id);
    kit.Gom().RemoveObject(member->m_id);
    kit.Gom().ProcessRemovals();
    // A priority and a turn out of range.
    const std::string tail = "777 1 0";
    ASSERT_NE(text.find(tail), std::string::npos) << text;
    text.replace(text.find(tail), tail.size(), "777 9 12");

    const auto loaded = Reload(kit, text);
    EXPECT_EQ(TaskKit::Ids(loaded->GetOpenTasks()),
              (std::vector<int>{twice->m_id, 50, orphan->m_id}));
    EXPECT_TRUE(loaded->GetAssignedTasks().empty());
    EXPECT_EQ(loaded->GetTask(orphan->m_id)->m_assignee, -1);
    EXPECT_TRUE(loaded->GetTask(twice->m_id)->m_reservedMaterials.empty());
    EXPECT_EQ(loaded->GetPriority(777), 3);
    EXPECT_EQ(loaded->GetReserveTurn(), 0);
    EXPECT_EQ(loaded->GetNextTaskID(), 50);
    EXPECT_TRUE(stray->IsFree());
    for (const char* line :
         {"ALERT: Task listed twice", "ALERT: Assigned task without its member",
          "ALERT: Task priority out of range", "ALERT: m_nextTaskID below a task's id",
          "ALERT: Task reserve turn out of range", "ALERT: Task material names no object",
          "ALERT: Object reserved for no task"})
        EXPECT_EQ(kit.Lines(line), 1) << line;
}

// A newer game's archive is refused.
TEST(TaskManagerRegistry, ANewerFormatIsRefused)
{
    TaskKit kit;
    std::string text = Saved(kit.T());
    const std::regex formatOne(kRootFormat);
    ASSERT_TRUE(std::regex_search(text, formatOne)) << text;
    text = std::regex_replace(text, formatOne, "$012 ");
    EXPECT_ANY_THROW(Reload(kit, text));
    EXPECT_EQ(kit.Lines("ERROR: Save format newer than this game reads"), 1);
}
