/*
 * Checks what the task manager answers about a map cell before work is designated there, and how
 * it words a task's description. The tests place objects in a small world, file tasks or reserve
 * objects directly, and then compare the manager's answers with the ids of what they placed. Setup
 * has to come before the queries, since the answers depend on the objects present, their
 * reservations and the tasks already filed. The description test also counts log warnings, which
 * add up over its course.
 */
#include "tribes/TaskKit.h"

#include "core/HexGeometry.h"

#include <gtest/gtest.h>

using tasks_test::TaskKit;

namespace {

// A query that finds nothing returns a null pointer, which becomes 0 here, so 0 in the expected
// columns means no object.
int IdOf(const boost::shared_ptr<VGO>& object)
{
    return object ? object->m_id : 0;
}

} // namespace

// One fixture of cells, each showing one rule of the designation queries.
TEST(TaskQueries, CellFixture)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    // Extraction: a hut before the deposit lying with it; a free deposit; a reserved one; one
    // without an "extract" section; one whose cell has an Extract task already.
    const auto hut = kit.Obj("Hut", "Grass", 2, 2);
    kit.Obj("Deposit", "Flint", 2, 2);
    const auto flint = kit.Obj("Deposit", "Flint", 3, 2);
    // The reservation on the object is enough to hide it: no task is filed on this cell, yet the
    // table expects 0.
    kit.Obj("Deposit", "Flint", 4, 2)->SetReservedForTaskID(90);
    kit.Obj("Deposit", "Bare", 5, 2);
    kit.Obj("Deposit", "Flint", 6, 2);
    kit.Filed(TaskState::eExtract, 6, 2);
    kit.Obj("Deposit", "Flint", 7, 2);
    // A ground extraction task blocks the deposit on its cell just as an Extract task does, so 7,2
    // expects 0.
    kit.Filed(TaskState::eExtractGround, 7, 2);
    // Fire: a fire place with twigs, the same with a Start Fire task, twigs, a bare deposit.
    const auto place = kit.Obj("Meeting", "Main", 2, 5);
    kit.Obj("Wood", "Twig", 2, 5);
    const auto tasked = kit.Obj("Meeting", "Main", 3, 5);
    kit.Filed(TaskState::eStartFire, 3, 5);
    const auto stoked = kit.Obj("Meeting", "Main", 5, 5);
    // A Stoke Fire task brings the fire value to 0 as a Start Fire task does, while GetFireAt
    // still returns the fire place in both cases.
    kit.Filed(TaskState::eStokeFire, 5, 5);
    kit.Obj("Wood", "Twig", 4, 5);
    // With no fire place on the cell, the twig and the log together give the 50 expected at 4,5,
    // against 1000 for the free fire place at 2,5.
    kit.Obj("Wood", "Log", 4, 5);
    // Traps: sprung, sprung with a Reset Trap task, armed.
    const auto sprung = kit.Obj("Trap", "Snare", 6, 5);
    const auto waiting = kit.Obj("Trap", "Snare", 7, 5);
    kit.Filed(TaskState::eResetTrap, 7, 5);
    const auto armed = kit.Obj("Trap", "Snare", 8, 5);
    // The comparison passes true for the armed trap and false for the other two. Of those two,
    // GetTrapAt offers the one whose cell has no Reset Trap task.
    for (const auto& trap : {sprung, waiting, armed})
        boost::dynamic_pointer_cast<Building>(trap)->SetImage(trap == armed);
    // Carcasses: a free one; the first of two in a task hides the second.
    const auto deer = kit.Obj("Carcass", "Deer", 2, 8);
    const auto held = kit.Obj("Carcass", "Deer", 3, 8);
    kit.Obj("Carcass", "Rabbit", 3, 8);
    // The task lies at 9,9, away from the carcass, so it is the hold on the material that hides
    // the deer, not a task on the cell.
    kit.Filed(TaskState::eStore, 9, 9)->AddMaterial(held->m_id, kit.Gom());

    struct Case {
        int x, y;
        int extractable, fireValue, fire, trap, butcherable;
    };
    // Any building is offered to extraction, the fire places and traps too.
    const Case cases[] = {
        {2, 2, IdOf(hut), 0, 0, 0, 0},
        {3, 2, IdOf(flint), 0, 0, 0, 0},
        {4, 2, 0, 0, 0, 0, 0},
        {5, 2, 0, 0, 0, 0, 0},
        {6, 2, 0, 0, 0, 0, 0},
        {7, 2, 0, 0, 0, 0, 0},
        {2, 5, IdOf(place), 1000, IdOf(place), 0, 0},
        {3, 5, IdOf(tasked), 0, IdOf(tasked), 0, 0},
        {4, 5, 0, 50, 0, 0, 0},
        {5, 5, IdOf(stoked), 0, IdOf(stoked), 0, 0},
        {6, 5, IdOf(sprung), 0, 0, IdOf(sprung), 0},
        {7, 5, IdOf(waiting), 0, 0, 0, 0},
        {8, 5, IdOf(armed), 0, 0, 0, 0},
        {2, 8, 0, 0, 0, 0, IdOf(deer)},
        {3, 8, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(IdOf(tasks.GetExtractableAt(c.x, c.y)), c.extractable);
        EXPECT_EQ(tasks.GetFireValueAt(c.x, c.y), c.fireValue);
        EXPECT_EQ(IdOf(tasks.GetFireAt(c.x, c.y)), c.fire);
        EXPECT_EQ(IdOf(tasks.GetTrapAt(c.x, c.y)), c.trap);
        EXPECT_EQ(IdOf(tasks.GetButcherableAt(c.x, c.y)), c.butcherable);
    }
    // Carriable objects no task holds, as its material or its object; the burnable ones.
    EXPECT_EQ(tasks.GetObjectIdsAt(3, 8), std::vector<int>{kit.IdsOn(3, 8).back()});
    const auto stored = kit.Obj("Wood", "Twig", 5, 8);
    const auto loose = kit.Obj("Wood", "Twig", 5, 8);
    // Here the twig is held as the task's object instead of as a material, and the query must
    // leave it out just the same.
    kit.Filed(TaskState::eStore, 9, 9)->SetTaskObjectID(stored->m_id, kit.Gom());
    EXPECT_EQ(tasks.GetObjectIdsAt(5, 8), std::vector<int>{loose->m_id});
    // The vectors are compared in order, so the ids must come back in the cell's own order.
    EXPECT_EQ(tasks.GetFlammableIdsAt(4, 5), kit.IdsOn(4, 5));
    EXPECT_TRUE(tasks.IsObjectInTask(held->m_id));
    EXPECT_FALSE(tasks.IsObjectInTask(deer->m_id));
}

