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
