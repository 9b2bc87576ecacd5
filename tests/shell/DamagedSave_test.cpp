// A save whose objects were damaged still loads into a world that plays on: objects off the map
// stand on its nearest cell, ids naming nothing are dropped with a log line, patches centred off
// the map are dropped and stockpile cells off the map are skipped.

#include "EngineKit.h"

#include "creatures/Human.h"
#include "creatures/Mammal.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "objects/spawning/Spawner.h"
#include "support/Containment.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

using namespace engine_test;

namespace {

// The game of that name, loaded from a copy of the other kit's saves.
void LoadCopy(const EngineKit& saved, EngineKit& kit, const std::string& name)
{
    fs::copy(saved.dir.Path() + "/saves", kit.dir.Path() + "/saves", fs::copy_options::recursive);
    kit.LoadGame(name);
}

// A new game with its meeting point placed: without one a loaded world is held paused.
void NewGame(EngineKit& kit, const MapData& map = TestMap())
{
    kit.NewGame(map);
    kit.Tribe().SetMeetingPoint(4, 4);
}

// One world tick per pass.
void Play(EngineKit& kit, int passes)
{
    kit.engine->SetUserPause(false);
    kit.engine->SetUpdateFPSTarget(0);
    const int tick = kit.Clock().GetTick();
    for (int i = 0; i < passes; ++i)
        ASSERT_TRUE(kit.Pass());
    EXPECT_EQ(kit.Clock().GetTick(), tick + passes);
}

} // namespace

TEST(DamagedSave, ObjectsOffTheMapAndIdsNamingNothingLoadIntoAWorldThatPlaysOn)
{
    EngineKit saved;
    NewGame(saved);
    GOM& gom = *saved.Ptrs().m_gom;
    const boost::shared_ptr<VGO> lost = gom.CreateObject(ObjInfo("Trinket", "Shell"), 3, 3, -1);
    const boost::shared_ptr<VGO> basket = gom.CreateObject(ObjInfo("Bag", "Basket"), 5, 5, -1);
    ASSERT_TRUE(lost && basket);
    lost->m_pos = sf::Vector2i(-4, 40); // the 32 x 16 map ends at row 15
    basket->m_contents.push_back(999999);
    gom.m_removeQueue.push_back(888888);
    saved.engine->SaveGame("Damaged");

    EngineKit kit;
    kit.ClearLog();
    LoadCopy(saved, kit, "Damaged");
    GOM& loaded = *kit.Ptrs().m_gom;
    const std::string log = kit.Log();
    EXPECT_EQ(Count(log, "ALERT: Loaded object off map: " + std::to_string(lost->m_id)), 1) << log;
    const boost::shared_ptr<VGO> found = loaded.GetObject(lost->m_id);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetPos(), sf::Vector2i(0, 15));
    const std::vector<int> ids = kit.Ptrs().m_localMap->m_cells[0][15].GetObjectIDs();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), lost->m_id), 1);

    Play(kit, 10);
    EXPECT_EQ(Count(kit.Log(), "ALERT: Removing from list, but already removed!: 888888"), 1);
    EXPECT_TRUE(loaded.m_removeQueue.empty());
    const boost::shared_ptr<VGO> loadedBasket = loaded.GetObject(basket->m_id);
    ASSERT_TRUE(loadedBasket);
    EXPECT_EQ(std::count(loadedBasket->m_contents.begin(), loadedBasket->m_contents.end(), 999999),
              0);
}

