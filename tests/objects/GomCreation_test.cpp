/*
 * Creates objects through the object manager and its category factory, then checks class,
 * registration, placement and log output. Each test builds its own TestWorld and reads the results
 * from map cells, container contents, the removal queue and the log text. Removal has two steps
 * here: RemoveObject or a successful craft queues ids, and the effects on the map show only after
 * ProcessRemovals. Log checks depend on ClearLog being called before the action under test, since
 * the log accumulates.
 */
#include "support/TestWorld.h"

#include "objects/buildings/Building.h"
#include "objects/fire/Fire.h"
#include "objects/flora/Plant.h"
#include "objects/items/Consumable.h"
#include "objects/items/Item.h"
#include "objects/items/Storage.h"
#include "objects/items/Weapon.h"
#include "objects/items/Wearable.h"
#include "objects/remains/Remains.h"
#include "objects/resources/Resource.h"
#include "tribes/Task.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>

using namespace testing_support;

namespace {

// Also true for classes derived from T. A null pointer casts to null, so the answer is then false.
template <class T> bool Is(const boost::shared_ptr<VGO>& object)
{
    return static_cast<bool>(boost::dynamic_pointer_cast<T>(object));
}

// Exactly that class, not one derived from it.
bool IsPlainItem(const boost::shared_ptr<VGO>& object)
{
    // The null test must come first, because typeid needs a real object to report its dynamic
    // class.
    return object && typeid(*object) == typeid(Item);
}

// The id is what a material's m_reservedTaskID is compared with during crafting; the object name
// can become the product's image.
boost::shared_ptr<Task> MakeTask(int id, const std::string& objectName = "")
{
    auto task = boost::make_shared<Task>();
    task->m_id = id;
    task->SetObjectName(objectName);
    return task;
}

} // namespace

TEST(GomCreation, EveryCategoryGoesToItsFactory)
{
    TestWorld kit(TestWorld::ObjectsStart());
    using Check = std::function<bool(const boost::shared_ptr<VGO>&)>;
    // Is<T> accepts subclasses, so the item rows need the exact check: with Is<Item> an undefined
    // category that produced some subclass of Item would still pass.
    const Check building = Is<Building>, storage = Is<Storage>, consumable = Is<Consumable>,
                fire = Is<Fire>, weapon = Is<Weapon>, resource = Is<Resource>,
                wearable = Is<Wearable>, plant = Is<Plant>, remains = Is<Remains>,
                item = IsPlainItem;
    struct Case {
        int category;
        Check check;
        bool undefined; // logs "ERROR: Create object type not defined"
    };
    // Categories 14, 22 and 25 give a plain item just as the undefined ones do. Only the logged
    // error tells the two groups apart, hence the extra flag.
    const Case cases[] = {
        {0, item, true},         {1, building, false},  {2, storage, false},
        {3, building, false},    {4, building, false},  {5, remains, false},
        {6, consumable, false},  {7, fire, false},      {8, building, false},
        {9, item, true},         {10, item, true},      {11, item, true},
        {12, building, false},   {13, building, false}, {14, item, false},
        {15, building, false},   {16, plant, false},    {17, weapon, false},
        {18, consumable, false}, {19, resource, false}, {20, building, false},
        {21, building, false},   {22, item, false},     {23, weapon, false},
        {24, wearable, false},   {25, item, false},     {26, item, true},
        {-1, item, true},
    };
    for (const Case& c : cases) {
        // Without this an error logged for category 0 would still be counted for category 1.
        kit.ClearLog();
        // The kind is Leather Hide in each row, so the class of the result can depend on the
        // category number alone.
        ObjInitParams params(c.category % 20 + 1, 3, "Hide", "Leather", kit.Ptrs());
        boost::shared_ptr<VGO> object = CreateObjectOfCategory(c.category, params);
        // The checks below dereference the object, so a null result has to end the test here.
        ASSERT_TRUE(object) << c.category;
        EXPECT_TRUE(c.check(object)) << c.category;
        EXPECT_EQ(object->GetObjInfo(), ObjInfo("Hide", "Leather")) << c.category;
        EXPECT_TRUE(kit.Gom().GetObject(object->m_id)) << c.category;
        // A created object holds a shared pointer to itself, besides the one in the registry.
        EXPECT_EQ(object->m_ownPtr, object) << c.category;
        EXPECT_EQ(CountLines(kit.Log(), "ERROR: Create object type not defined"),
                  c.undefined ? 1 : 0)
            << c.category;
    }

    // Through the category table of the game's sheets.
    const std::pair<ObjInfo, Check> kinds[] = {
        {ObjInfo("Meeting", "Main"), building},  {ObjInfo("Fire", "Camp"), fire},
        {ObjInfo("Deposit", "Flint"), resource}, {ObjInfo("Meat", "Cooked"), consumable},
        {ObjInfo("Hat", "Fur"), wearable},       {ObjInfo("Projectile", "Arrow"), weapon},
        {ObjInfo("Wood", "Twig"), item},
    };
    // The last row, -1, left its error in the log, which would break the empty-log check after the
    // loop.
    kit.ClearLog();
    for (const auto& [kind, check] : kinds)
        EXPECT_TRUE(check(kit.Gom().CreateObject(kind, 6, 6, -1))) << kind.GetDesc();
    EXPECT_EQ(kit.Log(), "");
}

