// Every dying kind leaves the world by the ordinary end-of-tick removal within a bounded number
// of ticks, whatever it was doing when it died, and a dead marsh stops its bad air.

#include "objects/ObjectsKit.h"

#include "creatures/Human.h"
#include "objects/core/ObjectFactory.h"
#include "objects/fire/Fire.h"
#include "objects/resources/Resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using objects_test::CountLines;
using objects_test::ObjectsKit;

namespace {

// One world tick in the running game's order for objects.
void Tick(ObjectsKit& kit)
{
    kit.gom->AnimateSprites();
    kit.gom->UpdateObjects();
    kit.counter.Tick();
    kit.gom->ProcessRemovals();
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
         [](VGO& o) {
             o.GetGOM()->m_messenger.Dispatch(-1, 0, o.m_id, 0); // the destroy telegram
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectsKit kit(16, 8);
        kit.map->m_weather.SetTemperature(5, 4, 15.f); // nothing decays while frozen
        boost::shared_ptr<VGO> object = kit.Create(c.type, c.name, 5, 4);
        ASSERT_TRUE(object);
        c.setUp(*object);
        const int id = object->m_id;
        // Alive a while first: its looping animations are under way when it dies.
        for (int tick = 0; tick < 300; ++tick)
            Tick(kit);
        ASSERT_TRUE(kit.gom->GetObject(id));
        c.kill(*object);
        object.reset();
        int ticks = 0;
        while (kit.gom->GetObject(id) && ticks < kBound) {
            Tick(kit);
            ++ticks;
        }
        EXPECT_FALSE(kit.gom->GetObject(id)) << "still there after " << kBound << " ticks";
        const std::vector<int> ids = kit.IdsOn(5, 4);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 0);
        EXPECT_EQ(CountLines(kit.Log(), "ALERT: Removing from list, but already removed!"), 0);
    }
}

TEST(ObjectLifecycle, ADeadMarshExposesNobody)
{
    ObjectsKit kit(16, 8);
    auto marsh = boost::dynamic_pointer_cast<Resource>(kit.Create("Marsh", "Miasma", 6, 4));
    boost::shared_ptr<Human> human =
        RegisterNewObject<Human>(ObjInitParams(6, 4, "", "", kit.ptrs));
    human->SetObjPos(6, 4);
    kit.Cell(6, 4).AddObject(human->m_id);
    human->m_diseaseM.m_immunity = -1.f; // catches whatever it is exposed to
    marsh->Die(2);
    for (int tick = 0; tick < kit.counter.GetTicksPerDay(); ++tick) {
        marsh->Update();
        kit.counter.Tick();
    }
    EXPECT_TRUE(human->m_diseaseM.m_caughtCauses.empty());
    EXPECT_EQ(CountLines(kit.Log(), "Exposing to sickness: " + human->GetPosText()), 0);
}