// A container lost from the save leaves its goods standing on their own cell, and a kind gone
// from the sheets still loads and plays on.
TEST(DamagedSave, GoodsOfALostContainerAndKindsGoneFromTheSheetsLoad)
{
    EngineKit saved;
    NewGame(saved);
    GOM& gom = *saved.Ptrs().m_gom;
    const boost::shared_ptr<VGO> bead = gom.CreateObject(ObjInfo("Trinket", "Bead"), 4, 6, -1);
    const boost::shared_ptr<VGO> relic = gom.CreateObject(ObjInfo("Trinket", "Shell"), 7, 2, -1);
    ASSERT_TRUE(bead && relic);
    bead->StoreContainerID(777777);
    relic->m_name = "Vanished";
    saved.engine->SaveGame("Damaged");

    EngineKit kit;
    LoadCopy(saved, kit, "Damaged");
    GOM& loaded = *kit.Ptrs().m_gom;
    const boost::shared_ptr<VGO> loadedBead = loaded.GetObject(bead->m_id);
    const boost::shared_ptr<VGO> loadedRelic = loaded.GetObject(relic->m_id);
    ASSERT_TRUE(loadedBead && loadedRelic);
    EXPECT_EQ(
        Count(kit.Log(), "ALERT: Loaded object's container is gone: " + std::to_string(bead->m_id)),
        1);
    EXPECT_EQ(loadedBead->GetPos(), sf::Vector2i(4, 6));
    const std::vector<int> onCell = kit.Ptrs().m_localMap->m_cells[4][6].GetObjectIDs();
    EXPECT_EQ(std::count(onCell.begin(), onCell.end(), bead->m_id), 1);
    EXPECT_EQ(loadedRelic->GetPos(), sf::Vector2i(7, 2));

    Play(kit, 10);
    EXPECT_TRUE(loaded.GetObject(relic->m_id));
}

// A patch centred off the map is dropped as the map loads, so the hourly patch update never
// looks round it; a stockpile keeps its cell off the map, and counting its stock skips it.
TEST(DamagedSave, PatchCentresAndStockpileCellsOffTheMapLoadIntoAWorldThatPlaysOn)
{
    MapData world = TestMap();
    world.m_biome = "Default"; // with flora and resource patches
    EngineKit saved;
    NewGame(saved, world);
    GOM& gom = *saved.Ptrs().m_gom;
    LocalMap& map = *saved.Ptrs().m_localMap;
    const std::vector<ResourceData>& kinds = gom.GetSpawner().m_resources;
    ASSERT_FALSE(kinds.empty());
    map.PlaceResourcePatch(40, 3, kinds.front()); // the 32 x 16 map ends at column 31
    const std::size_t patches = map.GetResourcePatches().size();
    UserTribe& tribe = saved.Tribe();
    const int pile = tribe.GetDefaultStockpile();
    tribe.AddStockpileCell(6, 5, pile);
    tribe.AddStockpileCell(35, 12, pile);
    ASSERT_TRUE(gom.CreateObject(ObjInfo("Wood", "Twig"), 6, 5, -1));
    saved.engine->SaveGame("Damaged");

    EngineKit kit;
    kit.ClearLog();
    LoadCopy(saved, kit, "Damaged");
    const LocalMap& loaded = *kit.Ptrs().m_localMap;
    EXPECT_EQ(Count(kit.Log(), "ALERT: Resource patch off map: 40 3"), 1) << kit.Log();
    EXPECT_EQ(kit.Ptrs().m_localMap->GetResourcePatches().size(), patches - 1);
    EXPECT_FALSE(loaded.HasResourcePatch(40, 3));

    Play(kit, 3 * kit.Clock().GetTicksPerHour()); // three patch updates
    const OpenStockpile& loadedPile = *kit.Tribe().GetStockpile(pile);
    kit.ClearLog();
    EXPECT_EQ(loadedPile.CountStock(loaded, ObjInfo("Wood", "Twig")), 1);
    EXPECT_EQ(Count(kit.Log(), "ALERT: Stockpile cell outside the map, Food Pile: 35 12"), 1)
        << kit.Log();

    // Saved again, the stockpile still holds the cell and the patch stays gone.
    kit.engine->SaveGame("Again");
    EngineKit again;
    LoadCopy(kit, again, "Again");
    EXPECT_EQ(again.Ptrs().m_localMap->GetResourcePatches().size(), patches - 1);
    EXPECT_TRUE(again.Tribe().GetStockpile(pile)->HasCell(35, 12));
}

