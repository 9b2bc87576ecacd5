/*
 * Pins how many random numbers each map operation takes and from which of the four units: base,
 * map, water or extra. A table pairs an optional setup and an action with the expected counts.
 * Each row runs in a fresh world, and the counters are read just before and just after the action.
 * A second test replays the map unit with a mirror to check the order of draws, and samples many
 * cells to check the ranges.
 */
#include "support/TestWorld.h"
#include "world/ground/HeightGrid.h"

#include <gtest/gtest.h>

#include <functional>

using namespace testing_support;

namespace {

const int W = 32;
const int H = 16;

// Leaves no passable border cell, so a search for one runs through all its retries. With an open
// border the number of tries would depend on the numbers drawn.
void MakeEdgeImpassable(TestWorld& kit)
{
    for (int x = 0; x < W; ++x) {
        for (int y = 0; y < H; ++y) {
            if (kit.Map().IsEdgeCell(x, y))
                kit.Cell(x, y).SetPassable(false);
        }
    }
}

// Blocks the neighbours but not the cell itself, which is what the search gives back when none
// fits.
void MakeNeighboursImpassable(TestWorld& kit, int x, int y)
{
    for (const sf::Vector2i& cell : kit.Map().GetNeighbourCells(x, y)) {
        kit.Cell(cell.x, cell.y).SetPassable(false);
    }
}

// The table fills these fields by position, so their order matters. The setup may be null; the
// action must be callable, and may hold checks of its own.
struct DrawCase {
    const char* name;
    std::function<void(TestWorld&)> setup;
    std::function<void(TestWorld&)> action;
    TestWorld::Counts draws; // base, map, water, extra
};

} // namespace