TEST(TaskQueries, GroundExtraction)
{
    tasks_test::GroundKit kit;
    testing_support::TestWorld& world = kit.world;
    TaskManager& tasks = world.Tasks();
    const LayerGround& ground = world.Map().m_groundLayer;
    UserTribe& tribe = world.Tribe();
    // Works out the expected answer from its separate conditions; one failing condition is enough
    // to refuse the cell.
    const auto rule = [&](int x, int y) {
        return ground.IsExtractable(x, y) && tribe.m_tracker.GetExGroundAllowed() &&
               !tasks.HasTaskAt(x, y, 3) && !tasks.HasTaskAt(x, y, 4) &&
               !world.Cell(x, y).HasBuilding();
    };
    world.AddBuilding(1, 1, ObjType::eHome);
    world.FileTask(TaskState::eExtractGround, 2, 1);
    world.FileTask(TaskState::eExtract, 3, 1);
    ground.GetExtractable(4, 1);
    // Uses up the ground of this cell, making it the fourth one refused once the tribe has
    // permission.
    world.Map().m_groundLayer.SetExtractable(4, 1, 0);
    int extractable = 0;
    // The pass without permission must add nothing, so that the final total comes from the second
    // pass alone.
    for (bool allowed : {false, true}) {
        tribe.m_tracker.SetExGroundAllowed(allowed);
        for (int x = 0; x < world.Width(); ++x) {
            for (int y = 0; y < world.Height(); ++y) {
                EXPECT_EQ(tasks.CanExtractGround(x, y), rule(x, y)) << x << "," << y;
                extractable += tasks.CanExtractGround(x, y) ? 1 : 0;
            }
        }
        if (!allowed) {
            EXPECT_EQ(extractable, 0);
        }
    }
    // The four refused cells are 1,1 with the building, 2,1 and 3,1 with their tasks, and 4,1 with
    // no ground left.
    EXPECT_EQ(extractable, world.Width() * world.Height() - 4);
}