// Containers and their goods that disagree in a save are made to agree both ways as it loads,
// each repair one log line: a container lists its goods once and only goods that name it, goods
// name a container that lists them, no containers hold each other, and an object saved under
// another key is filed under its id; the world then plays on.
TEST(DamagedSave, ContainmentIsMadeConsistentBothWaysOnLoad)
{
    EngineKit saved;
    NewGame(saved);
    GOM& gom = *saved.Ptrs().m_gom;
    auto make = [&](const char* group, const char* name, int x, int y, int container = -1) {
        const boost::shared_ptr<VGO> object =
            gom.CreateObject(ObjInfo(group, name), x, y, container);
        EXPECT_TRUE(object);
        return object;
    };
    const boost::shared_ptr<VGO> basket = make("Bag", "Basket", 5, 5);
    const boost::shared_ptr<VGO> inside = make("Trinket", "Bead", 5, 5, basket->m_id);
    const boost::shared_ptr<VGO> onCell = make("Trinket", "Bead", 6, 5);
    const boost::shared_ptr<VGO> stray = make("Trinket", "Shell", 7, 5);
    const boost::shared_ptr<VGO> other = make("Bag", "Basket", 8, 5);
    const boost::shared_ptr<VGO> outer = make("Bag", "Basket", 9, 5);
    const boost::shared_ptr<VGO> inner = make("Bag", "Basket", 9, 5, outer->m_id);
    const boost::shared_ptr<VGO> misfiled = make("Wood", "Twig", 10, 5);
    basket->m_contents.push_back(inside->m_id); // listed twice
    basket->m_contents.push_back(onCell->m_id); // on its cell, and listed in the basket
    stray->StoreContainerID(other->m_id);       // names a basket that does not list it
    inner->m_contents.push_back(outer->m_id);   // the two hold each other
    outer->StoreContainerID(inner->m_id);
    const int key = misfiled->m_id;
    misfiled->m_id = 5000; // saved under its old key
    saved.engine->SaveGame("Damaged");

    EngineKit kit;
    kit.ClearLog();
    LoadCopy(saved, kit, "Damaged");
    const std::string log = kit.Log();
    auto line = [](const std::string& text, int id) {
        return "ALERT: " + text + ": " + std::to_string(id);
    };
    EXPECT_EQ(Count(log, line("Loaded content listed twice", inside->m_id)), 1) << log;
    EXPECT_EQ(Count(log, line("Loaded content names another container", onCell->m_id)), 1);
    EXPECT_EQ(Count(log, line("Loaded object's container does not list it", stray->m_id)), 1);
    EXPECT_EQ(Count(log, line("Loaded containers hold each other, taken out", outer->m_id)), 1);
    EXPECT_EQ(Count(log, "ALERT: Object saved under another key, filed under its id: " +
                             std::to_string(key) + " 5000"),
              1);
    EXPECT_EQ(testing_support::ContainmentFaults(kit.Ptrs()), std::vector<std::string>());

    GOM& loaded = *kit.Ptrs().m_gom;
    EXPECT_EQ(loaded.GetObject(basket->m_id)->GetContents(), std::vector<int>{inside->m_id});
    const auto onCellIds = [&](const boost::shared_ptr<VGO>& object) {
        const sf::Vector2i at = loaded.GetObject(object->m_id)->GetPos();
        const std::vector<int> ids = kit.Ptrs().m_localMap->m_cells[at.x][at.y].GetObjectIDs();
        return std::count(ids.begin(), ids.end(), object->m_id);
    };
    EXPECT_EQ(onCellIds(onCell), 1);
    EXPECT_EQ(onCellIds(stray), 1);
    EXPECT_EQ(onCellIds(outer), 1);
    EXPECT_EQ(loaded.GetObject(inner->m_id)->GetContainerID(), outer->m_id);
    EXPECT_FALSE(loaded.GetObject(outer->m_id)->IsInContainer());
    ASSERT_TRUE(loaded.GetObject(5000));
    EXPECT_EQ(loaded.GetObject(5000)->GetName(), misfiled->GetName());
    EXPECT_GE(GOM::GetLastObjectID(), 5000);

    Play(kit, 10); // the walk in id order ends every tick
}

