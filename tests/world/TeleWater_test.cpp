#include "WaterKit.h"

#include <gtest/gtest.h>

using namespace water_test;

namespace {

int TotalWater(WaterKit& kit)
{
    int sum = 0;
    for (int x = 0; x < kit.Width(); ++x) {
        for (int y = 0; y < kit.Height(); ++y)
            sum += kit.Water().GetWater(x, y);
    }
    return sum;
}

void Step(TeleWater& body)
{
    body.Rebuild();
    body.Flow();
}

} // namespace

TEST(TeleWater, DrySourcesFillUpToTheLevelOneUnitPerCellAndStep)
{
    // Two sources with no water near them: the body is the sources alone. The fixture's river
    // level is 3, so each fills to its ground (4) + 3, one unit a step: the second source finds
    // both cells already served.
    WaterKit kit;
    kit.Flat(6, 4, kTurf, 1);
    TeleWater& river = kit.Water().m_river;
    river.SetEnds({{0, 1}, {0, 2}}, {{5, 1}});
    const int expected[] = {1, 2, 3, 3, 3};
    for (int want : expected) {
        const int draws = kit.WaterDraws();
        Step(river);
        // One draw per expanded cell: the two sources and the sink; a source the other's
        // spread queued is not expanded twice.
        EXPECT_EQ(kit.WaterDraws(), draws + 3);
        EXPECT_EQ(kit.Water().GetWater(0, 1), want);
        EXPECT_EQ(kit.Water().GetWater(0, 2), want);
        EXPECT_EQ(TotalWater(kit), 2 * want);
    }
    EXPECT_TRUE(kit.Water().IsWaterSource(0, 1));
    EXPECT_FALSE(kit.Water().IsWaterSource(3, 3));
}

TEST(TeleWater, ABodyWithoutSourcesMovesNothing)
{
    WaterKit kit;
    kit.Flat(6, 4, kTurf, 1);
    for (int y = 0; y < 4; ++y)
        kit.SetWater(5, y, 9);
    TeleWater& coast = kit.Water().m_coast;
    coast.SetEnds({}, {{5, 1}});
    const int draws = kit.WaterDraws();
    Step(coast);
    EXPECT_EQ(kit.WaterDraws(), draws);
    EXPECT_EQ(TotalWater(kit), 36);
    EXPECT_EQ(coast.GetOutflow(5, 2), -1);
    EXPECT_FALSE(coast.IsSource(5, 2));
}

TEST(TeleWater, CellsWithOneUnitAreNeverDrained)
{
    WaterKit kit;
    kit.Flat(6, 4, kTurf, 1);
    for (int x = 3; x < 6; ++x) {
        for (int y = 0; y < 4; ++y)
            kit.SetWater(x, y, 1);
    }
    kit.SetWater(3, 2, 2);
    TeleWater& river = kit.Water().m_river;
    river.m_level.m_base = 0.f; // the sink's line is its own ground, below every wet cell
    river.SetEnds({{0, 0}}, {{5, 1}});
    for (int i = 0; i < 5; ++i)
        Step(river);
    EXPECT_EQ(kit.Water().GetWater(3, 2), 1);
    EXPECT_EQ(TotalWater(kit), 12);
}

TEST(TeleWater, TheCoastFollowsAFallingLevel)
{
    WaterKit kit;
    kit.Flat(6, 4, kTurf, 1); // ground level 4
    for (int x = 3; x < 6; ++x) {
        for (int y = 0; y < 4; ++y)
            kit.SetWater(x, y, 5);
    }
    TeleWater& coast = kit.Water().m_coast;
    coast.m_level.m_base = 2.f;
    coast.m_level.SetHourly(0, 4.f, 0.f); // level 6 in the first hour, 2 in the second
    coast.SetEnds({{5, 1}}, {{5, 1}});

    // High water: the line (4 + 6) is above every cell, so the coast fills and never drains.
    int before = TotalWater(kit);
    Step(coast);
    EXPECT_GT(TotalWater(kit), before);
    EXPECT_LE(TotalWater(kit), before + 4);

    // Low water: the line falls to 4 + 2, and the outflow drains at most four units a step.
    kit.Clock().Advance(300);
    ASSERT_EQ(kit.Clock().GetHour(), 1);
    for (int i = 0; i < 40; ++i) {
        before = TotalWater(kit);
        Step(coast);
        EXPECT_LE(before - TotalWater(kit), 4);
        EXPECT_GE(before, TotalWater(kit));
    }
    for (int x = 3; x < 6; ++x) {
        for (int y = 0; y < 4; ++y) {
            if (x == 5 && y == 1)
                continue; // a sink is never drained itself
            EXPECT_EQ(kit.Water().GetSurfaceLevel(x, y), 6) << x << " " << y;
        }
    }
}

