/*
 * Drives the map's periodic work through WeatherKit: plant regrowth strip by strip, effect
 * animation, and the ambient sound loops. The tests set the clock, run one update and look at what
 * it left behind: the strip, the number of random draws, the effects, or the list of sound calls.
 * Draws and sound calls are recorded by the kit, so set-up must be kept out of what is compared.
 */
#include "WeatherKit.h"

#include <gtest/gtest.h>

using namespace weather_test;

namespace {

// Runs the map tick on the regrowth ticks only: the strip and the map-unit draws it took.
struct Regrowth {
    sf::Vector2i strip;
    int draws;
};
// The kit's draw count is a running total, so the count before the update is taken away. The
// returned strip is the one the map holds after the update, which on other ticks is simply the
// last one.
Regrowth RegrowthAt(WeatherKit& kit, int tick)
{
    kit.ClockTo(tick);
    const int draws = kit.MapDraws();
    kit.Map().Update();
    return {kit.Map().m_growthStrip, kit.MapDraws() - draws};
}

} // namespace

TEST(MapTick, RegrowthSweepsTheMapInEighths)
{
    WeatherKit kit;
    kit.FlatWithWeather(128, 64);
    std::vector<sf::Vector2i> strips;
    for (int i = 1; i <= 9; ++i) {
        const Regrowth r = RegrowthAt(kit, 450 * i + 7200); // not an hour nor a minute tick
        strips.push_back(r.strip);
        // A strip is 128 / 8 = 16 columns of 64 cells, and two rolls per cell make 2048 draws.
        EXPECT_EQ(r.draws, 64 * 16 * 2) << i; // a tree and a bush roll per cell
    }
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(strips[i], sf::Vector2i(16 * i, 16 * (i + 1)));
    // The ninth regrowth starts again at the left edge.
    EXPECT_EQ(strips[8], sf::Vector2i(0, 16));

    // Between regrowth ticks nothing grows.
    EXPECT_EQ(RegrowthAt(kit, 7200 + 451).draws, 0);
    EXPECT_EQ(kit.Map().m_growthStrip, sf::Vector2i(0, 16));
}

TEST(MapTick, StripsOfANarrowerMap)
{
    struct Case {
        int width;
        std::vector<sf::Vector2i> strips;
    };
    // Strip width is the map width divided by 8, rounded down. For 100 that is 12, so eight strips
    // reach only 96; a ninth, cut to 4 columns, covers the rest before the sweep starts over.
    const Case cases[] = {
        {100,
         {{0, 12},
          {12, 24},
          {24, 36},
          {36, 48},
          {48, 60},
          {60, 72},
          {72, 84},
          {84, 96},
          {96, 100},
          {0, 12}}},
        {6, {{0, 0}, {0, 0}}}, // narrower than 8: empty strips
    };
    for (const Case& c : cases) {
        WeatherKit kit;
        kit.Flat(c.width, 4, kTurf, 1);
        for (const sf::Vector2i& strip : c.strips) {
            kit.Map().AdvanceGrowthStrip();
            EXPECT_EQ(kit.Map().m_growthStrip, strip) << c.width;
        }
    }
}

TEST(MapTick, FasterPlantsGrowEverySeventhTick)
{
    WeatherKit kit;
    // A width of 16 gives strips two columns wide, so a regrowth tick does make draws and zero
    // draws means no regrowth.
    kit.FlatWithWeather(16, 4);
    auto grows = [&](int tick) { return RegrowthAt(kit, tick).draws > 0; };
    EXPECT_FALSE(grows(7201));
    EXPECT_FALSE(grows(7203));
    kit.Hud().m_debugPanel.SetFasterPlants(true);
    EXPECT_TRUE(grows(7203)); // 7203 = 7 x 1029
    EXPECT_FALSE(grows(7204));
    EXPECT_TRUE(grows(7210));
    kit.Hud().m_debugPanel.SetFasterPlants(false);
    // 7210 is 7 x 1030 but no multiple of 450, so it stops growing once the setting is off, while
    // 7650 = 17 x 450 still grows.
    EXPECT_FALSE(grows(7210));
    EXPECT_TRUE(grows(7650));
}

TEST(MapTick, UpdateEffectsStepsBothArrays)
{
    WeatherKit kit;
    kit.Flat(6, 4, kTurf, 1);
    kit.Map().m_objectEffects.AddRainDrop(sf::Vector2f(0.f, 0.f)); // gone at tick 12
    kit.Map().m_groundEffects.AddSnowIn(sf::Vector2f(0.f, 0.f));   // thickens, then stands
    for (int i = 0; i < 11; ++i)
        kit.Map().UpdateEffects();
    // The drop is still there after 11 steps and goes on the twelfth, which pins the exact length
    // of its animation.
    EXPECT_EQ(kit.Map().m_objectEffects.GetEffectCount(), 1);
    kit.Map().UpdateEffects();
    EXPECT_EQ(kit.Map().m_objectEffects.GetEffectCount(), 0);
    // Long enough for the snow to reach its last image; it then stays as a single frame and is not
    // removed.
    for (int i = 0; i < 500; ++i)
        kit.Map().UpdateEffects();
    ASSERT_EQ(kit.Map().m_groundEffects.GetEffectCount(), 1);
    EXPECT_EQ(kit.Map().m_groundEffects.GetFrames(1).size(), 1u);
    EXPECT_EQ(kit.Map().m_groundEffects.GetFrames(1).front().m_image, "Snow100");
}

