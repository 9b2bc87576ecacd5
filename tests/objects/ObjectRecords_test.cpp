// The save records of the map objects and of the small records they and the map hold: each
// reads back what it wrote, older formats load with their defaults, and a world saved between
// a removal and the end of its tick, or with a weapon in the air, goes on where it stopped.
// A weapon aimed off the map by a damaged save comes down on the nearest map cell.

#include "ObjectRoundTrip.h"
#include "ObjectsKit.h"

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

namespace {

std::string ObjectText(const boost::shared_ptr<VGO>& object)
{
    std::stringstream text;
    {
        boost::archive::text_oarchive archive(text);
        archive << object;
    }
    return text.str();
}

boost::shared_ptr<VGO> LoadObject(const std::string& text)
{
    std::stringstream in(text);
    boost::shared_ptr<VGO> loaded;
    boost::archive::text_iarchive archive(in);
    archive >> loaded;
    return loaded;
}

template <class T> std::string ValueText(const T& value)
{
    std::stringstream text;
    {
        boost::archive::text_oarchive archive(text);
        archive << value;
    }
    return text.str();
}

template <class T> T LoadValue(const std::string& text)
{
    std::stringstream in(text);
    T value;
    boost::archive::text_iarchive archive(in);
    archive >> value;
    return value;
}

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
    std::function<void(ObjectsKit&, VGO&)> fill;
};

} // namespace

