#include "WaterKit.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace water_test;

namespace {

// Ground of the game's "Default" map type (its bottom layer covers every cell), then the river
// and the coast, without the settling day.
void GroundAndCarve(WaterKit& kit, const MapData& settings)
{
    kit.SetUp(settings);
    GenerateGroundLayers(settings, kit.Ptrs());
    kit.Water().GenerateRiversAndCoast();
}

std::vector<int> Heights(WaterKit& kit)
{
    std::vector<int> heights;
    for (int x = 0; x < kit.Width(); ++x) {
        for (int y = 0; y < kit.Height(); ++y)
            heights.push_back(kit.Ground().GetHeight(x, y));
    }
    return heights;
}

} // namespace

TEST(RiversCoast, WithBothOffTheEndsAreStillDrawnAndLogged)
{
    WaterKit kit(GameDataDir());
    const MapData settings = Settings(64, 32, "Default", 77, false, false);
    kit.SetUp(settings);
    GenerateGroundLayers(settings, kit.Ptrs());
    const std::vector<int> before = Heights(kit);
    const int mapDraws = kit.Rand().m_mapRand.GetCalls();
    const int objectDraws = kit.Rand().m_objRand.GetCalls();
    kit.ClearLog();

    kit.Water().GenerateRiversAndCoast();
    // The start, then end draws until the rule holds (pinned for this seed).
    EXPECT_EQ(kit.Rand().m_mapRand.GetCalls() - mapDraws, 3);
    EXPECT_EQ(kit.Rand().m_objRand.GetCalls(), objectDraws); // no course searched
    EXPECT_EQ(Heights(kit), before);
    EXPECT_TRUE(kit.Water().m_river.GetSources().empty());
    EXPECT_TRUE(kit.Water().m_coast.GetSinks().empty());
    EXPECT_EQ(kit.Log(), "\nLW:Start generating river\nLW: Start generating coast"
                         "\nLW: Rivers and coast set");
}

TEST(RiversCoast, TheCoastIsCutToTheWaterTableWithAnEndEveryFourthRow)
{
    WaterKit kit(GameDataDir());
    GroundAndCarve(kit, Settings(32, 16, "Default", 5, false, true));
    const int table = kit.Water().GetWaterTableHeight();
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(kit.Ground().GetHeight(31, y), table) << y;
    const std::vector<sf::Vector2i> ends{{31, 3}, {31, 7}, {31, 11}, {31, 15}};
    EXPECT_EQ(kit.Water().m_coast.GetSources(), ends);
    EXPECT_EQ(kit.Water().m_coast.GetSinks(), ends);
    EXPECT_TRUE(kit.Water().m_river.GetSources().empty());
}

TEST(RiversCoast, SmallMapsEndAndCarveTheirRiver)
{
    const sf::Vector2i sizes[] = {{8, 8}, {9, 20}, {20, 17}, {32, 16}};
    for (const sf::Vector2i& size : sizes) {
        for (int seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y) + " seed " +
                         std::to_string(seed));
            WaterKit kit(GameDataDir());
            GroundAndCarve(kit, Settings(size.x, size.y, "Default", seed, true, true));
            const TeleWater& river = kit.Water().m_river;
            ASSERT_FALSE(river.GetSources().empty());
            ASSERT_FALSE(river.GetSinks().empty());
            const sf::Vector2i start = river.GetSources().back();
            const sf::Vector2i end = river.GetSinks().back();
            EXPECT_EQ(start.x, 0);
            EXPECT_EQ(end.x, size.x - 1);
            const int table = kit.Water().GetWaterTableHeight();
            EXPECT_EQ(kit.Ground().GetHeight(start.x, start.y), table);
            EXPECT_EQ(kit.Ground().GetHeight(end.x, end.y), table);

            const bool ruleCanHold = size.x >= 10 && (start.y > 8 || size.y - 1 - start.y > 8);
            const std::string log = kit.Log();
            EXPECT_EQ(CountLines(log, "ALERT: River end rule cannot be met"), ruleCanHold ? 0 : 1);
            if (ruleCanHold) {
                EXPECT_GT(std::abs(end.y - start.y), 8);
            } else {
                EXPECT_EQ(end.y, start.y > size.y - 1 - start.y ? 0 : size.y - 1);
            }
            // Under 16 columns the coast's smoothness is 0: refused cell by cell, as specified.
            EXPECT_EQ(CountLines(log, "ERROR: Smoothness is 0"), size.x < 16 ? size.y : 0);
        }
    }
}

