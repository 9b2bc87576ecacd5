/*
 * Checks what the task manager's creators write into a task. Each test builds a fresh world,
 * places the objects a creator needs, calls it, then reads the filed task back through the kit's
 * search by type or the manager's lists. The expected materials, abilities and amounts follow from
 * the small sheets in the kit, so a change there shifts the numbers here. The later tests cover
 * fallbacks between sheet entries, refused requests, and what removal gives back.
 */
#include "tribes/TaskKit.h"

#include "core/HexGeometry.h"
#include "shell/Clicker.h"

#include <gtest/gtest.h>

using tasks_test::TaskKit;

namespace {

// Task lists hold one entry per piece, so a sheet amount of 3 is compared as three equal entries,
// not as a kind with a count.
std::vector<ObjInfo> Times(const ObjInfo& kind, int n)
{
    return std::vector<ObjInfo>(std::size_t(n), kind);
}

} // namespace

// What each kind's creator writes, read from the kit's work sheets.
TEST(TaskCreators, PerKindTable)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    kit.Tribe().m_tracker.SetExGroundAllowed(true);
    const int extractAmount = kit.Tribe().m_tracker.GetExtractAmount();
    const int gatherAmount = kit.Tribe().m_tracker.GetGatherAmount();
    // The flint deposit has 2 extractions available. The tribe's own amount must be larger, or the
    // expected 2 below would not show that the deposit sets the limit.
    ASSERT_GT(extractAmount, 2);

    // Each request gets its own cell, two columns apart, so one kind's icon or cell test cannot
    // affect another's.
    const auto flint = kit.Obj("Deposit", "Flint", 2, 2);
    // The coordinates differ from the deposit's on purpose: the task is expected at (2, 2), so its
    // cell comes from the object.
    tasks.CreateExtractTask(flint, 0, 0);
    const auto bush = kit.Obj("Wood", "Twig", 4, 2);
    tasks.CreateGatherTask(4, 2, bush);
    const auto deer = kit.Obj("Carcass", "Deer", 6, 2);
    tasks.CreateButcherTask(deer);
    const auto trap = kit.Obj("Trap", "Snare", 8, 2);
    tasks.CreateResetTrapTask(trap);
    tasks.CreateStartFireTask(10, 2, nullptr);
    tasks.CreateConstructTask(12, 2, ObjInfo("Hut", "Grass"), false);

    struct Case {
        TaskState::State type;
        sf::Vector2i cell;
        // -1 for a task with no object, which skips the reservation check.
        int object;
        std::vector<ObjInfo> makes, required;
        std::string ability;
        int amount;
        // Empty for a kind without an icon image, which skips the overlay check.
        std::string icon;
    };
    const ObjInfo twig("Wood", "Twig");
    // The deer's own butcher section lists one raw meat but no ability; "Cutting" comes from the
    // section of its Carcass group. The other lists are the sheet amounts written out, such as
    // three twigs for the hut.
    const Case cases[] = {
        {TaskState::eExtract,
         {2, 2},
         flint->m_id,
         Times(ObjInfo("Chunk", "Flint"), 2),
         {},
         "Cutting",
         2,
         "TaskExtract"},
        {TaskState::eGather, {4, 2}, bush->m_id, {}, {}, "", gatherAmount, "TaskGather"},
        {TaskState::eButcher,
         {6, 2},
         deer->m_id,
         {ObjInfo("Meat", "Raw")},
         {},
         "Cutting",
         1,
         "TaskButcher"},
        {TaskState::eResetTrap, {8, 2}, trap->m_id, {}, {}, "", 1, "TaskResetTrap"},
        {TaskState::eStartFire,
         {10, 2},
         -1,
         {ObjInfo("Fire", "Wild")},
         Times(twig, 2),
         "Cutting",
         1,
         "TaskStartFire"},
        {TaskState::eConstruct,
         {12, 2},
         -1,
         {ObjInfo("Hut", "Grass")},
         Times(twig, 3),
         "Cutting",
         1,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const auto task = kit.Only(c.type);
        // The search returns null when no task has the type, so the test must stop here before the
        // task is read.
        ASSERT_TRUE(task);
        EXPECT_EQ(task->GetCell(), c.cell);
        EXPECT_EQ(task->GetIconCell(), c.cell);
        EXPECT_EQ(task->taskObjectID, c.object);
        EXPECT_EQ(task->m_makeList, c.makes);
        EXPECT_EQ(task->m_requiredMaterials, c.required);
        EXPECT_EQ(task->m_ability, c.ability);
        EXPECT_EQ(task->GetAmount(), c.amount);
        EXPECT_EQ(task->GetIconImage(), c.icon);
        if (c.object != -1) {
            EXPECT_EQ(kit.Gom().GetObject(c.object)->GetReservedTaskID(), task->m_id);
        }
        if (!c.icon.empty()) {
            EXPECT_TRUE(kit.HasOverlay(c.cell.x, c.cell.y, c.icon));
        }
    }
    // Without a cursor the construction's image is empty: it names the building it shows.
    EXPECT_EQ(kit.Only(TaskState::eConstruct)->GetObjectName(), "");

    // A second request of a kind that tests its cell makes nothing, whatever lies there now.
    const std::size_t count = tasks.GetAllTasks().size();
    tasks.CreateGatherTask(4, 2, kit.Obj("Wood", "Twig", 4, 2));
    tasks.CreateResetTrapTask(trap);
    tasks.CreateStartFireTask(10, 2, nullptr);
    EXPECT_EQ(tasks.GetAllTasks().size(), count);
}

