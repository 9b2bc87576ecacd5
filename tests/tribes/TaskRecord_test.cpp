#include "core/TaskTypeNames.h"
#include "support/ArchiveText.h"
#include "support/LogLines.h"
#include "support/TestWorld.h"
#include "tribes/Task.h"

#include <gtest/gtest.h>

using testing_support::CountLines;
using testing_support::TestWorld;

namespace {

struct RecordKit {
    RecordKit() : world(TestWorld::ObjectsStart(12, 12)) { world.ClearLog(); }

    boost::shared_ptr<Task> Numbered(TaskState::State type, int id, int x, int y)
    {
        auto task = MakeTask(type);
        task->m_id = id;
        task->SetCell(x, y);
        return task;
    }
    boost::shared_ptr<VGO> Stone(int x, int y, int container = -1)
    {
        return world.Create("Chunk", "Stone", x, y, container);
    }
    int Lines(const std::string& text) const { return CountLines(world.Log(), text); }

    TestWorld world;
};

} // namespace

TEST(TaskRecord, ANewTaskHasTheDefaults)
{
    const auto task = MakeTask(TaskState::eGather);
    EXPECT_EQ(task->m_id, -1);
    EXPECT_EQ(task->GetCell(), sf::Vector2i(-1, -1));
    EXPECT_EQ(task->GetIconCell(), sf::Vector2i(-1, -1));
    EXPECT_EQ(task->GetAmount(), 1);
    EXPECT_EQ(task->GetCooldown(), 0);
    EXPECT_EQ(task->taskObjectID, -1);
    EXPECT_EQ(task->m_assignee, -1);
    EXPECT_EQ(task->m_taskType, TaskState::eGather);
    task->TickCooldown();
    EXPECT_EQ(task->GetCooldown(), 0);
    task->SetCooldown(2);
    task->TickCooldown();
    EXPECT_EQ(task->GetCooldown(), 1);
}

TEST(TaskRecord, TypeNamesAndPredicates)
{
    const std::vector<int> types = GetTaskTypes(TaskTypeNames());
    EXPECT_EQ(types, (std::vector<int>{1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14}));
    for (int type = 0; type <= 15; ++type) {
        EXPECT_EQ(IsCraftTaskType(type), type == 8) << type;
        EXPECT_EQ(IsHaulTaskType(type), type == 3 || type == 5 || type == 10) << type;
        EXPECT_EQ(IsMaterialTaskType(type), type == 1 || type == 8 || type == 9) << type;
    }
}

TEST(TaskRecord, Reservations)
{
    RecordKit kit;
    GOM& gom = kit.world.Gom();
    const auto task = kit.Numbered(TaskState::eCraft, 7, 3, 3);
    const auto stone = kit.Stone(3, 3);

    // The same object twice: listed once, warned.
    task->AddMaterial(stone->m_id, gom);
    task->AddMaterial(stone->m_id, gom);
    EXPECT_EQ(task->m_reservedMaterials, std::vector<int>{stone->m_id});
    EXPECT_EQ(stone->GetReservedTaskID(), 7);
    EXPECT_EQ(kit.Lines("WARNING: Material already reserved"), 1);
    EXPECT_EQ(kit.Lines("not reserved, reserving now"), 0);

    // Lost its reservation elsewhere: both warnings, reserved again, still listed once.
    stone->SetReservedForTaskID(-1);
    task->AddMaterial(stone->m_id, gom);
    EXPECT_EQ(stone->GetReservedTaskID(), 7);
    EXPECT_EQ(task->GetReservedCount(), 1);
    EXPECT_EQ(kit.Lines("WARNING: Material already in vector but not reserved, reserving now"), 1);

    // A missing object reserves nothing.
    task->AddMaterial(99999, gom);
    EXPECT_EQ(kit.Lines("ERROR: Adding SNULL obj to task material"), 1);
    EXPECT_EQ(task->GetReservedCount(), 1);

    // Removing an unlisted id still frees that object.
    const auto other = kit.Stone(4, 4);
    other->SetReservedForTaskID(3);
    task->RemoveMaterial(other->m_id, gom);
    EXPECT_EQ(other->GetReservedTaskID(), -1);
    EXPECT_EQ(task->GetReservedCount(), 1);

    task->ReleaseMaterials(gom);
    EXPECT_EQ(stone->GetReservedTaskID(), -1);
    EXPECT_TRUE(task->m_reservedMaterials.empty());
}

TEST(TaskRecord, ReplacingTheTaskObjectFreesTheEarlierOne)
{
    RecordKit kit;
    GOM& gom = kit.world.Gom();
    const auto task = kit.Numbered(TaskState::eExtract, 5, 2, 2);
    const auto first = kit.Stone(2, 2);
    const auto second = kit.Stone(2, 3);

    task->SetTaskObjectID(first->m_id, gom);
    EXPECT_EQ(first->GetReservedTaskID(), 5);
    task->SetTaskObjectID(second->m_id, gom);
    EXPECT_EQ(kit.Lines("ERROR: taskObjectID already set"), 1);
    EXPECT_EQ(first->GetReservedTaskID(), -1);
    EXPECT_EQ(second->GetReservedTaskID(), 5);

    // An earlier object another task took over keeps that task's reservation.
    second->SetReservedForTaskID(9);
    task->SetTaskObjectID(-1, gom);
    EXPECT_EQ(kit.Lines("ERROR: Setting bad taskobjectID"), 1);
    EXPECT_EQ(second->GetReservedTaskID(), 9);
    EXPECT_EQ(task->taskObjectID, -1);

    task->SetTaskObjectID(first->m_id, gom);
    task->UnreserveTaskObject(gom);
    EXPECT_EQ(task->taskObjectID, first->m_id);
    EXPECT_EQ(first->GetReservedTaskID(), -1);
    task->ClearTaskObject(gom);
    EXPECT_EQ(task->taskObjectID, -1);
}

