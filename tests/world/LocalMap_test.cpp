/*
 * Checks a LocalMap through a TestWorld that each test builds anew, so nothing carries over
 * between tests. The first two tests read sizes, capacity, scale and sounds straight after
 * construction. The others change lights, buildings, water, overlays and fires through the map,
 * then read the result back from the cells, the water layer, the shader slots or the removal
 * queue. Within a test the steps build on one another, so their order matters.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace testing_support;

TEST(LocalMap, NewMapOf128By64)
{
    TestWorld kit(TestWorld::MapStart(128, 64));
    const LocalMap& map = kit.Map();
    ASSERT_EQ(map.m_cells.size(), 128u);
    for (int x = 0; x < 128; ++x) {
        ASSERT_EQ(map.m_cells[x].size(), 64u);
        for (int y = 0; y < 64; ++y)
            ASSERT_EQ(map.m_cells[x][y].GetPos(), sf::Vector2i(x, y));
    }
    // One tile id per cell: 128 x 64 = 8192.
    EXPECT_EQ(map.m_groundTileIds.size(), 8192u);
    EXPECT_EQ(map.m_waterTileIds.size(), 8192u);
    for (const TileLayer* layer : {&map.m_groundTiles, &map.m_waterTiles}) {
        EXPECT_EQ(layer->GetChunksAcross(), 4);
        EXPECT_EQ(layer->GetChunksDown(), 4);
        EXPECT_EQ(layer->GetInitCalls(), 1);
    }
    // The spill tests for map cells rely on this same capacity of 5.
    EXPECT_FLOAT_EQ(map.m_cellCapacity, 5.f);
    EXPECT_FLOAT_EQ(map.GetCellScale(), 1.f);
    EXPECT_EQ(CountLines(kit.Log(), "SegmentDim: 8 4"), 1);
    EXPECT_EQ(map.m_weather.m_temperatures.size(), 128u);
    EXPECT_EQ(map.m_waterLayer.GetMaxWater(), 4);
    // The map type's own night loop; its day loop from the gen level.
    EXPECT_EQ(map.m_daySound, "fixtureDay");
    EXPECT_EQ(map.m_nightSound, "fixtureNight");
}

TEST(LocalMap, SoundWithoutAnyElementIsEmpty)
{
    // With this map type the night loop comes out as an empty string, while the day loop is still
    // found.
    TestWorld kit(TestWorld::MapStart(32, 16, "Bare"));
    EXPECT_EQ(kit.Map().m_daySound, "fixtureDay");
    EXPECT_EQ(kit.Map().m_nightSound, "");
}

TEST(LocalMap, LightSlots)
{
    TestWorld kit(TestWorld::MapStart(32, 16));
    LocalMap& map = kit.Map();
    // Marks an unused slot. It lies off the map, so it cannot be mistaken for a lit cell.
    const sf::Vector2i freeSlot(-99, -99);
    EXPECT_EQ(kit.Shaders().GetLightSlots(), std::vector<sf::Vector2i>(8, freeSlot));

    map.AddLight(0, 5); // column 0 is a taken slot, not a free one
    map.AddLight(3, 5);
    map.AddLight(3, 5);
    std::vector<sf::Vector2i> slots = kit.Shaders().GetLightSlots();
    EXPECT_EQ(slots[0], sf::Vector2i(0, 5));
    EXPECT_EQ(slots[1], sf::Vector2i(3, 5));
    EXPECT_EQ(slots[2], sf::Vector2i(3, 5));

    map.RemoveLight(3, 5); // every slot holding the cell
    slots = kit.Shaders().GetLightSlots();
    EXPECT_EQ(slots[1], freeSlot);
    EXPECT_EQ(slots[2], freeSlot);

    // Slot 0 is still taken, so seven lights fill slots 1 to 7 from the lowest up: (10, 1) lands
    // in slot 1 and (16, 1) in slot 7.
    for (int i = 0; i < 7; ++i)
        map.AddLight(10 + i, 1);
    map.AddLight(20, 2); // a ninth light finds no slot
    slots = kit.Shaders().GetLightSlots();
    EXPECT_EQ(slots[0], sf::Vector2i(0, 5));
    EXPECT_EQ(slots[1], sf::Vector2i(10, 1));
    EXPECT_EQ(slots[7], sf::Vector2i(16, 1));
    EXPECT_EQ(std::count(slots.begin(), slots.end(), sf::Vector2i(20, 2)), 0);
}

TEST(LocalMap, NeighbourActionsStayInTheMap)
{
    TestWorld kit(TestWorld::MapStart(32, 16));
    LocalMap& map = kit.Map();
    auto hall = kit.AddBuilding(20, 10, ObjType::eMeeting);
    // At a corner some neighbours fall off the map and are skipped. The centre cell itself gets no
    // building.
    map.SetBuildingAround(0, 0, hall);
    EXPECT_FALSE(kit.Cell(0, 0).HasBuilding());
    EXPECT_EQ(kit.Cell(1, 0).GetBuildingID(), hall->m_id);
    EXPECT_EQ(kit.Cell(0, 1).GetBuildingID(), hall->m_id);
    map.RemoveBuildingAround(0, 0);
    EXPECT_FALSE(kit.Cell(1, 0).HasBuilding());

    map.FloodAround(31, 0);
    EXPECT_EQ(map.m_waterLayer.GetWater(30, 0), 4);
    EXPECT_EQ(map.m_waterLayer.GetWater(31, 1), 4);
    EXPECT_EQ(map.m_waterLayer.GetWater(30, 1), 4);
    EXPECT_EQ(map.m_waterLayer.GetWater(31, 0), 0);
}

TEST(LocalMap, OverlaysForbiddenFiresPatchesAndScale)
{
    TestWorld kit(TestWorld::MapStart(32, 16));
    LocalMap& map = kit.Map();
    map.SetCellOverlay(-1, 3, "TaskX", false);
    map.SetCellOverlay(2, 3, "TaskX", false);
    EXPECT_EQ(kit.Cell(2, 3).GetOverlays().size(), 1u);
    // The scale changes after TaskX was added, so the loop below covers a sprite that already
    // existed as well as a new one.
    map.SetCellScale(0.4f);
    map.SetCellOverlay(2, 3, "TaskY", true);
    for (const sf::Sprite& sprite : kit.Cell(2, 3).GetOverlaySprites()) {
        EXPECT_FLOAT_EQ(sprite.getScale().x, 0.4f);
    }
    map.ClearCellOverlay(2, 3, "TaskX");
    EXPECT_EQ(kit.Cell(2, 3).GetOverlays().front().first, "TaskY");

    auto log = kit.AddObject(4, 4, ObjType::eWood, 1.f);
    map.SetCellObjectsForbidden(4, 4, true);
    EXPECT_FALSE(log->IsFree());
    map.SetCellObjectsForbidden(4, 4, false);
    EXPECT_TRUE(log->IsFree());

    map.RemoveFireAt(5, 5);
    EXPECT_TRUE(kit.Gom().m_removeQueue.empty());
    auto fire = kit.AddObject(5, 5, ObjType::eFire);
    map.RemoveFireAt(5, 5);
    // A repeated call must not queue the fire's id a second time.
    map.RemoveFireAt(5, 5);
    EXPECT_EQ(kit.Gom().m_removeQueue, std::list<int>{fire->m_id});

    map.PlaceResourcePatch(6, 7, ResourceData(ObjInfo("Rock", "Boulder"), 0.2f));
    EXPECT_TRUE(map.HasResourcePatch(6, 7));
    // The swapped coordinates would catch a mix-up of x and y.
    EXPECT_FALSE(map.HasResourcePatch(7, 6));
    EXPECT_EQ(map.GetResourcePatches().front().second.m_info.m_name, "Boulder");
}
