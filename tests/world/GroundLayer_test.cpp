/*
 * Pins down how LayerGround changes the stack of ground levels in a cell and what follows from it:
 * height, extraction count, movement, fertility, tile shade. Each test builds its own 32 x 16
 * world, sets up cells through kit.Stack, calls the layer and reads the cells back. Where chance
 * is involved, the number of draws from the generator is checked too, so adding or dropping a draw
 * in the layer breaks a test even if the cells come out the same. Refused operations are
 * recognised by their line in the log.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {
// Does not reorder anything; the name marks the order at the call. GetStack lists the top level
// first, while kit.Stack takes the bottom level first, so {1, 3} there reads {3, 1} here.
std::list<int> TopFirst(std::initializer_list<int> ids)
{
    return std::list<int>(ids);
}
} // namespace

TEST(GroundLayer, ExtractionRemovesAUsedUpLevelAndRetiles)
{
    TestWorld kit(TestWorld::MapStart(32, 16));
    LayerGround& ground = kit.Map().m_groundLayer;
    kit.Stack(4, 4, {1, 3, 3});
    // With a count of 1, one extraction uses up the top level.
    ground.SetExtractable(4, 4, 1);
    const int baseDraws = kit.Rand().m_baseRand.GetCalls();

    // The count goes from 1 to 0, so the upper Turf goes. The Turf beneath becomes the top and
    // brings a fresh count of 5.
    ground.ExtractGround(4, 4, -1);
    EXPECT_EQ(ground.GetStack(4, 4), TopFirst({3, 1}));
    EXPECT_EQ(ground.GetHeight(4, 4), 2);
    EXPECT_EQ(ground.GetExtractable(4, 4), 5);                  // Turf's count
    EXPECT_EQ(kit.Rand().m_baseRand.GetCalls(), baseDraws + 2); // Turf may turn: two draws

    // An extraction that leaves the count above 0 changes nothing else.
    ground.ExtractGround(4, 4, -1);
    EXPECT_EQ(ground.GetExtractable(4, 4), 4);
    EXPECT_EQ(ground.GetHeight(4, 4), 2);
}

TEST(GroundLayer, LastLevelStaysAndItsCountIsRefilled)
{
    TestWorld kit(TestWorld::MapStart(32, 16));
    LayerGround& ground = kit.Map().m_groundLayer;
    kit.Stack(2, 2, {2});
    kit.ClearLog();
    // Removing a level directly from a cell with one level is refused with an error, and the
    // height stays 1.
    ground.RemoveHeightLevel(2, 2);
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: cannot remove any more heightlevels: 2 2"), 1);
    EXPECT_EQ(ground.GetHeight(2, 2), 1);

    ground.SetExtractable(2, 2, 1);
    // The count reaches 0 here too, but there is no level beneath to uncover, so the stack stays
    // as it is.
    ground.ExtractGround(2, 2, -1);
    EXPECT_EQ(ground.GetStack(2, 2), TopFirst({2}));
    EXPECT_EQ(ground.GetExtractable(2, 2), 4); // refilled from Loam
}

TEST(GroundLayer, HeightChangesFollowTheTop)
{
    TestWorld kit(TestWorld::MapStart(32, 16));
    LayerGround& ground = kit.Map().m_groundLayer;
    kit.Stack(6, 6, {1, 2});
    EXPECT_EQ(ground.GetCellMoveMods(6, 6), std::make_pair(0.5f, -0.25f));
    // New levels repeat the top one: three more Loam on a height of 2 make 5.
    ground.ChangeHeight(6, 6, 3);
    EXPECT_EQ(ground.GetStack(6, 6), TopFirst({2, 2, 2, 2, 1}));
    EXPECT_EQ(ground.GetHeight(6, 6), 5);

    // Four of the five levels go, which leaves the Bedrock. The cell's movement values must follow
    // the new top, or it would keep Loam's.
    ground.ChangeHeight(6, 6, -4);
    EXPECT_EQ(ground.GetStack(6, 6), TopFirst({1}));
    EXPECT_EQ(ground.GetGroundID(6, 6), 1);
    EXPECT_EQ(ground.GetCellMoveMods(6, 6), std::make_pair(0.f, 0.f));
    EXPECT_EQ(kit.Cell(6, 6).GetMoveCost(), 1.f);
}

// A cell without levels is a valid state: lookups answer with id 0 or an empty name and log
// nothing, while changes are refused with an error.
TEST(GroundLayer, EmptyStackAnswersNoGroundAndRefusesToGrow)
{
    TestWorld kit(TestWorld::MapStart(32, 16));
    LayerGround& ground = kit.Map().m_groundLayer;
    kit.ClearLog();
    EXPECT_EQ(ground.GetGroundID(1, 1), 0);
    EXPECT_EQ(ground.GetGroundNameAt(1, 1), "");
    EXPECT_FALSE(ground.IsEdibleAt(1, 1));
    EXPECT_EQ(kit.Log(), "");

    // Growing repeats the top level, and an empty cell has none to repeat.
    ground.ChangeHeight(1, 1, 2);
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: cannot add height level to empty cell: 1 1"), 1);
    ground.RemoveHeightLevel(1, 1);
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: cannot remove any more heightlevels: 1 1"), 1);
    EXPECT_EQ(ground.GetHeight(1, 1), 0);
    EXPECT_EQ(ground.GetLevelCount(1, 1), 0);
}

TEST(GroundLayer, UnknownIdIsReportedOncePerSetUp)
{
    TestWorld kit(TestWorld::MapStart(32, 16));
    LayerGround& ground = kit.Map().m_groundLayer;
    // The fixture's ids run from 1 to 5, so 9 is unknown. Two cells use it, to show that the
    // report is made per id and not per cell.
    kit.Stack(3, 3, {9});
    kit.Stack(4, 3, {9});
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ground.GetGroundDataAt(3, 3).GetGroundID(), 0);
        EXPECT_TRUE(kit.Map().IsPassable(4, 3));
    }
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: GroundID not found: 9"), 1);
    // Reading the layers again forgets which ids were reported, so the next lookup logs a second
    // line. The log is not cleared in between, hence 2.
    ground.LoadXML(kit.Ptrs());
    ground.GetGroundData(9);
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: GroundID not found: 9"), 2);
}

TEST(GroundLayer, FertilityDrainsToMinusOneAndReturnsUpToBasePlusTwo)
{
    TestWorld kit(TestWorld::MapStart(32, 16));
    LayerGround& ground = kit.Map().m_groundLayer;
    kit.Stack(5, 5, {3}); // Turf, base fertility 5
    struct Case {
        int before, d, after;
    };
    // The limits are -1 and 5 + 2 = 7. From 6, adding 3 would give 9 and stops at 7; from -1,
    // taking 1 stays at -1. A value already above the limit is not pulled down: 9 stays 9.
    const Case cases[] = {
        {0, -1, -1}, {-1, -1, -1}, {3, -2, 1}, {6, 3, 7}, {7, 1, 7}, {9, 1, 9}, {2, 0, 2},
    };
    for (const Case& c : cases) {
        ground.SetFertility(5, 5, c.before);
        ground.DrainFertility(5, 5, c.d);
        EXPECT_EQ(ground.GetFertility(5, 5), c.after) << c.before << " by " << c.d;
    }
}

TEST(GroundLayer, DrainFertilityNearDrawsOncePlusOncePerNeighbour)
{
    TestWorld kit(TestWorld::MapStart(32, 16));
    LayerGround& ground = kit.Map().m_groundLayer;
    // The count is taken just before the call, so draws made while the world was built do not
    // matter.
    int draws = kit.Rand().m_mapRand.GetCalls();
    ground.DrainFertilityNear(0, 0, -1, 6); // corner: two neighbours in the map
    EXPECT_EQ(kit.Rand().m_mapRand.GetCalls(), draws + 3);
    EXPECT_EQ(ground.GetFertility(1, 0), -1);
    EXPECT_EQ(ground.GetFertility(0, 1), -1);
    // The cell named in the call is the centre; its neighbours are drained, not the cell itself.
    EXPECT_EQ(ground.GetFertility(0, 0), 0);

    draws = kit.Rand().m_mapRand.GetCalls();
    // The draws are made even when the last argument lets no neighbour be drained: 1 + 3 = 4.
    ground.DrainFertilityNear(31, 0, -1, 0); // odd corner column: three, none drained at k 0
    EXPECT_EQ(kit.Rand().m_mapRand.GetCalls(), draws + 4);
    EXPECT_EQ(ground.GetFertility(30, 0), 0);
}

TEST(GroundLayer, SmoothAroundBringsNeighboursDownInTerraces)
{
    TestWorld kit(TestWorld::MapStart(32, 16));
    LayerGround& ground = kit.Map().m_groundLayer;
    // Stacks below are put on top of this floor, so a stack of one level gives height 2 and one of
    // four gives 5.
    kit.Floor(1);
    kit.Stack(4, 4, {1});          // centre: height 2
    kit.Stack(4, 3, {1, 1, 1, 1}); // its north neighbour: 5
    kit.Stack(4, 2, {1, 1});       // 3: one step above the lowered neighbour, stays
    kit.Stack(5, 2, {1, 1, 1});    // 4: two above it, loses one level

    // The north neighbour drops from 5 to the centre's 2. The cells beyond are then measured
    // against the lowered 2, not the former 5: 3 may stay, 4 goes down to 3.
    ground.SmoothAround(4, 4, 1, 2, 1);
    EXPECT_EQ(ground.GetHeight(4, 4), 2);
    EXPECT_EQ(ground.GetHeight(4, 3), 2);
    EXPECT_EQ(ground.GetHeight(4, 2), 3);
    EXPECT_EQ(ground.GetHeight(5, 2), 3);
    EXPECT_EQ(ground.GetLevelCount(5, 2), 3);

    kit.ClearLog();
    // The fourth argument is the smoothness; 0 is refused with an error.
    ground.SmoothAround(4, 4, 1, 0, 1);
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: Smoothness is 0"), 1);
}

TEST(GroundLayer, UpdateGroundThawsWarmSnowWithOneWaterDrawPerCover)
{
    TestWorld kit(TestWorld::MapStart(32, 16));
    Weather& weather = kit.Map().m_weather;
    // Cells are stored row by row, x + y * width, with a width of 32.
    weather.m_coldEffects[3 + 2 * 32] = 11;
    weather.m_coldEffects[7 + 9 * 32] = 12;
    weather.SetTemperature(3, 2, 25.f); // above 10 + (0..9) whatever the draw
    weather.SetTemperature(7, 9, 5.f);  // never warm enough
    const int draws = kit.Rand().m_waterRand.GetCalls();
    kit.Map().m_groundLayer.UpdateGround();
    // Of 512 cells, the two with a cover draw once each, including the one that stays frozen; bare
    // cells draw nothing.
    EXPECT_EQ(kit.Rand().m_waterRand.GetCalls(), draws + 2);
    EXPECT_EQ(weather.GetColdEffectId(3, 2), 0);
    EXPECT_EQ(weather.GetColdEffectId(7, 9), 12);
}

TEST(GroundLayer, TileShadeFollowsHeight)
{
    TestWorld kit(TestWorld::MapStart(32, 16));
    struct Case {
        int levels, shade;
    };
    // The shade is 150 + 15 per level, capped at 255: 3 levels give 195, 7 give exactly 255, and 9
    // would give 285.
    const Case cases[] = {{1, 165}, {3, 195}, {6, 240}, {7, 255}, {9, 255}};
    int x = 0;
    for (const Case& c : cases) {
        kit.Stack(x, 0, std::vector<int>(c.levels, 2));
        EXPECT_EQ(kit.Map().m_groundTiles.GetTile(x, 0, 32).shade, c.shade) << c.levels;
        ++x;
    }
}

TEST(GroundLayer, ExtractableGroundComesFromTheResources)
{
    TestWorld kit(TestWorld::MapStart(32, 16));
    LayerGround& ground = kit.Map().m_groundLayer;
    EXPECT_TRUE(ground.IsGroundResource(1));
    EXPECT_TRUE(ground.IsGroundResource(2));
    EXPECT_FALSE(ground.IsGroundResource(3)); // listed without type="tile"
    EXPECT_FALSE(ground.IsGroundResource(4));
    kit.Stack(8, 8, {2});
    // Being a resource is not enough: the cell also needs a count above 0, which it gets in the
    // next line.
    EXPECT_FALSE(ground.IsExtractable(8, 8));
    ground.SetExtractable(8, 8, 2);
    EXPECT_TRUE(ground.IsExtractable(8, 8));
}