TEST(MapTick, FlowingWaterNearTheViewAndTheObjectsLoops)
{
    struct Case {
        int wetCells;
        int volume;
    };
    for (const Case& c : {Case{0, 0}, Case{40, 20}, Case{250, 125}}) {
        WeatherKit kit;
        kit.FlatWithWeather(30, 30);
        kit.View().CenterOnTile(15, 15);
        const std::vector<sf::Vector2i> near = TilesInRange(15, 15, 10, 30, 30);
        ASSERT_EQ(near.size(), 331u);
        // A wet cell beyond the range of the view's middle and the first cells of the range,
        // joined column by column: one flowing body from its first cell.
        kit.SetWater(0, 0, 1);
        for (int i = 0; i < c.wetCells; ++i)
            kit.SetWater(near[i].x, near[i].y, 1);
        if (c.wetCells > 0) {
            // The cells must be wet before Rebuild, which works out the flowing body from the
            // river's start.
            kit.Water().m_river.SetEnds({near[0]}, {});
            kit.Water().m_river.Rebuild();
        }
        auto loud = kit.Register<VGO>(15, 15, ObjType::eFire);
        loud->m_ambientSound = "fireburning";
        kit.Map().m_cells[15][15].AddObject(loud->m_id);
        auto far = kit.Register<VGO>(29, 29, ObjType::eFire);
        far->m_ambientSound = "fireburning";
        kit.Map().m_cells[29][29].AddObject(far->m_id);

        // Reads and drops the calls recorded during set-up, so that the list below holds only
        // those of UpdateAmbientSound.
        kit.Sounds();
        kit.ClockTo(0);
        kit.Map().UpdateAmbientSound(&kit.View());
        const std::vector<Audio::WorldCall> calls = kit.Sounds();
        ASSERT_EQ(calls.size(), 5u) << c.wetCells;
        EXPECT_EQ(calls[0], (Audio::WorldCall{"fade", "raining", 0}));
        // 57 pixels from the tile corner to the view's middle.
        EXPECT_EQ(calls[1], (Audio::WorldCall{"loop", "fireburning", 99}));
        // The volume is half the number of flowing cells in range: 40 give 20 and 250 give 125.
        // With none it is 0, although (0, 0) is wet, as that cell is out of range.
        EXPECT_EQ(calls[2], (Audio::WorldCall{"sound", "flowingwater", c.volume}));
    }
}

TEST(MapTick, DayAndNightLoops)
{
    struct Case {
        const char* mapType;
        float dayFraction;
        std::vector<Audio::WorldCall> calls;
    };
    // Night is expected at 0.6 and 0.8 of the day, and day at 0, 0.4 and 0.9. The loop that starts
    // comes before the fade of the other, and the order is compared.
    const Case cases[] = {
        {"Test", 0.f, {{"sound", "fixtureDay", 50}, {"fade", "fixtureNight", 0}}},
        {"Test", 0.4f, {{"sound", "fixtureDay", 50}, {"fade", "fixtureNight", 0}}},
        {"Test", 0.6f, {{"sound", "fixtureNight", 50}, {"fade", "fixtureDay", 0}}},
        {"Test", 0.8f, {{"sound", "fixtureNight", 50}, {"fade", "fixtureDay", 0}}},
        {"Test", 0.9f, {{"sound", "fixtureDay", 50}, {"fade", "fixtureNight", 0}}},
        // No night loop: the night plays nothing and fades the day.
        {"Bare", 0.6f, {{"fade", "fixtureDay", 0}}},
        {"Bare", 0.1f, {{"sound", "fixtureDay", 50}}},
    };
    for (const Case& c : cases) {
        WeatherKit kit;
        kit.SetUp(water_test::Settings(8, 6, c.mapType, 5, false, false));
        // A day is 7200 ticks, so 0.4 of it is tick 2880.
        kit.ClockTo(static_cast<int>(c.dayFraction * 7200));
        kit.Sounds();
        kit.Map().UpdateAmbientSound(nullptr); // without a camera: no flowing water
        std::vector<Audio::WorldCall> calls = kit.Sounds();
        // Stops here on an empty list, since front and erase need an element.
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), (Audio::WorldCall{"fade", "raining", 0}));
        // The rain fade leads in each case, so it is checked once and removed, leaving the table
        // to list the day and night calls alone.
        calls.erase(calls.begin());
        EXPECT_EQ(calls, c.calls) << c.mapType << " " << c.dayFraction;
    }
}
