// The save records of the map objects and of the small records they and the map hold: each
// reads back what it wrote, older formats load with their defaults, and a world saved between
// a removal and the end of its tick, or with a weapon in the air, goes on where it stopped.
// A weapon aimed off the map by a damaged save comes down on the nearest map cell.

#include "ObjectRoundTrip.h"
#include "support/ArchiveText.h"
#include "support/TestWorld.h"

#include "objects/buildings/Building.h"
#include "objects/core/ObjInitParams.h"
#include "objects/fire/Fire.h"
#include "objects/flora/Plant.h"
#include "objects/items/Storage.h"
#include "objects/items/Weapon.h"
#include "objects/remains/Remains.h"
#include "objects/spawning/SpawnData.h"
#include "objects/stockpiles/OpenStockpile.h"
#include "world/map/MapCell.h"

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

using namespace objects_test;
using namespace testing_support;

namespace {

// Text with its one `from` replaced by `to`; fails the test when `from` is not there once.
std::string ReplaceOnce(const std::string& text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.find(from, at + 1), std::string::npos) << text;
    if (at == std::string::npos)
        return text;
    return text.substr(0, at) + to + text.substr(at + from.size());
}

// Text without its last record fields: `tail` must end it (trailing blanks aside).
std::string DropTail(const std::string& text, const std::string& tail)
{
    std::string body = text;
    while (!body.empty() && std::isspace(static_cast<unsigned char>(body.back())))
        body.pop_back();
    EXPECT_EQ(body.substr(body.size() - tail.size()), tail) << text;
    return body.substr(0, body.size() - tail.size()) + "\n";
}

struct ObjectRow {
    const char* group;
    const char* name;
    std::function<void(TestWorld&, VGO&)> fill;
};

} // namespace

TEST(ObjectRecords, EveryClassReadsBackWhatItWrote)
{
    TestWorld kit(TestWorld::ObjectsStart());
    const std::vector<ObjectRow> rows = {
        {"Chunk", "Flint", {}},
        {"Food", "Berries", {}},
        {"Meat", "Raw", {}},
        {"Bag", "Waterskin",
         [](TestWorld& k, VGO& bag) {
             k.Create("Trinket", "Bead", 1, 1, bag.m_id);
             auto& storage = dynamic_cast<Storage&>(bag);
             storage.m_aqua = 3;
             storage.m_cleanWater = true;
         }},
        {"Weapon", "Spear", [](TestWorld&, VGO& spear) { spear.m_durability = 42.5f; }},
        {"Tunic", "Hide", {}},
        {"Hut", "Grass",
         [](TestWorld&, VGO& hut) {
             auto& building = dynamic_cast<Building&>(hut);
             building.m_occupant = 77;
             building.m_active = true;
         }},
        {"Trap", "Snare", {}},
        {"Fire", "Camp",
         [](TestWorld&, VGO& camp) {
             auto& fire = dynamic_cast<Fire&>(camp);
             fire.m_fuel = 321;
             fire.m_burnTimer = 55;
             fire.SetSustain(true);
         }},
        {"Tree", "Oak", [](TestWorld&, VGO& oak) { dynamic_cast<Plant&>(oak).m_age.SetAge(7.5f); }},
        {"Carcass", "Body",
         [](TestWorld&, VGO& body) {
             auto& remains = dynamic_cast<Remains&>(body);
             remains.SetDeceasedName("Ada");
             remains.m_causeOfDeath = "Starvation";
         }},
        {"Deposit", "Flint", {}},
        {"Marsh", "Miasma", {}},
    };
    for (const ObjectRow& row : rows) {
        SCOPED_TRACE(std::string(row.group) + "/" + row.name);
        boost::shared_ptr<VGO> object = kit.Create(row.group, row.name, 4 + row.group[0] % 5, 3);
        ASSERT_TRUE(object);
        object->m_labelText = "Label";
        object->m_labelPinned = true;
        object->m_reservedTaskID = 12;
        object->m_locked = true;
        if (row.fill)
            row.fill(kit, *object);
        const std::string text = SaveToText(object);
        boost::shared_ptr<VGO> loaded = LoadedFromText<boost::shared_ptr<VGO>>(text);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(typeid(*loaded), typeid(*object));
        EXPECT_EQ(loaded->m_id, object->m_id);
        EXPECT_EQ(SaveToText(loaded), text);
        loaded->m_ownPtr.reset();
    }
}