TEST(GomCreation, PlacedOnTheirCellsOrInTheirContainer)
{
    TestWorld kit(TestWorld::ObjectsStart());
    boost::shared_ptr<VGO> hut = kit.Create("Hut", "Grass", 5, 5);
    EXPECT_EQ(kit.Cell(5, 5).GetBuildingID(), hut->m_id);
    EXPECT_EQ(kit.Gom().GetBuildings(), std::vector<boost::shared_ptr<VGO>>{hut});
    EXPECT_TRUE(kit.IdsOn(5, 5).empty()) << "a building takes the building slot";
    boost::shared_ptr<VGO> fire = kit.Create("Fire", "Camp", 6, 6);
    boost::shared_ptr<VGO> deposit = kit.Create("Deposit", "Granite", 6, 6);
    // A cell lists its objects in order of creation, and the vector comparison relies on that.
    EXPECT_EQ(kit.IdsOn(6, 6), (std::vector<int>{fire->m_id, deposit->m_id}));
    // The last argument is the container's id. It outranks the coordinates: the food goes into the
    // hut and cell (9, 9) stays empty.
    boost::shared_ptr<VGO> food = kit.Create("Berries", "Red", 9, 9, hut->m_id);
    EXPECT_EQ(hut->m_contents, std::vector<int>{food->m_id});
    EXPECT_TRUE(kit.IdsOn(9, 9).empty());

    // Removal undoes it all.
    for (const auto& object : {hut, fire, deposit})
        kit.Gom().RemoveObject(object->m_id);
    kit.Gom().ProcessRemovals();
    EXPECT_FALSE(kit.Cell(5, 5).HasBuilding());
    EXPECT_TRUE(kit.Gom().GetBuildings().empty());
    EXPECT_TRUE(kit.IdsOn(6, 6).empty());
    // The food was created with (9, 9) but lay in the hut, so it drops onto the hut's cell (5, 5).
    EXPECT_EQ(kit.IdsOn(5, 5), std::vector<int>{food->m_id}) << "the hut's contents stay";

    // An oversize building covers its neighbours as well.
    boost::shared_ptr<VGO> longhouse = kit.Create("Hut", "Longhouse", 10, 8);
    // The neighbours store the same building id as the centre, so removal has to clear all of
    // these cells.
    for (const sf::Vector2i& cell : kit.Map().GetNeighbourCells(10, 8))
        EXPECT_EQ(kit.Cell(cell.x, cell.y).GetBuildingID(), longhouse->m_id);
    kit.Gom().RemoveObject(longhouse->m_id);
    kit.Gom().ProcessRemovals();
    EXPECT_FALSE(kit.Cell(10, 8).HasBuilding());
    EXPECT_FALSE(kit.Cell(11, 8).HasBuilding());
}

TEST(GomCreation, SeveralKindsAndImages)
{
    TestWorld kit(TestWorld::ObjectsStart());
    ObjInfo never("Hide", "Fur");
    // With a chance of 0 the kind is skipped without leaving a null entry: three kinds asked for,
    // two objects returned in the order of the request.
    never.m_chance = 0.f;
    const std::vector<boost::shared_ptr<VGO>> made = kit.Gom().CreateObjects(
        {ObjInfo("Hide", "Leather"), never, ObjInfo("Trinket", "Bead")}, 2, 2);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->GetObjInfo(), ObjInfo("Hide", "Leather"));
    EXPECT_EQ(made[1]->GetObjInfo(), ObjInfo("Trinket", "Bead"));

    boost::shared_ptr<VGO> hut =
        kit.Gom().CreateObjectWithImage(ObjInfo("Hut", "Grass"), 4, 4, -1, "HutLeaf");
    EXPECT_EQ(hut->m_sprite.GetImage(), "HutLeaf");
    // A building's image is held twice, in its sprite and in the map's quads under its object id,
    // and both must take the requested one.
    EXPECT_EQ(kit.Map().m_buildingQuads.GetQuadImage(hut->m_id), "HutLeaf");
    // The chance also applies to a single creation, where a kind that fails its roll gives a null
    // pointer.
    EXPECT_FALSE(kit.Gom().CreateObjectWithImage(never, 4, 4, -1, "HutLeaf"));
}

