// Every dying kind leaves the world by the ordinary end-of-tick removal within a bounded number
// of ticks, whatever it was doing when it died, and a dead marsh stops its bad air.

#include "core/Telegram.h"
#include "creatures/Human.h"
#include "creatures/Mammal.h"
#include "objects/core/ObjectFactory.h"
#include "objects/fire/Fire.h"
#include "objects/resources/Resource.h"
#include "support/TestWorld.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "tribes/UserTribe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using testing_support::CountLines;
using testing_support::TestWorld;

namespace {

// One world tick in the running game's order for objects.
void Tick(TestWorld& world)
{
    world.Gom().AnimateSprites();
    world.Tick();
}

// Long enough for a swirl, an hour's decay and the longest death animation, with room to spare;
// an object held in the world by a looping animation never leaves.
constexpr int kBound = 1200;

} // namespace

TEST(ObjectLifecycle, EveryDyingKindLeavesWithinABoundedNumberOfTicks)
{
    struct Case {
        const char* what;
        const char* type;
        const char* name;
        std::function<void(VGO&)> kill;
        std::function<void(VGO&)> setUp = [](VGO&) {};
        // What is left of it once it is gone, given its id.
        std::function<void(TestWorld&, int)> gone = [](TestWorld&, int) {};
    };
    // Creatures come from their own factory, not the object manager's.
    const auto make = [](TestWorld& world, const Case& c) -> boost::shared_ptr<VGO> {
        if (std::string(c.type) == "Deer")
            return Mammal::Create(ObjInitParams(5, 4, c.type, c.name, world.Ptrs()),
                                  FamilyParams{nullptr, 4, true});
        if (std::string(c.type) == "Homo")
            return Human::Create(ObjInitParams(5, 4, c.type, c.name, world.Ptrs()),
                                 FamilyParams{nullptr, 20, true});
        // A work area's sign comes with the area.
        if (std::string(c.type) == "Area") {
            world.Tribe().AddWorkArea({5, 4});
            return world.Gom().GetObject(world.Cell(5, 4).GetBuildingID());
        }
        return world.Create(c.type, c.name, 5, 4);
    };
    const Case cases[] = {
        {"swirling resource despawned", "Marsh", "Miasma", [](VGO& o) { o.Die(2); }},
        {"plant extracted to the last", "Tree", "Oak",
         [](VGO& o) { o.ChangeExtractAvailable(-o.m_extractAvailable); }},
        {"fire out of fuel", "Fire", "Wild", [](VGO& o) { dynamic_cast<Fire&>(o).m_fuel = 1; },
         [](VGO& o) { dynamic_cast<Fire&>(o).m_fuel = 100000; }},
        {"item decayed", "Wood", "Twig", [](VGO& o) { o.AddDurability(0.01f - o.m_durability); }},
        {"remains decayed", "Carcass", "Deer",
         [](VGO& o) { o.AddDurability(0.01f - o.m_durability); }},
        {"destroyed", "Marsh", "Miasma",
         [](VGO& o) { o.GetGOM()->m_messenger.Dispatch(-1, 0, o.m_id, MsgType::eDestroy); }},
        {"creature out of health", "Deer", "WhiteTailed",
         [](VGO& o) { dynamic_cast<Animal&>(o).AddHealth(-1000000); }},
        {"tribe member with combat orders out of health", "Homo", "Human",
         [](VGO& o) { dynamic_cast<Animal&>(o).AddHealth(-1000000); },
         [](VGO& o) {
             auto& member = dynamic_cast<Human&>(o);
             member.m_dCombatMod.AddMoveOrder(7, 4);
             member.m_dCombatMod.AddMoveOrder(8, 5);
         }},
        {"work-area sign taken off with its area", "Area", "Work",
         [](VGO& o) { o.GetGOM()->m_tribeM.m_userTribe->RemoveWorkArea(5, 4); }},
        {"task material decayed", "Wood", "Twig",
         [](VGO& o) { o.AddDurability(0.01f - o.m_durability); },
         [](VGO& o) {
             const auto task = o.GetTaskManager()->CreateTask(TaskState::eCraft);
             task->SetCell(6, 4);
             task->AddMaterial(o.m_id, *o.GetGOM());
             task->SetTaskObjectID(o.m_id, *o.GetGOM());
             o.GetTaskManager()->AddTask(task, false);
         },
         [](TestWorld& world, int id) {
             // The task stays, holding nothing of the object.
             const auto task = world.Tasks().GetTask(1);
             ASSERT_TRUE(task);
             EXPECT_FALSE(task->HasMaterial(id));
             EXPECT_EQ(task->taskObjectID, -1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A tribe member needs its tribe.
        const bool member = std::string(c.type) == "Homo" || std::string(c.type) == "Area";
        TestWorld world(member ? TestWorld::TribesStart(16, 8) : TestWorld::ObjectsStart(16, 8));
        world.Map().m_weather.SetTemperature(5, 4, 15.f); // nothing decays while frozen
        boost::shared_ptr<VGO> object = make(world, c);
        ASSERT_TRUE(object);
        c.setUp(*object);
        const int id = object->m_id;
        // Alive a while first: its looping animations are under way when it dies.
        for (int tick = 0; tick < 300; ++tick)
            Tick(world);
        ASSERT_TRUE(world.Gom().GetObject(id));
        c.kill(*object);
        object.reset();
        int ticks = 0;
        while (world.Gom().GetObject(id) && ticks < kBound) {
            Tick(world);
            ++ticks;
        }
        EXPECT_FALSE(world.Gom().GetObject(id)) << "still there after " << kBound << " ticks";
        const std::vector<int> ids = world.IdsOn(5, 4);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 0);
        EXPECT_EQ(CountLines(world.Log(), "ALERT: Removing from list, but already removed!"), 0);
        c.gone(world, id);
    }
}

TEST(ObjectLifecycle, ADeadMarshExposesNobody)
{
    TestWorld world(TestWorld::ObjectsStart(16, 8));
    auto marsh = boost::dynamic_pointer_cast<Resource>(world.Create("Marsh", "Miasma", 6, 4));
    boost::shared_ptr<Human> human =
        RegisterNewObject<Human>(ObjInitParams(6, 4, "", "", world.Ptrs()));
    human->SetObjPos(6, 4);
    world.Cell(6, 4).AddObject(human->m_id);
    human->m_diseaseM.m_immunity = -1.f; // catches whatever it is exposed to
    marsh->Die(2);
    for (int tick = 0; tick < world.Clock().GetTicksPerDay(); ++tick) {
        marsh->Update();
        world.Clock().Tick();
    }
    EXPECT_TRUE(human->m_diseaseM.GetSicknessNames().empty());
    EXPECT_EQ(CountLines(world.Log(), "Exposing to sickness: " + human->GetPosText()), 0);
}