TEST(ObjectRecords, TheUnusedFlagIsWrittenAsNothingSet)
{
    TestWorld kit(TestWorld::ObjectsStart());
    boost::shared_ptr<VGO> twig = kit.Create("Wood", "Twig", 2, 2);
    twig->m_reservedTaskID = 987654;
    // The reserved flag stands right after the reserving task's id.
    EXPECT_NE(SaveToText(twig).find(" 987654 0 "), std::string::npos) << SaveToText(twig);
}

TEST(ObjectRecords, SmallRecordsReadBackWhatTheyWrote)
{
    ResourceData patch(ObjInfo("Reeds", "Common"), 0.004f, "Marker", 2, 0.4f, {"Mud", "Soil"}, 1.f);
    patch.SetSaturateRange({60, 1000});
    patch.SetHumidRange({10.f, 90.f});
    patch.SetDespawnChance(0.2f);
    const std::string patchText = SaveToText(patch);
    EXPECT_EQ(SaveToText(LoadedFromText<ResourceData>(patchText)), patchText);

    SpawnData spawn(ObjInfo("Tree", "Oak"), 0.25f);
    const std::string spawnText = SaveToText(spawn);
    EXPECT_EQ(SaveToText(LoadedFromText<SpawnData>(spawnText)), spawnText);

    OpenStockpile pile;
    pile.m_name = "Food Pile";
    pile.AddCell({3, 4});
    pile.m_filter = {{ObjInfo("Wood", "Twig"), true}, {ObjInfo("Food", "Berries"), false}};
    const std::string pileText = SaveToText(pile);
    const auto loadedPile = LoadedFromText<OpenStockpile>(pileText);
    EXPECT_EQ(SaveToText(loadedPile), pileText);
    EXPECT_FALSE(loadedPile.IsAllowed(ObjInfo("Chunk", "Flint"))); // never listed

    const BuildAssignData designation(true, 4);
    EXPECT_EQ(LoadedFromText<BuildAssignData>(SaveToText(designation)), designation);

    const ObjInitParams params(3, 5, "Wood", "Twig", EnginePtrs());
    EXPECT_EQ(params.m_containerID, -1);
}

TEST(ObjectRecords, FirstFormatsLoadWithTheirDefaults)
{
    TestWorld kit(TestWorld::ObjectsStart());

    // A fire of the first format ends after its burn timer: the ground flag stays set.
    auto fire = boost::dynamic_pointer_cast<Fire>(kit.Create("Fire", "Wild", 5, 5));
    ASSERT_TRUE(fire);
    fire->m_fuel = 4321;
    fire->m_burnTimer = 777;
    fire->m_isOnGround = false;
    std::string fireText =
        ReplaceOnce(SaveToText(boost::shared_ptr<VGO>(fire)), "Fire 1 0\n0 1 ", "Fire 1 0\n0 0 ");
    fireText = DropTail(fireText, " 777 0");
    auto oldFire = boost::dynamic_pointer_cast<Fire>(
        LoadedFromText<boost::shared_ptr<VGO>>(fireText + " 777\n"));
    ASSERT_TRUE(oldFire);
    EXPECT_EQ(oldFire->m_fuel, 4321);
    EXPECT_EQ(oldFire->m_burnTimer, 777);
    EXPECT_TRUE(oldFire->m_isOnGround);
    oldFire->m_ownPtr.reset();

    // Remains of the first format end after the always-empty text: no name on the grave.
    auto body = boost::dynamic_pointer_cast<Remains>(kit.Create("Carcass", "Body", 6, 6));
    ASSERT_TRUE(body);
    body->SetDeceasedName("Ada");
    body->m_causeOfDeath = "Starvation";
    std::string bodyText = ReplaceOnce(SaveToText(boost::shared_ptr<VGO>(body)),
                                       "Remains 1 0\n0 1 ", "Remains 1 0\n0 0 ");
    auto oldBody = boost::dynamic_pointer_cast<Remains>(
        LoadedFromText<boost::shared_ptr<VGO>>(DropTail(bodyText, " 3 Ada")));
    ASSERT_TRUE(oldBody);
    EXPECT_EQ(oldBody->GetDeceasedName(), "");
    EXPECT_EQ(oldBody->m_causeOfDeath, "Starvation");
    oldBody->m_ownPtr.reset();

    // A patch of the first format had no saturation window: it keeps the open one.
    ResourceData patch(ObjInfo("Reeds", "Common"), 0.004f, "Marker", 2, 0.4f, {}, 1.f);
    patch.SetSaturateRange({33, 77});
    std::string patchText = ReplaceOnce(SaveToText(patch), " 1 6 Marker", " 0 6 Marker");
    const auto oldPatch = LoadedFromText<ResourceData>(DropTail(patchText, " 33 77"));
    EXPECT_EQ(oldPatch.m_saturateRange, sf::Vector2i(0, 1000));
    EXPECT_EQ(oldPatch.m_spawnRadius, 2);
}