TEST(TaskQueries, Gathering)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    kit.Obj("Hut", "Grass", 1, 1);
    EXPECT_FALSE(tasks.CanGatherAt(1, 1));
    EXPECT_TRUE(tasks.CanGatherAt(5, 5));
    // The same cell was accepted just above, so the filed task is what changes the answer.
    kit.Filed(TaskState::eGather, 5, 5);
    EXPECT_FALSE(tasks.CanGatherAt(5, 5));
    EXPECT_FALSE(tasks.GetGatherableAt(5, 5));
}

TEST(TaskQueries, AFreeCellNearAvoidsBuildings)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    for (int i = 0; i < 10; ++i) {
        const sf::Vector2i p = tasks.GetFreeCellNear(10, 6);
        EXPECT_LE(HexDistance(10, 6, p.x, p.y), 6);
        EXPECT_FALSE(kit.Cell(p.x, p.y).HasBuilding());
    }
    // Every cell within 6 holds a building: a neighbour, or the cell itself.
    for (const sf::Vector2i& cell : TilesInRange(10, 6, 6, kit.Width(), kit.Height()))
        kit.AddBuilding(cell.x, cell.y, ObjType::eHome);
    // With no free cell in reach the answer may hold a building, so just the distance is checked.
    const sf::Vector2i p = tasks.GetFreeCellNear(10, 6);
    EXPECT_LE(HexDistance(10, 6, p.x, p.y), 1);
}

TEST(TaskQueries, Descriptions)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    const auto twig = kit.Obj("Wood", "Twig", 2, 2);
    // The task is never filed, and its object id is set directly, so nothing gets reserved and one
    // twig can serve several descriptions.
    const auto describe = [&](TaskState::State type, int object, std::vector<ObjInfo> makes,
                              int ground) {
        auto task = MakeTask(type);
        task->taskObjectID = object;
        task->m_makeList = std::move(makes);
        task->SetGroundKind(ground);
        return tasks.GetTaskDescription(*task);
    };
    EXPECT_EQ(describe(TaskState::eExtract, twig->m_id, {}, 0), "Extract " + twig->GetName());
    EXPECT_EQ(describe(TaskState::eGather, twig->m_id, {}, 0), "Gather " + twig->GetName());
    EXPECT_EQ(describe(TaskState::eStore, twig->m_id, {}, 0), "Store " + twig->GetName());
    // The second ObjInfo argument is written first: "Spear", "Wooden" reads as Wooden Spear.
    EXPECT_EQ(describe(TaskState::eCraft, -1, {ObjInfo("Spear", "Wooden")}, 0),
              "Craft Wooden Spear");
    // The wording for cooking is fixed and does not use the object, which is a twig here.
    EXPECT_EQ(describe(TaskState::eCook, twig->m_id, {}, 0), "Cook Meat");
    EXPECT_EQ(describe(TaskState::eConstruct, -1, {ObjInfo("Hut", "Grass")}, 0),
              "Construct Building");
    // This must stay ahead of the incomplete tasks below, whose warnings would raise the count.
    EXPECT_EQ(kit.Lines("WARNING"), 0);

    EXPECT_EQ(describe(TaskState::eCraft, -1, {}, 0), "Craft");
    // An id that matches no object leaves the bare verb and logs the same make list warning as the
    // empty craft task, hence 2 below.
    EXPECT_EQ(describe(TaskState::eExtract, 99999, {}, 0), "Extract");
    EXPECT_EQ(kit.Lines("WARNING: Task Panel has no makeList"), 2);
    EXPECT_EQ(describe(TaskState::eExtractGround, -1, {}, 0), "Extract");
    EXPECT_EQ(kit.Lines("WARNING: Task Panel has no ground"), 1);

    // The ground kind comes from this second world, so its own task manager has to describe the
    // task.
    tasks_test::GroundKit ground;
    auto dig = MakeTask(TaskState::eExtractGround);
    dig->SetGroundKind(ground.bedrock);
    EXPECT_EQ(ground.world.Tasks().GetTaskDescription(*dig), "Extract Bedrock");
}
