/*
 * Builds small worlds with TestWorld and asks the map what its cells, objects and buildings allow:
 * edges, passability, reservation, adjacency, the closest bed, free volume and growth. Each test
 * makes its own kit, changes cells, layers or objects through it, and checks the answer straight
 * after. Changes pile up within a test, so a later check often rests on state an earlier step
 * left, and steps can't be reordered freely.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace testing_support;

TEST(MapQueries, EdgesAndEdgeNeighbours)
{
    TestWorld kit(TestWorld::MapStart(128, 64));
    LocalMap& map = kit.Map();
    EXPECT_TRUE(map.IsEdgeCell(0, 5));
    EXPECT_TRUE(map.IsEdgeCell(5, 63));
    EXPECT_TRUE(map.IsEdgeCell(127, 9));
    EXPECT_FALSE(map.IsEdgeCell(1, 1));

    using Cells = std::vector<sf::Vector2i>;
    // Neighbours here run along the edge: (1, 5) also touches (0, 5) but is left out as it lies
    // inland. With the last argument true, the blocked (0, 6) is dropped too.
    EXPECT_EQ(map.GetEdgeNeighbours(0, 5, false), (Cells{{0, 4}, {0, 6}}));
    kit.Cell(0, 6).SetPassable(false);
    EXPECT_EQ(map.GetEdgeNeighbours(0, 5, true), (Cells{{0, 4}}));

    // The top side of a 128 by 64 map has 128 cells. The left side runs downwards and ends at y
    // 63, and a side number of 4 gives an empty list.
    EXPECT_EQ(map.GetEdgeCells(MapSide::eTop).size(), 128u);
    EXPECT_EQ(map.GetEdgeCells(MapSide::eLeft).back(), sf::Vector2i(0, 63));
    EXPECT_EQ(map.GetEdgeCells(MapSide::eRight).front(), sf::Vector2i(127, 0));
    EXPECT_TRUE(map.GetEdgeCells(4).empty());

    EXPECT_EQ(map.GetNeighbourCells(0, 0), (Cells{{1, 0}, {0, 1}}));
    // The order is part of the contract, since vectors are compared item by item. Of the eight
    // cells around (1, 0), the three above the map are skipped and the diagonals (2, 1) and (0, 1)
    // are kept.
    EXPECT_EQ(LocalMap::GetNeighbourCellsIn(1, 0, 3, 3),
              (Cells{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}));
    EXPECT_TRUE(map.GetObjectIDsInArea(5, 5, 0).empty());
}

TEST(MapQueries, PassabilityAsksGroundThenBuildingThenCell)
{
    TestWorld kit(TestWorld::MapStart(32, 16));
    LocalMap& map = kit.Map();
    kit.Floor(3);
    EXPECT_TRUE(map.IsPassable(4, 4));

    kit.Stack(4, 4, {4}); // Cliff on top
    EXPECT_FALSE(map.IsPassable(4, 4));

    auto wall = kit.AddBuilding(6, 6, ObjType::eStructure);
    wall->SetImpassable(true);
    EXPECT_FALSE(map.IsPassable(6, 6));
    // The answer follows the building's flag both ways, so clearing it must open the cell again.
    wall->SetImpassable(false);
    EXPECT_TRUE(map.IsPassable(6, 6));

    kit.Cell(8, 8).SetPassable(false);
    EXPECT_FALSE(map.IsPassable(8, 8));
}

// A cell is held by a plant or a resource while one is listed there, through the ways objects
// come, go, move, die and are carried off; a scan of what the cell lists is the oracle.
TEST(MapQueries, ACellsPlantsAndResourcesFollowItsObjects)
{
    TestWorld kit(TestWorld::ShippedStart(12, 10, 4321, false));
    // An ASSERT leaves only the function it is in, here the lambda: a mismatch ends this scan but
    // the test goes on to its next step. The trace tells which step failed.
    const auto expectAsScan = [&kit](const std::string& step) {
        SCOPED_TRACE(step);
        for (int x = 0; x < kit.Width(); ++x) {
            for (int y = 0; y < kit.Height(); ++y) {
                const auto objects = kit.Cell(x, y).GetVGOOnCell();
                const bool held = std::any_of(objects.begin(), objects.end(), [](const auto& o) {
                    return o->m_category == ObjType::ePlant || o->m_category == ObjType::eResource;
                });
                ASSERT_EQ(kit.Cell(x, y).HasPlantOrResource(), held) << x << "," << y;
            }
        }
    };
    const auto oak = kit.Create("Tree", "Oak", 2, 2);
    const auto flint = kit.Create("Deposit", "Flint", 3, 3);
    const auto twig = kit.Create("Wood", "Twig", 4, 4);
    // Shares (3, 3) with the flint on purpose. When the flint moves to (5, 5), the cell must still
    // count as held because of this tree, so a departure can't simply clear the answer.
    const auto second = kit.Create("Tree", "Oak", 3, 3);
    ASSERT_TRUE(oak && flint && twig && second);
    expectAsScan("made");
    flint->PlaceOnCell(3, 3, 5, 5);
    twig->PlaceOnCell(4, 4, 3, 3);
    expectAsScan("moved");
    // A dead object waits for ProcessRemovals, so the cell is compared both in between and after
    // the removal.
    oak->Die(0);
    expectAsScan("dead, not yet gone");
    kit.Gom().ProcessRemovals();
    expectAsScan("gone");
    twig->AddContent(second->m_id);
    expectAsScan("carried");
    twig->RemoveContent(second->m_id);
    second->DropContentAt(6, 6);
    expectAsScan("dropped");
    kit.Cell(6, 6).UnaddObject(second->m_id);
    expectAsScan("unadded");
}

TEST(MapQueries, ReservedCells)
{
    TestWorld kit(TestWorld::MapStart(32, 16));
    LocalMap& map = kit.Map();
    kit.AddBuilding(2, 2, ObjType::eHome);
    kit.AddObject(4, 4, ObjType::ePlant);
    kit.AddObject(5, 5, ObjType::eResource);
    kit.AddObject(6, 6, ObjType::eWood, 1.f);
    EXPECT_TRUE(map.IsCellReserved(2, 2));
    EXPECT_TRUE(map.IsCellReserved(4, 4));
    EXPECT_TRUE(map.IsCellReserved(5, 5));
    // Wood lying on a cell doesn't reserve it, unlike the building, plant and resource above.
    EXPECT_FALSE(map.IsCellReserved(6, 6));
    // Coordinates off the map, x -1 and x 32 on a width of 32, answer false.
    EXPECT_FALSE(map.IsCellReserved(-1, 3));
    EXPECT_FALSE(map.IsCellReserved(32, 3));
}

TEST(MapQueries, ObjectAdjacency)
{
    TestWorld kit(TestWorld::MapStart(32, 16));
    LocalMap& map = kit.Map();
    auto here = kit.AddObject(5, 5, ObjType::eWood, 1.f);
    here->m_reservedTaskID = 7;
    EXPECT_TRUE(map.IsVGOAdj(here, 5, 5, true)); // its own cell, reserved or not

    auto next = kit.AddObject(5, 4, ObjType::eWood, 1.f); // north of (5, 5)
    next->m_reservedTaskID = 3;
    EXPECT_TRUE(map.IsVGOAdj(next, 5, 5, false));
    // With the last argument true, a neighbour reserved by a task doesn't count; a task id of -1
    // means unreserved and it counts again.
    EXPECT_FALSE(map.IsVGOAdj(next, 5, 5, true));
    next->m_reservedTaskID = -1;
    EXPECT_TRUE(map.IsVGOAdj(next, 5, 5, true));
    EXPECT_FALSE(map.IsVGOAdj(next, 9, 9, false));

    // Emptied first so that the count below covers this one call.
    kit.ClearLog();
    EXPECT_FALSE(map.IsVGOAdj(nullptr, 5, 5, false));
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: isvgoadj given null obj"), 1);
}

TEST(MapQueries, ClosestFreeBuildingTieGoesToTheLater)
{
    TestWorld kit(TestWorld::MapStart(32, 16));
    LocalMap& map = kit.Map();
    const ObjInfo bed("Group", "");
    auto first = kit.AddBuilding(10, 5, ObjType::eBed);
    auto second = kit.AddBuilding(6, 5, ObjType::eBed);
    first->m_maxVolume = second->m_maxVolume = 2.f;
    // Both beds are two cells from (8, 5), at x 10 and x 6, and both have room for 1, so only the
    // tie rule decides.
    EXPECT_EQ(map.FindClosestFreeBuilding(8, 5, bed, 1.f), second);

    second->m_occupant = 12;
    EXPECT_EQ(map.FindClosestFreeBuilding(8, 5, bed, 1.f), first);
    first->m_maxVolume = 0.5f;
    EXPECT_EQ(map.FindClosestFreeBuilding(8, 5, bed, 1.f), nullptr);
    // The first bed is free and has room for a volume of 0, so it is the other info alone that
    // rules it out.
    EXPECT_EQ(map.FindClosestFreeBuilding(8, 5, ObjInfo("Other", ""), 0.f), nullptr);
}

TEST(MapQueries, BuildingFreeVolumeNeverBelowZero)
{
    TestWorld kit(TestWorld::MapStart(32, 16));
    auto hut = kit.AddBuilding(3, 3, ObjType::eHome);
    hut->m_maxVolume = 2.f;
    auto a = kit.AddObject(3, 4, ObjType::eWood, 1.5f);
    auto b = kit.AddObject(3, 5, ObjType::eWood, 1.f);
    // 1.5 and 1 make 2.5 in a hut that holds 2, which would leave -0.5 but is held at 0. The id
    // 9999 belongs to no object made here and adds nothing.
    hut->m_contents = {a->m_id, 9999, b->m_id};
    EXPECT_FLOAT_EQ(hut->GetFreeVolume(), 0.f);
    hut->m_contents = {a->m_id};
    EXPECT_FLOAT_EQ(hut->GetFreeVolume(), 0.5f);
}

TEST(MapQueries, GrowChances)
{
    TestWorld kit(TestWorld::MapStart(32, 16));
    LocalMap& map = kit.Map();
    LayerGround& ground = map.m_groundLayer;
    auto tribe = kit.Gom().m_tribeM.m_userTribe;
    tribe->ResizeInfluence(32, 16);
    kit.Floor(2); // Loam: base fertility 3

    ground.SetFertility(4, 4, 5);
    EXPECT_NEAR(map.GetTreeGrowChance(4, 4), 0.42f, 1e-6);
    map.m_weather.m_season = 3;
    // Season 3 cuts the chance to a seventh, 0.42 to 0.06. Influence then cuts it to a quarter,
    // 0.06 to 0.015, and back in season 0 the quarter alone gives 0.42 / 4 = 0.105.
    EXPECT_NEAR(map.GetTreeGrowChance(4, 4), 0.06f, 1e-6);
    tribe->SetInfluence(4, 4, 1);
    EXPECT_NEAR(map.GetTreeGrowChance(4, 4), 0.015f, 1e-6);
    map.m_weather.m_season = 0;
    EXPECT_NEAR(map.GetTreeGrowChance(4, 4), 0.105f, 1e-6);

    // A fresh cell without influence, so the tree chance differs from the first 0.42 only through
    // the saturation of 2.
    ground.SetFertility(6, 6, 5);
    map.m_waterLayer.AddSaturation(6, 6, 2);
    EXPECT_NEAR(map.GetBushGrowChance(6, 6), 0.45f, 1e-6);
    EXPECT_NEAR(map.GetTreeGrowChance(6, 6), 0.44f, 1e-6);

    // Each condition alone stops growth.
    map.m_waterLayer.AddWater(6, 6, 1);
    map.m_waterLayer.m_ice.Set(6, 6, 1);
    EXPECT_EQ(map.GetTreeGrowChance(6, 6), 0.f);
    // The task stops growth on its own cell only: (8, 9) beside it still grows until a plant
    // stands there.
    kit.FileTask(TaskState::eConstruct, 8, 8);
    EXPECT_EQ(map.GetTreeGrowChance(8, 8), 0.f);
    EXPECT_GT(map.GetTreeGrowChance(8, 9), 0.f);
    kit.AddObject(8, 9, ObjType::ePlant);
    EXPECT_EQ(map.GetBushGrowChance(8, 9), 0.f);
    kit.Stack(10, 10, {5}); // Dust: fertility 0.6 counts as 0
    // Added fertility doesn't make up for ground whose own fertility counts as 0.
    ground.SetFertility(10, 10, 5);
    EXPECT_EQ(map.GetBushGrowChance(10, 10), 0.f);
    kit.Cell(12, 12).SetPassable(false);
    EXPECT_EQ(map.GetTreeGrowChance(12, 12), 0.f);
}