// A creature's step read out of range is clamped as it loads, and a direction that is none of the
// six is reported and dropped at the step: the creature stays and plays on.
TEST(DamagedSave, AStepOutOfRangeLoadsClampedAndABadDirectionIsDropped)
{
    EngineKit saved;
    NewGame(saved);
    const boost::shared_ptr<Mammal> wolf = Mammal::Create(
        ObjInitParams(6, 6, "Wolf", "Grey", saved.Ptrs()), FamilyParams{nullptr, 4, true});
    ASSERT_TRUE(wolf);
    wolf->m_motor.m_progress = 5000;
    wolf->m_motor.m_direction = 9;
    saved.engine->SaveGame("Damaged");

    EngineKit kit;
    kit.ClearLog();
    LoadCopy(saved, kit, "Damaged");
    const auto loaded =
        boost::dynamic_pointer_cast<Mammal>(kit.Ptrs().m_gom->GetObject(wolf->m_id));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(Count(kit.Log(), "ALERT: Motor progress out of range, clamped: 5000"), 1);
    EXPECT_EQ(loaded->m_motor.m_progress, 900);
    EXPECT_EQ(loaded->m_motor.GetCellAhead(), sf::Vector2i(6, 6));

    Play(kit, 10);
    EXPECT_EQ(Count(kit.Log(), "ERROR: Direction is: 9"), 1);
    EXPECT_EQ(loaded->m_motor.m_direction, -1);
    EXPECT_EQ(loaded->GetPos(), sf::Vector2i(6, 6));
}

// Goods a creature wears or holds that name no container come back to it as the save loads.
TEST(DamagedSave, WornAndHeldGoodsNamingNoContainerBelongToTheirCreatureAgain)
{
    EngineKit saved;
    NewGame(saved);
    const EnginePtrs& ptrs = saved.Ptrs();
    const boost::shared_ptr<Human> member =
        Human::Create(ObjInitParams(6, 6, "Homo", "Human", ptrs), FamilyParams{nullptr, 20, true});
    ASSERT_TRUE(member);
    const boost::shared_ptr<VGO> hat = ptrs.m_gom->CreateObject(ObjInfo("Hat", "Fur"), 6, 6, -1);
    ASSERT_TRUE(hat);
    ptrs.m_localMap->m_cells[6][6].UnaddObject(hat->m_id);
    ASSERT_TRUE(member->m_body.Wear(hat));
    member->CreateAndHold(ObjInfo("Weapon", "Spear"));
    const boost::shared_ptr<VGO> spear = member->GetContentByInfo(ObjInfo("Weapon", "Spear"));
    ASSERT_TRUE(spear);
    hat->StoreContainerID(-1);
    spear->StoreContainerID(987654);
    saved.engine->SaveGame("Damaged");

    EngineKit kit;
    kit.ClearLog();
    LoadCopy(saved, kit, "Damaged");
    const std::string log = kit.Log();
    for (const boost::shared_ptr<VGO>& goods : {hat, spear}) {
        EXPECT_EQ(Count(log, "ALERT: Loaded goods on a creature name another container: " +
                                 std::to_string(goods->m_id)),
                  1)
            << log;
        EXPECT_EQ(kit.Ptrs().m_gom->GetObject(goods->m_id)->GetContainerID(), member->m_id);
    }
    EXPECT_EQ(testing_support::ContainmentFaults(kit.Ptrs()), std::vector<std::string>());
    Play(kit, 10);
}