// An entry without its work section still gets its task, with nothing to make, nothing to
// fetch and no ability asked.
TEST(TaskCreators, AnEntryWithoutItsWorkSectionStillGetsItsTask)
{
    TaskKit kit;
    // Neither the Bare entry nor its Deposit group has an extract section, so there is nothing to
    // fall back on.
    kit.T().CreateExtractTask(kit.Obj("Deposit", "Bare", 3, 3), 3, 3);
    const auto task = kit.Only(TaskState::eExtract);
    ASSERT_TRUE(task);
    EXPECT_TRUE(task->m_makeList.empty());
    EXPECT_TRUE(task->m_requiredMaterials.empty());
    EXPECT_EQ(task->m_ability, "");
    EXPECT_EQ(task->GetCell(), sf::Vector2i(3, 3));
}

// Digging: the ground's own work section, the amount held to the cell's extractions left.
TEST(TaskCreators, GroundExtraction)
{
    tasks_test::GroundKit kit;
    testing_support::TestWorld& world = kit.world;
    TaskManager& tasks = world.Tasks();
    // This sheet replaces the kit's resources, leaving the bedrock entry as the one source of the
    // chunks and the ability.
    world.UseSheet(world.Store().m_resourcesSheet, world.Store().m_resourcesEntries,
                   R"(<resources><Ground><Bedrock type="tile"><extract>
                      <material><type>Chunk</type><name>Stone</name><amount>2</amount></material>
                      <ability>Digging</ability></extract></Bedrock></Ground></resources>)");
    world.Tribe().m_tracker.SetExGroundAllowed(true);
    tasks.CreateGroundExtractTask(3, 3);
    const auto all = tasks.GetAllTasks();
    ASSERT_EQ(all.size(), 1u);
    // The reference stays valid because the copied list above shares ownership of the task.
    const Task& task = *all.front();
    EXPECT_EQ(task.m_taskType, TaskState::eExtractGround);
    EXPECT_EQ(task.GetCell(), sf::Vector2i(3, 3));
    EXPECT_EQ(task.m_makeList, Times(ObjInfo("Chunk", "Stone"), 2));
    EXPECT_EQ(task.m_ability, "Digging");
    // The kit gives every cell 2 extractions. A tribe amount of 5 would give 2, an amount of 1
    // would give 1.
    EXPECT_EQ(task.GetAmount(), std::min(2, world.Tribe().m_tracker.GetExtractAmount()));
    EXPECT_EQ(task.GetGroundKind(), kit.bedrock);
    EXPECT_EQ(task.GetIconImage(), "TaskExtract");
    tasks.CreateGroundExtractTask(3, 3); // the cell has its task
    EXPECT_EQ(tasks.GetAllTasks().size(), 1u);
}

TEST(TaskCreators, AButcheredCarcassFallsBackToItsGroupsAnimal)
{
    TaskKit kit;
    // The rabbit's entry is empty, so the group's Animal section applies. It yields two meats
    // where the deer's own yields one, so the count shows which section was used.
    kit.T().CreateButcherTask(kit.Obj("Carcass", "Rabbit", 3, 3));
    EXPECT_EQ(kit.Only(TaskState::eButcher)->m_makeList, Times(ObjInfo("Meat", "Raw"), 2));
}