TEST(TaskRecord, MaterialsAtTheSiteCountAgainstTheRequiredNumber)
{
    RecordKit kit;
    GOM& gom = kit.world.Gom();
    const auto task = kit.Numbered(TaskState::eConstruct, 4, 5, 5);
    EXPECT_TRUE(task->AreMaterialsAtSite(gom)); // nothing needed, nothing held

    const auto near = kit.Stone(5, 6);
    task->AddMaterial(near->m_id, gom);
    EXPECT_FALSE(task->AreMaterialsAtSite(gom)); // held but not required

    task->AddRequiredMaterial(ObjInfo("Chunk", "Stone"));
    task->AddRequiredMaterial(ObjInfo("Chunk", ""));
    EXPECT_FALSE(task->AreMaterialsAtSite(gom));

    // One step away from the site, inside a basket: counted at the basket's cell.
    const auto basket = kit.world.Create("Bag", "Basket", 6, 5);
    const auto inside = kit.Stone(6, 5, basket->m_id);
    ASSERT_EQ(inside->GetPos(), sf::Vector2i(6, 5));
    task->AddMaterial(inside->m_id, gom);
    EXPECT_TRUE(task->AreMaterialsAtSite(gom));

    // Two steps away no longer counts.
    const auto far = kit.Stone(5, 8);
    task->RemoveMaterial(near->m_id, gom);
    task->AddMaterial(far->m_id, gom);
    EXPECT_FALSE(task->AreMaterialsAtSite(gom));
}

TEST(TaskRecord, EqualTasksShareCellTypeSiteAndObject)
{
    const auto a = MakeTask(TaskState::eExtract);
    const auto b = MakeTask(TaskState::eExtract);
    a->SetCell(3, 4);
    b->SetCell(3, 4);
    a->m_id = 1;
    b->m_id = 2;
    b->m_reservedMaterials = {8};
    b->m_assignee = 12;
    b->SetAmount(4);
    EXPECT_TRUE(*a == *b);
    b->taskObjectID = 20;
    EXPECT_FALSE(*a == *b);
    b->taskObjectID = -1;
    b->m_siteObjectID = 3;
    EXPECT_FALSE(*a == *b);
    b->m_siteObjectID = -1;
    b->m_taskType = TaskState::eGather;
    EXPECT_FALSE(*a == *b);
}

// The save record's fields in their order, each with its own value: the cell, the member, the
// site, the object, the make list, the type, the deleted flag, the icon and its cell, the id,
// the reserved and the required materials, the first mission value, the ability, the progress,
// the amount, the ground kind, the first mission value again, the object name, the second
// mission value, the cooldown and the status.
TEST(TaskRecord, TheSaveRecordKeepsItsFieldOrder)
{
    Task task;
    task.SetCell(11, 12);
    task.m_assignee = 13;
    task.m_siteObjectID = 14;
    task.taskObjectID = 15;
    task.m_makeList = {ObjInfo("Spear", "Wooden")};
    task.m_taskType = TaskState::eCraft;
    task.m_deleted = true;
    task.SetIcon("TaskMake", 16, 17);
    task.m_id = 18;
    task.m_reservedMaterials = {19};
    task.m_requiredMaterials = {ObjInfo("Wood", "Twig")};
    task.m_missionTarget = 20;
    task.m_ability = "Cutting";
    task.m_taskProgress = 21;
    task.SetAmount(22);
    task.SetGroundKind(23);
    task.SetObjectName("HutGrass");
    task.m_missionParam = 24;
    task.SetCooldown(25);
    task.SetStatus("Missing materials");
    // The archive's own class and object numbers first; then the record from its format 0.
    const std::string golden =
        "22 serialization::archive 18 1 0\n0 0 11 12 13 14 15 0 0 1 0 0 0 0 6 Wooden 5 Spear "
        "1.000000000e+00 8 1 8 TaskMake 16 17 18 1 0 19 1 0 0 4 Twig 4 Wood 1.000000000e+00 20 7 "
        "Cutting 21 22 23 20 8 HutGrass 24 25 17 Missing materials\n";
    EXPECT_EQ(testing_support::SaveToText(task), golden);
    Task loaded;
    testing_support::LoadFromText(golden, loaded);
    EXPECT_EQ(testing_support::SaveToText(loaded), golden);
    EXPECT_EQ(loaded.GetCooldown(), 25);
    EXPECT_EQ(loaded.m_taskType, TaskState::eCraft);
}