TEST(ObjectRecords, EveryClassReadsBackWhatItWrote)
{
    ObjectsKit kit;
    const std::vector<ObjectRow> rows = {
        {"Chunk", "Flint", {}},
        {"Food", "Berries", {}},
        {"Meat", "Raw", {}},
        {"Bag", "Waterskin",
         [](ObjectsKit& k, VGO& bag) {
             k.Create("Trinket", "Bead", 1, 1, bag.m_id);
             auto& storage = dynamic_cast<Storage&>(bag);
             storage.m_aqua = 3;
             storage.m_cleanWater = true;
         }},
        {"Weapon", "Spear", [](ObjectsKit&, VGO& spear) { spear.m_durability = 42.5f; }},
        {"Tunic", "Hide", {}},
        {"Hut", "Grass",
         [](ObjectsKit&, VGO& hut) {
             auto& building = dynamic_cast<Building&>(hut);
             building.m_occupant = 77;
             building.m_active = true;
         }},
        {"Trap", "Snare", {}},
        {"Fire", "Camp",
         [](ObjectsKit&, VGO& camp) {
             auto& fire = dynamic_cast<Fire&>(camp);
             fire.m_fuel = 321;
             fire.m_burnTimer = 55;
             fire.SetSustain(true);
         }},
        {"Tree", "Oak",
         [](ObjectsKit&, VGO& oak) { dynamic_cast<Plant&>(oak).m_age.SetAge(7.5f); }},
        {"Carcass", "Body",
         [](ObjectsKit&, VGO& body) {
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
        const std::string text = ObjectText(object);
        boost::shared_ptr<VGO> loaded = LoadObject(text);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(typeid(*loaded), typeid(*object));
        EXPECT_EQ(loaded->m_id, object->m_id);
        EXPECT_EQ(ObjectText(loaded), text);
        loaded->m_ownPtr.reset();
    }
}

TEST(ObjectRecords, TheUnusedFlagIsWrittenAsNothingSet)
{
    ObjectsKit kit;
    boost::shared_ptr<VGO> twig = kit.Create("Wood", "Twig", 2, 2);
    twig->m_reservedTaskID = 987654;
    // The reserved flag stands right after the reserving task's id.
    EXPECT_NE(ObjectText(twig).find(" 987654 0 "), std::string::npos) << ObjectText(twig);
}

TEST(ObjectRecords, SmallRecordsReadBackWhatTheyWrote)
{
    ResourceData patch(ObjInfo("Reeds", "Common"), 0.004f, "Marker", 2, 0.4f, {"Mud", "Soil"}, 1.f);
    patch.SetSaturateRange({60, 1000});
    patch.SetHumidRange({10.f, 90.f});
    patch.SetDespawnChance(0.2f);
    const std::string patchText = ValueText(patch);
    EXPECT_EQ(ValueText(LoadValue<ResourceData>(patchText)), patchText);

    SpawnData spawn(ObjInfo("Tree", "Oak"), 0.25f);
    const std::string spawnText = ValueText(spawn);
    EXPECT_EQ(ValueText(LoadValue<SpawnData>(spawnText)), spawnText);

    OpenStockpile pile;
    pile.m_name = "Food Pile";
    pile.AddCell({3, 4});
    pile.m_filter = {{ObjInfo("Wood", "Twig"), true}, {ObjInfo("Food", "Berries"), false}};
    const std::string pileText = ValueText(pile);
    const auto loadedPile = LoadValue<OpenStockpile>(pileText);
    EXPECT_EQ(ValueText(loadedPile), pileText);
    EXPECT_FALSE(loadedPile.IsAllowed(ObjInfo("Chunk", "Flint"))); // never listed

    const BuildAssignData designation(true, 4);
    EXPECT_EQ(LoadValue<BuildAssignData>(ValueText(designation)), designation);

    const ObjInitParams params(3, 5, "Wood", "Twig", EnginePtrs());
    EXPECT_EQ(params.m_containerID, -1);
}

TEST(ObjectRecords, FirstFormatsLoadWithTheirDefaults)
{
    ObjectsKit kit;

    // A fire of the first format ends after its burn timer: the ground flag stays set.
    auto fire = boost::dynamic_pointer_cast<Fire>(kit.Create("Fire", "Wild", 5, 5));
    ASSERT_TRUE(fire);
    fire->m_fuel = 4321;
    fire->m_burnTimer = 777;
    fire->m_isOnGround = false;
    std::string fireText = ReplaceOnce(ObjectText(fire), "Fire 1 0\n0 1 ", "Fire 1 0\n0 0 ");
    fireText = DropTail(fireText, " 777 0");
    auto oldFire = boost::dynamic_pointer_cast<Fire>(LoadObject(fireText + " 777\n"));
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
    std::string bodyText = ReplaceOnce(ObjectText(body), "Remains 1 0\n0 1 ", "Remains 1 0\n0 0 ");
    auto oldBody = boost::dynamic_pointer_cast<Remains>(LoadObject(DropTail(bodyText, " 3 Ada")));
    ASSERT_TRUE(oldBody);
    EXPECT_EQ(oldBody->GetDeceasedName(), "");
    EXPECT_EQ(oldBody->m_causeOfDeath, "Starvation");
    oldBody->m_ownPtr.reset();

    // A patch of the first format had no saturation window: it keeps the open one.
    ResourceData patch(ObjInfo("Reeds", "Common"), 0.004f, "Marker", 2, 0.4f, {}, 1.f);
    patch.SetSaturateRange({33, 77});
    std::string patchText = ReplaceOnce(ValueText(patch), " 1 6 Marker", " 0 6 Marker");
    const auto oldPatch = LoadValue<ResourceData>(DropTail(patchText, " 33 77"));
    EXPECT_EQ(oldPatch.m_saturateRange, sf::Vector2i(0, 1000));
    EXPECT_EQ(oldPatch.m_spawnRadius, 2);
}

TEST(ObjectRecords, AWorldSavedMidTickRemovesAndFliesOnAfterLoading)
{
    ObjectsKit saved;
    boost::shared_ptr<VGO> twig = saved.Create("Wood", "Twig", 3, 3);
    saved.gom->RemoveObject(twig->m_id);        // queued until the end of the tick
    saved.gom->m_removeQueue.push_back(999999); // a damaged save's id that names nothing
    auto spear = boost::dynamic_pointer_cast<Weapon>(saved.Create("Weapon", "Spear", 4, 4));
    ASSERT_TRUE(spear);
    spear->Throw(12, 10);
    ASSERT_TRUE(spear->IsInFlight());
    spear->m_targetCell = sf::Vector2i(12, 99); // as a damaged save may hold it
    const int counter = GOM::GetLastObjectID();
    ObjectsKit kit;
    GOM* root = objects_test::ReloadManager(saved.gom.get(), kit);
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
    ObjectsKit saved;
    std::vector<int> stones;
    for (int i = 0; i < 4; ++i)
        stones.push_back(saved.Create("Chunk", "Stone", 3, 3)->m_id);
    ASSERT_EQ(saved.IdsOn(3, 3), stones);
    std::stringstream text;
    {
        boost::archive::text_oarchive archive(text);
        GOM* root = saved.gom.get();
        archive << root;
    }

    // The loading world holds less per cell: the cell was saved over capacity, its
    // neighbours have room.
    const float volume = saved.gom->GetObject(stones[0])->m_volume;
    ASSERT_GT(volume, 0.f);
    ObjectsKit kit;
    kit.map->m_cellCapacity = 2.5f * volume;
    GOM* root = nullptr;
    {
        boost::archive::text_iarchive archive(text);
        archive >> root;
    }
    ASSERT_NE(root, nullptr);
    kit.gom.reset(root);
    kit.ptrs.m_gom = root;
    kit.map->InitPtrs(kit.ptrs);
    root->InitPtrs(kit.ptrs);
    root->InitAfterLoad();
    EXPECT_EQ(kit.IdsOn(3, 3), stones);
    EXPECT_FALSE(root->IsLoadingObjects());

    // In play an over-full cell spills again.
    kit.Create("Chunk", "Stone", 3, 3);
    EXPECT_LT(kit.IdsOn(3, 3).size(), 5u);
}