TEST(ObjectRecords, AWorldSavedMidTickRemovesAndFliesOnAfterLoading)
{
    TestWorld saved(TestWorld::ObjectsStart());
    boost::shared_ptr<VGO> twig = saved.Create("Wood", "Twig", 3, 3);
    saved.Gom().RemoveObject(twig->m_id);        // queued until the end of the tick
    saved.Gom().m_removeQueue.push_back(999999); // a damaged save's id that names nothing
    auto spear = boost::dynamic_pointer_cast<Weapon>(saved.Create("Weapon", "Spear", 4, 4));
    ASSERT_TRUE(spear);
    spear->Throw(12, 10);
    ASSERT_TRUE(spear->IsInFlight());
    spear->m_targetCell = sf::Vector2i(12, 99); // as a damaged save may hold it
    const int counter = GOM::GetLastObjectID();
    TestWorld kit(TestWorld::ObjectsStart());
    GOM* root = kit.ReloadObjects(&saved.Gom());
    ASSERT_NE(root, nullptr);

    ASSERT_TRUE(root->GetObject(twig->m_id));
    root->ProcessRemovals();
    EXPECT_FALSE(root->GetObject(twig->m_id));
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Removing from list, but already removed!: 999999"), 1);
    root->ProcessRemovals();
    EXPECT_TRUE(root->m_removeQueue.empty());

    auto flying = boost::dynamic_pointer_cast<Weapon>(root->GetObject(spear->m_id));
    ASSERT_TRUE(flying);
    const std::list<boost::shared_ptr<VGO>> projectiles = root->GetProjectiles();
    ASSERT_EQ(projectiles.size(), 1u);
    EXPECT_EQ(projectiles.front(), flying); // one object, not a copy
    EXPECT_TRUE(flying->IsInFlight());
    EXPECT_EQ(flying->GetTargetCell(), sf::Vector2i(12, 15)); // the nearest map cell
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Loaded object off map: " + std::to_string(spear->m_id)),
              1);
    int ticks = 0;
    while (flying->IsInFlight() && ticks < 100) {
        flying->Update();
        ++ticks;
    }
    EXPECT_LT(ticks, 100);

    EXPECT_EQ(kit.Create("Wood", "Log", 1, 1)->m_id, counter + 1);
}

TEST(ObjectRecords, GoodsOnAnOverfullCellLoadWhereTheyLay)
{
    TestWorld saved(TestWorld::ObjectsStart());
    std::vector<int> stones;
    for (int i = 0; i < 4; ++i)
        stones.push_back(saved.Create("Chunk", "Stone", 3, 3)->m_id);
    ASSERT_EQ(saved.IdsOn(3, 3), stones);

    // The loading world holds less per cell: the cell was saved over capacity, its
    // neighbours have room.
    const float volume = saved.Gom().GetObject(stones[0])->m_volume;
    ASSERT_GT(volume, 0.f);
    TestWorld kit(TestWorld::ObjectsStart());
    kit.Map().m_cellCapacity = 2.5f * volume;
    GOM* root = kit.ReloadObjects(&saved.Gom());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(kit.IdsOn(3, 3), stones);
    EXPECT_FALSE(root->IsLoadingObjects());

    // In play an over-full cell spills again.
    kit.Create("Chunk", "Stone", 3, 3);
    EXPECT_LT(kit.IdsOn(3, 3).size(), 5u);
}