TEST(GomCreation, CraftingFromReservedMaterials)
{
    TestWorld kit(TestWorld::ObjectsStart());
    GOM& gom = kit.Gom();
    const std::vector<ObjInfo> spear = {ObjInfo("Weapon", "Spear")};

    // No materials and one product: nothing goes, the product takes the task's object name.
    std::vector<boost::shared_ptr<VGO>> made =
        gom.CreateObjFromList({}, spear, 3, 3, 3, 3, MakeTask(7, "WeaponClub"));
    ASSERT_EQ(made.size(), 1u);
    // The kind is still Weapon Spear; only the image comes from the task.
    EXPECT_EQ(made[0]->m_sprite.GetImage(), "WeaponClub");
    EXPECT_TRUE(gom.m_removeQueue.empty());

    // Two materials, one of them reserved on the search cells: nothing happens.
    boost::shared_ptr<VGO> log = kit.Create("Wood", "Log", 5, 5);
    boost::shared_ptr<VGO> flint = kit.Create("Chunk", "Flint", 5, 6);
    boost::shared_ptr<VGO> far = kit.Create("Chunk", "Flint", 5, 8); // two cells away
    log->m_reservedTaskID = 9;
    far->m_reservedTaskID = 9;
    kit.ClearLog();
    // The first coordinate pair is the cell searched around, the second the product's cell. The
    // log at (5, 5) is in reach and reserved; the far flint is reserved but out of reach, and the
    // near one is not reserved yet. That makes one of two.
    made = gom.CreateObjFromList({log->m_id, far->m_id}, spear, 5, 6, 5, 6, MakeTask(9));
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(kit.Log(),
              "\nALERT: Not enough reserved materials: 9\nMaterialsize: 2\nReserveSize: 1");
    // Crafting is all or nothing: the log that was found is not queued either.
    EXPECT_TRUE(gom.m_removeQueue.empty());

    // Both reserved and near: they go at the next pass and the product appears.
    flint->m_reservedTaskID = 9;
    kit.ClearLog();
    made = gom.CreateObjFromList({log->m_id, flint->m_id}, spear, 5, 6, 7, 7, MakeTask(9));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->GetPos(), sf::Vector2i(7, 7));
    // The queue does not follow the id list, which names the log first. The flint on the searched
    // cell itself comes before the log on the cell beside it.
    EXPECT_EQ(gom.m_removeQueue, (std::list<int>{flint->m_id, log->m_id}));
    EXPECT_EQ(CountLines(kit.Log(), "CreateObj removing: "), 2);

    // Without a task: one warning per object looked at, nothing made or removed.
    gom.ProcessRemovals();
    kit.Create("Hide", "Fur", 1, 1);
    kit.Create("Hide", "Fur", 1, 2);
    kit.ClearLog();
    EXPECT_TRUE(gom.CreateObjFromList({}, spear, 1, 1, 8, 9, nullptr).empty());
    // Two hides lie in reach, so the warning appears twice; 8 9 is the product's cell, not the
    // searched one.
    EXPECT_EQ(kit.Log(), "\nWARNING: No task set in createobjfromlist - is this dangerous?: 8 9"
                         "\nWARNING: No task set in createobjfromlist - is this dangerous?: 8 9");
    EXPECT_TRUE(gom.m_removeQueue.empty());
}

TEST(GomCreation, MatchObjectListNamesEachMissingKindOnce)
{
    TestWorld kit(TestWorld::ObjectsStart());
    const ObjInfo a("Wood", "Log"), b("Chunk", "Flint");
    boost::shared_ptr<VGO> log = kit.Create("Wood", "Log", 1, 1);
    // One log covers one of the two requests for a, so a is still missing once, and b has no match
    // at all.
    EXPECT_EQ(kit.Gom().MatchObjectList({a, a, b}, {log->m_id}), (std::vector<ObjInfo>{a, b}));
    // Here a is missing twice, yet it is named once.
    EXPECT_EQ(kit.Gom().MatchObjectList({a, a, b}, {}), (std::vector<ObjInfo>{a, b}));
    // The id 999999 belongs to no object and is passed over, while the log still satisfies the
    // wood entry.
    EXPECT_EQ(kit.Gom().MatchObjectList({ObjInfo("Wood", ""), b}, {log->m_id, 999999}),
              std::vector<ObjInfo>{b});
}