TEST(RiversCoast, TheRiverCourseRunsFromTheEndBackToTheStart)
{
    WaterKit kit;
    kit.Flat(10, 6, kTurf, 1);
    PathM& paths = kit.Paths();
    const int draws = kit.Rand().m_objRand.GetCalls();
    const std::vector<sf::Vector2i> course = paths.GetWanderingRiver(0, 2, 9, 4, 10000);
    EXPECT_EQ(kit.Rand().m_objRand.GetCalls(), draws + 1);
    ASSERT_FALSE(course.empty());
    EXPECT_EQ(course.front(), sf::Vector2i(9, 4));
    auto adjacent = [](const sf::Vector2i& a, const sf::Vector2i& b) {
        for (const sf::Vector2i& n : LocalMap::GetNeighbourCellsIn(a.x, a.y, 10, 6)) {
            if (n == b)
                return true;
        }
        return false;
    };
    for (std::size_t i = 0; i + 1 < course.size(); ++i)
        EXPECT_TRUE(adjacent(course[i], course[i + 1])) << i;
    EXPECT_TRUE(adjacent(course.back(), sf::Vector2i(0, 2)));
    for (const sf::Vector2i& cell : course)
        EXPECT_NE(cell, sf::Vector2i(0, 2));

    // Walled in by impassable ground: the start is taken last and the course is empty.
    const int kCliff = 4;
    WaterKit walled;
    walled.Shaped(6, 4, [&](int x, int y) {
        return x <= 1 && y <= 1 && !(x == 0 && y == 0) ? std::make_pair(kCliff, 1)
                                                       : std::make_pair(kTurf, 1);
    });
    EXPECT_TRUE(walled.Paths().GetWanderingRiver(0, 0, 5, 3, 10000).empty());

    // An end beyond the limit: the course leads to the last cell taken instead.
    const std::vector<sf::Vector2i> short_ = paths.GetWanderingRiver(0, 2, 9, 4, 12);
    ASSERT_FALSE(short_.empty());
    EXPECT_NE(short_.front(), sf::Vector2i(9, 4));
    EXPECT_TRUE(adjacent(short_.back(), sf::Vector2i(0, 2)));
}

namespace {

// The course generation carved between the river's recorded ends (its start is the last source,
// its end the last sink): the same search again, on a twin of the world made up to the carving.
std::vector<sf::Vector2i> CarvedCourse(const TeleWater& river, testing_support::TestWorld& twin)
{
    const sf::Vector2i start = river.GetSources().back();
    const sf::Vector2i end = river.GetSinks().back();
    std::vector<sf::Vector2i> course =
        twin.Paths().GetWanderingRiver(start.x, start.y, end.x, end.y, 10000);
    course.push_back(start);
    return course;
}

// The cells of the course that hold no water, as "x y" pairs; empty when the river is whole.
std::string DryCells(const LayerWater& water, const std::vector<sf::Vector2i>& course)
{
    std::string dry;
    for (const sf::Vector2i& cell : course) {
        if (water.GetWater(cell.x, cell.y) <= 0)
            dry += " " + std::to_string(cell.x) + " " + std::to_string(cell.y);
    }
    return dry;
}

// Turf three levels high, the left and right map edges a hollow one level high, below the water
// table (2): wherever the river starts and ends, the ends beside them lie in the hollow.
void HollowEdges(WaterKit& kit, int width, int height, int seed)
{
    kit.SetUp(Settings(width, height, "Test", seed, true, false));
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y)
            kit.Raise(x, y, kTurf, x == 0 || x == width - 1 ? 1 : 3);
    }
    kit.ClearLog();
}

} // namespace

TEST(RiversCoast, ARiverWithEndsInAHollowStaysWholeForDays)
{
    for (int seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        WaterKit kit;
        HollowEdges(kit, 24, 20, seed);
        kit.Water().GenerateRiversAndCoast();
        WaterKit twin;
        HollowEdges(twin, 24, 20, seed);
        const std::vector<sf::Vector2i> course = CarvedCourse(kit.Water().m_river, twin);
        const int table = kit.Water().GetWaterTableHeight();
        for (const sf::Vector2i& cell : course)
            ASSERT_EQ(kit.Ground().GetHeight(cell.x, cell.y), table);
        // The ends stand at the bed's height too, so the river keeps one level throughout.
        const TeleWater& river = kit.Water().m_river;
        for (const auto* ends : {&river.GetSources(), &river.GetSinks()}) {
            for (const sf::Vector2i& end : *ends)
                EXPECT_EQ(kit.Ground().GetHeight(end.x, end.y), table) << end.x << " " << end.y;
        }

        // A day to fill, then three days on which it runs wet from end to end at every hour.
        for (int tick = 0; tick < 4 * 7200; ++tick) {
            kit.Map().UpdateLayers();
            kit.Clock().Tick();
            if (tick >= 7200 && tick % 300 == 0) {
                ASSERT_EQ(DryCells(kit.Water(), course), "") << "at tick " << tick;
            }
        }
    }
}

// A new map of every type and size: after the settling day the river is wet along its whole
// course from its source on the left edge. Two seeds a size, one with the coast and one
// without, keep it quick.
class GeneratedRivers : public testing::TestWithParam<const char*> {};

TEST_P(GeneratedRivers, RunWetAlongTheirWholeCourse)
{
    const sf::Vector2i sizes[] = {{64, 32}, {96, 48}, {128, 64}, {160, 80}};
    for (int i = 0; i < 8; ++i) {
        const sf::Vector2i size = sizes[i / 2];
        const MapData settings = Settings(size.x, size.y, GetParam(), 31 + i, true, i % 2 == 0);
        SCOPED_TRACE(std::to_string(size.x) + (settings.m_isCoast ? " coast" : "") + " seed " +
                     std::to_string(settings.m_seed));
        testing_support::TestWorld world(testing_support::TestWorld::SheetsStart(GameDataDir()));
        world.Generate(settings);
        testing_support::TestWorld twin(testing_support::TestWorld::SheetsStart(GameDataDir()));
        twin.SetUp(settings);
        GenerateGroundLayers(settings, twin.Ptrs());
        const LayerWater& water = world.Map().m_waterLayer;
        const std::vector<sf::Vector2i> course = CarvedCourse(water.m_river, twin);
        for (const sf::Vector2i& cell : course) {
            ASSERT_EQ(world.Map().m_groundLayer.GetHeight(cell.x, cell.y),
                      water.GetWaterTableHeight());
        }
        EXPECT_EQ(DryCells(water, course), "");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMapType, GeneratedRivers,
                         testing::Values("Default", "Highlands", "Wetland"));