TEST(MapDrawCounts, EveryOperationDrawsItsCountFromItsUnit)
{
    // The retry rows follow from the cost of one try. A random edge cell takes 3 draws, so 303
    // means 101 tries; a cell on a given side takes 1, so 101 draws mean 101 tries as well. The
    // radius searches give up after 32 tries of one draw each.
    const std::vector<DrawCase> cases = {
        {"RandomCell", nullptr, [](TestWorld& k) { k.Map().RandomCell(); }, {0, 2, 0, 0}},
        {"RandomEdgeCell",
         nullptr,
         [](TestWorld& k) { k.Map().RandomEdgeCell(true, false); },
         {0, 3, 0, 0}},
        {"RandomEdgeCell passable retry",
         MakeEdgeImpassable,
         [](TestWorld& k) { k.Map().RandomEdgeCell(true, true); },
         {0, 303, 0, 0}},
        {"RandomOnEdge",
         nullptr,
         [](TestWorld& k) { k.Map().RandomOnEdge(1, true, false); },
         {0, 1, 0, 0}},
        {"RandomOnEdge passable retry",
         MakeEdgeImpassable,
         [](TestWorld& k) { k.Map().RandomOnEdge(2, true, true); },
         {0, 101, 0, 0}},
        {"RandomOnEdge side 4",
         nullptr,
         [](TestWorld& k) {
             // No side has the number 4, yet the draw is taken before that shows. The result stays
             // at (0, 0) and an alert is logged.
             EXPECT_EQ(k.Map().RandomOnEdge(4, false, false), sf::Vector2i(0, 0));
             EXPECT_EQ(CountLines(k.Log(), "ALERT: RandomOnEdge not set"), 1);
         },
         {0, 1, 0, 0}},
        {"RandomOnTopOrBottomEdge",
         nullptr,
         [](TestWorld& k) { k.Map().RandomOnTopOrBottomEdge(); },
         {0, 1, 0, 1}},
        {"RandomPassableNeighbour none fits",
         [](TestWorld& k) { MakeNeighboursImpassable(k, 5, 5); },
         [](TestWorld& k) { EXPECT_EQ(k.Map().RandomPassableNeighbour(5, 5), sf::Vector2i(5, 5)); },
         {0, 1, 0, 0}},
        {"RandomFreeNeighbour",
         nullptr,
         [](TestWorld& k) { k.Map().RandomFreeNeighbour(5, 5); },
         {0, 1, 0, 0}},
        {"GetWaterNeighbour none fits",
         nullptr,
         [](TestWorld& k) { EXPECT_EQ(k.Map().GetWaterNeighbour(5, 5), sf::Vector2i(5, 5)); },
         {0, 1, 0, 0}},
        {"RandomCellInRadius all drowning",
         [](TestWorld& k) {
             for (const sf::Vector2i& c : TilesInRange(8, 8, 2, W, H)) {
                 // Every cell in range gets too much water to be accepted, so all 32 tries fail
                 // and the centre is returned.
                 k.Map().m_waterLayer.AddWater(c.x, c.y, 3);
             }
         },
         [](TestWorld& k) {
             EXPECT_EQ(k.Map().RandomCellInRadius(8, 8, 2, false), sf::Vector2i(8, 8));
         },
         {0, 32, 0, 0}},
        {"RandomWaterCellInRadius all dry",
         nullptr,
         [](TestWorld& k) {
             // With no water in range, the search also ends by returning its centre.
             EXPECT_EQ(k.Map().RandomWaterCellInRadius(8, 8, 2), sf::Vector2i(8, 8));
         },
         {0, 32, 0, 0}},
        {"RandomCellInRadius first try",
         nullptr,
         [](TestWorld& k) { k.Map().RandomCellInRadius(8, 8, 2, true); },
         {0, 1, 0, 0}},
        {"GetGroundImage with alternative",
         nullptr,
         [](TestWorld& k) { k.Map().m_groundLayer.GetGroundImage(2); },
         {0, 1, 0, 0}},
        {"GetGroundImage without",
         nullptr,
         [](TestWorld& k) { k.Map().m_groundLayer.GetGroundImage(1); },
         {0, 0, 0, 0}},
        {"RefreshGroundTile fixed ground",
         [](TestWorld& k) { k.Stack(3, 3, {4}); },
         [](TestWorld& k) {
             k.Map().RefreshGroundTile(3, 3);
             // Fixed ground may only face two ways, 0 or 2, and one base draw decides. Turning
             // ground takes two base draws, and ground with an alternative image adds one from the
             // map unit.
             const int orientation = k.Map().m_groundTiles.GetTile(3, 3, W).orientation;
             EXPECT_TRUE(orientation == 0 || orientation == 2);
         },
         {1, 0, 0, 0}},
        {"RefreshGroundTile turning ground",
         [](TestWorld& k) { k.Stack(3, 3, {1}); },
         [](TestWorld& k) { k.Map().RefreshGroundTile(3, 3); },
         {2, 0, 0, 0}},
        {"RefreshGroundTile with alternative",
         [](TestWorld& k) { k.Stack(3, 3, {2}); },
         [](TestWorld& k) { k.Map().RefreshGroundTile(3, 3); },
         {1, 1, 0, 0}},
        {"DrainFertilityNear corner",
         nullptr,
         [](TestWorld& k) { k.Map().m_groundLayer.DrainFertilityNear(0, 0, -1, 3); },
         {0, 3, 0, 0}},
        {"DrainFertilityNear inside",
         nullptr,
         [](TestWorld& k) { k.Map().m_groundLayer.DrainFertilityNear(6, 6, 1, 3); },
         {0, 7, 0, 0}},
        {"GenerateNoise",
         nullptr,
         [](TestWorld& k) {
             HeightGrid grid;
             // One draw per cell, 32 x 16 = 512. The two octaves reuse that field and draw nothing
             // more.
             grid.GenerateNoise(W, H, 0, 5, {3, 4}, k.Rand().m_mapRand);
         },
         {0, W * H, 0, 0}},
        {"UpdateGround",
         [](TestWorld& k) {
             // Three entries are set, and the update takes one water draw for each.
             k.Map().m_weather.m_coldEffects[1] = 5;
             k.Map().m_weather.m_coldEffects[40] = 6;
             k.Map().m_weather.m_coldEffects[99] = 7;
         },
         [](TestWorld& k) { k.Map().m_groundLayer.UpdateGround(); },
         {0, 0, 3, 0}},
        {"queries and segments",
         [](TestWorld& k) { k.Floor(3); },
         [](TestWorld& k) {
             // None of these calls may take a number from any unit, or merely asking about the map
             // would change what later random calls return.
             LocalMap& map = k.Map();
             map.IsPassable(4, 4);
             map.IsCellReserved(4, 4);
             map.GetNeighbourCells(4, 4);
             map.GetEdgeNeighbours(0, 4, true);
             map.GetEdgeCells(2);
             map.GetObjectIDsInArea(4, 4, 3);
             // The added object must not overflow its cell, since a spill would draw from the base
             // unit.
             map.IsVGOAdj(k.AddObject(4, 4, ObjType::eHuman), 5, 5, true);
             map.FindClosestFreeBuilding(4, 4, ObjInfo("Group", ""), 0.f);
             map.FindObjectCell(12345);
             map.GetTreeGrowChance(6, 6);
             map.GetBushGrowChance(6, 6);
             map.m_segments.MoveAnimal(7, 7, 77);
             map.GetAnimalsNear(7, 7);
             map.m_segments.RemoveAnimal(77);
         },
         {0, 0, 0, 0}},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld kit(TestWorld::MapStart(W, H));
        if (c.setup)
            c.setup(kit);
        // Read after the setup, so that any draws made while preparing the world are left out.
        const TestWorld::Counts before = kit.Draws();
        c.action(kit);
        const TestWorld::Counts after = kit.Draws();
        EXPECT_EQ(after.base - before.base, c.draws.base);
        EXPECT_EQ(after.map - before.map, c.draws.map);
        EXPECT_EQ(after.water - before.water, c.draws.water);
        EXPECT_EQ(after.extra - before.extra, c.draws.extra);
    }
}