TEST(TaskCreators, AFirePlaceLightsItsControlledFire)
{
    TaskKit kit;
    const auto place = kit.Obj("Meeting", "Main", 3, 3);
    // Passing the place selects the fire named in its controlled section, Camp, instead of the
    // Wild fire made when the place is null.
    kit.T().CreateStartFireTask(3, 3, place);
    const auto task = kit.Only(TaskState::eStartFire);
    EXPECT_EQ(task->m_makeList, std::vector<ObjInfo>{ObjInfo("Fire", "Camp")});
    // A material without an amount counts as one piece. The outer parentheses keep the macro from
    // splitting the braced list at its commas.
    EXPECT_EQ(task->m_requiredMaterials,
              (std::vector<ObjInfo>{ObjInfo("Wood", "Twig"), ObjInfo("Chunk", "Flint")}));
}

// Start Fire and Stoke Fire share a cell and its icon; releasing either takes the icon off.
TEST(TaskCreators, StartAndStokeFireShareACell)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    // Both fuels must lie in the world before the stoke request, which files nothing unless it
    // finds each kind.
    kit.Obj("Wood", "Twig", 5, 6);
    kit.Obj("Chunk", "Flint", 6, 5);
    tasks.CreateStartFireTask(5, 5, nullptr);
    tasks.CreateStokeFireTask(5, 5, ObjInfo("Fire", "Camp"));
    const auto stoke = kit.Only(TaskState::eStokeFire);
    ASSERT_TRUE(stoke);
    ASSERT_TRUE(kit.Only(TaskState::eStartFire));
    // One twig and one flint, as Camp's craft section asks.
    EXPECT_EQ(stoke->GetReservedCount(), 2); // its fuel at once
    EXPECT_TRUE(stoke->m_requiredMaterials.empty());
    EXPECT_TRUE(kit.HasOverlay(5, 5, "TaskStartFire"));
    tasks.RemoveTask(stoke);
    EXPECT_FALSE(kit.HasOverlay(5, 5, "TaskStartFire"));
    EXPECT_TRUE(kit.Only(TaskState::eStartFire));
}

// One fuel kind not to be found: no task, nothing left reserved, the id used.
TEST(TaskCreators, StokeFireWithoutAllItsFuelFilesNothing)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    // Camp also needs a flint, and none is placed.
    const auto twig = kit.Obj("Wood", "Twig", 5, 6);
    tasks.CreateStokeFireTask(5, 5, ObjInfo("Fire", "Camp"));
    EXPECT_TRUE(tasks.GetAllTasks().empty());
    EXPECT_TRUE(twig->IsFree());
    // The counter holds the last id handed out, so 1 means the failed request used it and the next
    // task gets 2.
    EXPECT_EQ(tasks.GetNextTaskID(), 1);
}

TEST(TaskCreators, CraftTasksFindTheirCellAndMayRepeat)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    const std::vector<ObjInfo> spear{ObjInfo("Spear", "Wooden")};
    kit.Tribe().SetMeetingPoint(8, 6);
    kit.Tribe().AddWorkArea({12, 6});
    tasks.CreateCraftTask({ObjInfo("Wood", "Twig")}, spear, "Cutting");
    tasks.CreateCraftTask({ObjInfo("Wood", "Twig")}, spear, "Cutting");
    const auto all = tasks.GetOpenTasks();
    // Guards the indexing below; two identical requests must both be filed.
    ASSERT_EQ(all.size(), 2u);
    // The first takes the free work area; the second, finding it taken, a cell near the meeting
    // point.
    EXPECT_EQ(all[0]->GetCell(), sf::Vector2i(12, 6));
    EXPECT_LE(HexDistance(8, 6, all[1]->GetCell().x, all[1]->GetCell().y), 6);
    EXPECT_EQ(all[0]->m_ability, "Cutting");
    EXPECT_EQ(all[0]->GetIconImage(), "TaskMake");
}

TEST(TaskCreators, ConstructionShowsTheCursorImageAndReservesItsMaterials)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    const auto twig = kit.Obj("Wood", "Twig", 4, 4);
    tasks.CreateConstructTask(4, 5, ObjInfo("Hut", "Grass"), false);
    EXPECT_TRUE(twig->IsFree()); // the search waits for the logic thread's pass
    // Runs the queued material search; before this call the twig is still free.
    kit.Gom().ProcessRemovals();
    const auto task = kit.Only(TaskState::eConstruct);
    ASSERT_TRUE(task);
    // The hut asks for three twigs and one exists, so a task reserves what it can find without
    // waiting for the full set.
    EXPECT_EQ(twig->GetReservedTaskID(), task->m_id);
    tasks.RemoveTask(task);
    // Removal has to undo both marks: the building image on the cell and the hold on the twig.
    EXPECT_TRUE(kit.Cell(4, 5).GetDesignation().first.empty());
    EXPECT_TRUE(twig->IsFree());
}
