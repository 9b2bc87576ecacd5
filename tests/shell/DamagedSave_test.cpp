// A save whose objects were damaged still loads into a world that plays on: objects off the map
// stand on its nearest cell, ids naming nothing are dropped with a log line.

#include "EngineKit.h"

#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

using namespace engine_test;

TEST(DamagedSave, ObjectsOffTheMapAndIdsNamingNothingLoadIntoAWorldThatPlaysOn)
{
    EngineKit saved;
    saved.NewGame();
    GOM& gom = *saved.Ptrs().m_gom;
    const boost::shared_ptr<VGO> lost = gom.CreateObject(ObjInfo("Trinket", "Shell"), 3, 3, -1);
    const boost::shared_ptr<VGO> basket = gom.CreateObject(ObjInfo("Bag", "Basket"), 5, 5, -1);
    ASSERT_TRUE(lost && basket);
    lost->m_pos = sf::Vector2i(-4, 40); // the 32 x 16 map ends at row 15
    basket->m_contents.push_back(999999);
    gom.m_removeQueue.push_back(888888);
    saved.engine->SaveGame("Damaged");

    EngineKit kit;
    kit.dir.WriteFile("log.txt", "");
    fs::copy(saved.dir.Path() + "/saves", kit.dir.Path() + "/saves", fs::copy_options::recursive);
    kit.LoadGame("Damaged");
    GOM& loaded = *kit.Ptrs().m_gom;
    const std::string log = kit.Log();
    EXPECT_EQ(Count(log, "ALERT: Loaded object off map: " + std::to_string(lost->m_id)), 1)
        << log;
    const boost::shared_ptr<VGO> found = loaded.GetObject(lost->m_id);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetPos(), sf::Vector2i(0, 15));
    const std::vector<int> ids = kit.Ptrs().m_localMap->m_cells[0][15].GetObjectIDs();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), lost->m_id), 1);

    kit.engine->SetUserPause(false);
    kit.engine->SetUpdateFPSTarget(0);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(kit.engine->LogicPass());
    EXPECT_EQ(Count(kit.Log(), "ALERT: Removing from list, but already removed!: 888888"), 1);
    EXPECT_TRUE(loaded.m_removeQueue.empty());
    const boost::shared_ptr<VGO> loadedBasket = loaded.GetObject(basket->m_id);
    ASSERT_TRUE(loadedBasket);
    EXPECT_EQ(std::count(loadedBasket->m_contents.begin(), loadedBasket->m_contents.end(),
                         999999),
              0);
}

// A container lost from the save leaves its goods standing on their own cell, and a kind gone
// from the sheets still loads and plays on.
TEST(DamagedSave, GoodsOfALostContainerAndKindsGoneFromTheSheetsLoad)
{
    EngineKit saved;
    saved.NewGame();
    GOM& gom = *saved.Ptrs().m_gom;
    const boost::shared_ptr<VGO> bead = gom.CreateObject(ObjInfo("Trinket", "Bead"), 4, 6, -1);
    const boost::shared_ptr<VGO> relic = gom.CreateObject(ObjInfo("Trinket", "Shell"), 7, 2, -1);
    ASSERT_TRUE(bead && relic);
    bead->StoreContainerID(777777);
    relic->m_name = "Vanished";
    saved.engine->SaveGame("Damaged");

    EngineKit kit;
    fs::copy(saved.dir.Path() + "/saves", kit.dir.Path() + "/saves", fs::copy_options::recursive);
    kit.LoadGame("Damaged");
    GOM& loaded = *kit.Ptrs().m_gom;
    const boost::shared_ptr<VGO> loadedBead = loaded.GetObject(bead->m_id);
    const boost::shared_ptr<VGO> loadedRelic = loaded.GetObject(relic->m_id);
    ASSERT_TRUE(loadedBead && loadedRelic);
    EXPECT_EQ(Count(kit.Log(), "ALERT: Loaded object's container is gone: " +
                                   std::to_string(bead->m_id)),
              1);
    EXPECT_EQ(loadedBead->GetPos(), sf::Vector2i(4, 6));
    const std::vector<int> onCell = kit.Ptrs().m_localMap->m_cells[4][6].GetObjectIDs();
    EXPECT_EQ(std::count(onCell.begin(), onCell.end(), bead->m_id), 1);
    EXPECT_EQ(loadedRelic->GetPos(), sf::Vector2i(7, 2));

    kit.engine->SetUserPause(false);
    kit.engine->SetUpdateFPSTarget(0);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(kit.engine->LogicPass());
    EXPECT_TRUE(loaded.GetObject(relic->m_id));
}