// The sources a loaded game tells are the saved game's, until its next rebuild: a member
// drinking there in between finds the same water as in the game played on.
TEST(TeleWater, ALoadedBodyKeepsTheSourcesOfItsLastRebuild)
{
    WaterKit kit;
    kit.Flat(6, 4, kTurf, 1);
    kit.SetWater(0, 1, 2);
    kit.SetWater(1, 1, 2);
    TeleWater& river = kit.Water().m_river;
    river.SetEnds({{0, 1}}, {{5, 1}});
    river.Rebuild();
    ASSERT_TRUE(river.IsSource(1, 1));

    TeleWater loaded;
    SaveAndLoad(river, loaded);
    loaded.InitPtrs(kit.Ptrs());
    loaded.Init("river");
    EXPECT_EQ(loaded.GetSources(), river.GetSources());
    EXPECT_EQ(loaded.GetSinks(), river.GetSinks());
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 4; ++y) {
            EXPECT_EQ(loaded.GetInflow(x, y), river.GetInflow(x, y)) << x << "," << y;
            EXPECT_EQ(loaded.GetOutflow(x, y), river.GetOutflow(x, y)) << x << "," << y;
        }
    }
    loaded.Rebuild();
    EXPECT_TRUE(loaded.IsSource(1, 1));
}

TEST(TeleWater, EndsOffTheMapInASaveAreDropped)
{
    WaterKit kit;
    kit.Flat(6, 4, kTurf, 1);
    TeleWater saved;
    saved.SetEnds({{0, 1}, {9, 9}, {-1, 0}}, {{5, 1}, {6, 0}});
    TeleWater loaded;
    SaveAndLoad(saved, loaded);
    loaded.InitPtrs(kit.Ptrs());
    loaded.Init("river");
    EXPECT_EQ(loaded.GetSources(), (std::vector<sf::Vector2i>{{0, 1}}));
    EXPECT_EQ(loaded.GetSinks(), (std::vector<sf::Vector2i>{{5, 1}}));
    const std::string log = kit.Log();
    EXPECT_EQ(CountLines(log, "ALERT: Water end off the map: 9 9"), 1);
    EXPECT_EQ(CountLines(log, "ALERT: Water end off the map: -1 0"), 1);
    EXPECT_EQ(CountLines(log, "ALERT: Water end off the map: 6 0"), 1);
    Step(loaded); // and the spread stays inside the grids
}

TEST(TeleWater, BadLevelDataIsReportedAndReadSafely)
{
    WaterKit kit;
    kit.Flat(6, 4, kTurf, 1);
    tinyxml2::XMLElement* river = kit.Store()
                                      .m_localMapSheet->RootElement()
                                      ->FirstChildElement("gen")
                                      ->FirstChildElement("Test")
                                      ->FirstChildElement("river");
    river->FirstChildElement("hourlyMN")
        ->SetText("1/1/1/1/1/1/1/1/1/1/1/1/1/1/1/1/1/1/1/1/1/1/1/1/9");
    river->InsertNewChildElement("base")->SetText("deep");
    TeleWater& body = kit.Water().m_river;
    body.Init("river");
    const std::string log = kit.Log();
    EXPECT_EQ(CountLines(log, "ALERT: Putting hourly greater than size"), 1);
    EXPECT_EQ(CountLines(log, "ERROR: ValidateFloatText not valid"), 1);
    EXPECT_FLOAT_EQ(body.m_level.m_base, 0.f);
    EXPECT_FLOAT_EQ(body.m_level.GetValue(kit.Clock()), 1.f);
}