TEST(MapDrawCounts, RandomCellsKeepTheirRanges)
{
    TestWorld kit(TestWorld::MapStart(W, H));
    RandUnit mirror;
    mirror.Seed(1234);
    // Skips the numbers used while the world was built, which brings the mirror level with the map
    // unit.
    for (int i = 0; i < kit.Rand().m_mapRand.GetCalls(); ++i)
        mirror.Next();
    // Drawn in two statements because C++ does not fix the order in which call arguments are
    // evaluated, and x must get the first number.
    const int r1 = mirror.Next();
    const int r2 = mirror.Next();
    EXPECT_EQ(kit.Map().RandomCell(), sf::Vector2i(r1 % (W - 1), r2 % (H - 1))); // x first

    bool sawOnEdgeCorner = false;
    for (int i = 0; i < 2000; ++i) {
        const sf::Vector2i cell = kit.Map().RandomCell();
        // The remainder is by W - 1 = 31 and H - 1 = 15, so x ends at 30 and y at 14: the last
        // column and row are never returned.
        EXPECT_LT(cell.x, W - 1);
        EXPECT_LT(cell.y, H - 1);
        const sf::Vector2i edge = kit.Map().RandomEdgeCell(false, false);
        EXPECT_TRUE(kit.Map().IsEdgeCell(edge.x, edge.y));
        // The corner (31, 15) is the border cell that RandomEdgeCell does not return.
        EXPECT_NE(edge, sf::Vector2i(W - 1, H - 1));
        const sf::Vector2i right = kit.Map().RandomOnEdge(1, false, false);
        EXPECT_EQ(right.x, W - 1);
        // Row 15 must turn up at least once in the 2000 rounds, which shows that this call, unlike
        // RandomCell, covers the full height.
        sawOnEdgeCorner = sawOnEdgeCorner || right.y == H - 1;
    }
    EXPECT_TRUE(sawOnEdgeCorner); // RandomOnEdge reaches every cell of its side
}