// A loaded object takes the values of its kind's sheet entry as the sheet stands at that load,
// each kind its own, while its own saved state (its frame among them) comes from the save.
TEST(ObjectRecords, LoadedObjectsTakeTheirKindsSheetAsItStandsAtEachLoad)
{
    const auto sheet = [](const std::string& lamp, const std::string& pot, int moveCost) {
        return "<items><Kit type=\"obj\"><category>Piece</category><stats><moveCost>" +
               std::to_string(moveCost) + "</moveCost></stats>" + "<Lamp type=\"obj\">" + lamp +
               "</Lamp><Pot type=\"obj\">" + pot + "</Pot></Kit></items>";
    };
    const std::string threeFrames =
        "<image><default>Lit</default><animate>A</animate><animate>B</animate><animate>C</animate>"
        "</image><animate><death>1</death></animate>";
    const std::string still = "<image><default>Dark</default></image>";
    const std::string firstSheet = sheet(threeFrames, still, 2);

    TestWorld saved(TestWorld::ObjectsStart());
    saved.UseSheet(saved.Store().m_itemSheet, saved.Store().m_itemEntries, firstSheet);
    std::vector<int> lamps;
    for (int i = 0; i < 3; ++i)
        lamps.push_back(saved.Create("Kit", "Lamp", 2 + i, 2)->m_id);
    const int pot = saved.Create("Kit", "Pot", 6, 2)->m_id;
    const std::string savedText = SaveToText(&saved.Gom());

    TestWorld kit(TestWorld::ObjectsStart());
    const auto load = [&](const std::string& text) {
        kit.UseSheet(kit.Store().m_itemSheet, kit.Store().m_itemEntries, text);
        kit.ClearLog();
        GOM* root = kit.ReloadObjects(savedText);
        EXPECT_NE(root, nullptr);
        return root;
    };
    // The kind's values: stepping (two frames or more), death kind, move cost.
    const auto expectKind = [&](const std::vector<int>& ids, bool stepping, int death,
                                float moveCost) {
        for (int id : ids) {
            boost::shared_ptr<VGO> object = kit.Gom().GetObject(id);
            ASSERT_TRUE(object) << id;
            EXPECT_EQ(object->m_sprite.IsStepping(), stepping) << id;
            EXPECT_EQ(object->m_sprite.GetDeathKind(), death) << id;
            EXPECT_EQ(object->m_moveCost, moveCost) << id;
        }
    };

    ASSERT_TRUE(load(firstSheet));
    expectKind(lamps, true, 1, 2.f);
    expectKind({pot}, false, 0, 2.f);
    // Each object keeps its own saved state (the lamps' frames differ): it saves again as saved.
    for (int id : lamps)
        EXPECT_EQ(SaveToText(kit.Gom().GetObject(id)), SaveToText(saved.Gom().GetObject(id)));

    // The sheet changed: the next load reads it again, and so does an object made in play.
    ASSERT_TRUE(load(sheet(still, threeFrames, 3)));
    expectKind(lamps, false, 0, 3.f);
    expectKind({pot}, true, 1, 3.f);
    expectKind({kit.Create("Kit", "Lamp", 7, 2)->m_id}, false, 0, 3.f);

    // A bad value gets its message at every load, once for its kind.
    const std::string badDeath = "<animate><death>soon</death></animate>";
    ASSERT_TRUE(load(sheet(badDeath, still, 2)));
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: ValidateFloatText not valid: soon"), 1);
    ASSERT_TRUE(load(sheet(badDeath, still, 2)));
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: ValidateFloatText not valid: soon"), 1);
}
