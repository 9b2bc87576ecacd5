/*
 * Checks map generation from the ground layers to the finished river and coast. A small two-ground
 * sheet makes stacks, random draws and log lines predictable, while the game's own sheets serve
 * for a recorded world, for several map sizes and for a run on a small thread stack. Worlds are
 * compared by their hash together with the number of draws taken from each random stream, so the
 * order and count of draws is part of what the tests hold fixed.
 */
#include "WaterKit.h"

#include <gtest/gtest.h>

#include <pthread.h>

using namespace water_test;
using testing_support::TestWorld;

namespace {

// A bottom ground of exactly 3 levels everywhere whose fertility draws are always negative, and
// a top ground that the noise gives to a part of the map only.
const char* const kTwoLayers = R"(<?xml version="1.0"?>
<localMap>
  <maxNumWater>4</maxNumWater>
  <drownWaterThreshold>3</drownWaterThreshold>
  <waterMoveCost>0</waterMoveCost>
  <waterMoveSpeed>0</waterMoveSpeed>
  <waterUpdateFrequency>4</waterUpdateFrequency>
  <temperatureUpdateFrequency>30</temperatureUpdateFrequency>
  <gen>
    <Two group="biome">
      <groundLayer>
        <bottom type="layer">
          <groundType>Bottom</groundType>
          <groundImage>TileBottom</groundImage>
          <octave>0</octave>
          <min>3</min>
          <max>3</max>
          <extractable>2</extractable>
          <fertility>-100</fertility>
        </bottom>
        <top type="layer">
          <groundType>Top</groundType>
          <groundImage>TileTop</groundImage>
          <octave>0</octave>
          <min>-5</min>
          <max>5</max>
          <extractable>7</extractable>
          <fertility>50</fertility>
        </top>
        <waterTableHeight>1</waterTableHeight>
      </groundLayer>
      <weatherLayer>
        <initWaterLevel>2</initWaterLevel>
        <dryChance>1</dryChance>
      </weatherLayer>
    </Two>
  </gen>
</localMap>
)";

// Calls made so far on each of the four random streams. Beside a hash, they show which stream went
// another way when two worlds differ.
struct Draws {
    int base, map, water, object;
    bool operator==(const Draws& o) const
    {
        return base == o.base && map == o.map && water == o.water && object == o.object;
    }
};

Draws DrawsOf(const TestWorld& world)
{
    return {world.Rand().m_baseRand.GetCalls(), world.Rand().m_mapRand.GetCalls(),
            world.Rand().m_waterRand.GetCalls(), world.Rand().m_objRand.GetCalls()};
}

// Generation up to the settling day: ground, initial water, river and coast.
void Carve(TestWorld& world, const MapData& settings)
{
    // The order matters: the world is set up for these settings, the ground is laid, every cell
    // gets the same water level, and the river and coast are carved last into ground and water
    // already there.
    world.SetUp(settings);
    GenerateGroundLayers(settings, world.Ptrs());
    // The cast drops any fraction, so a sheet value of 2.5 would pour 2 units a cell.
    const int level = static_cast<int>(ReadCCCCFloat(
        world.Store().m_localMapSheet, "gen", settings.m_biome, "weatherLayer", "initWaterLevel"));
    for (int x = 0; x < settings.m_size.x; ++x) {
        for (int y = 0; y < settings.m_size.y; ++y)
            world.Map().m_waterLayer.AddWater(x, y, level);
    }
    world.Map().m_waterLayer.GenerateRiversAndCoast();
}

// What the thread needs, passed through one void pointer. The world is borrowed, so both it and
// this struct must live until the thread is joined.
struct ThreadRun {
    TestWorld* world;
    MapData settings;
};

void* CarveOnThread(void* arg)
{
    ThreadRun* run = static_cast<ThreadRun*>(arg);
    Carve(*run->world, run->settings);
    return nullptr;
}

} // namespace

TEST(MapGeneration, GroundTypesStackInIdOrderWithTheTopGroundsFertility)
{
    WaterKit kit;
    testing_support::LoadText(kit.Store().m_localMapSheet, kTwoLayers);
    MapData settings = Settings(16, 12, "Two", 3, true, true);
    // Makes generation stop after the ground layers, so the stacks can be checked untouched by
    // water, river or settling.
    settings.m_isScenarioStart = true;
    kit.SetUp(settings);
    // A tick other than zero, so that the check further down can tell a clock left alone from one
    // set back to 0.
    kit.Clock().Advance(7);
    kit.ClearLog();
    GenerateMap(settings, kit.Ptrs());

    LayerGround& ground = kit.Ground();
    int topCells = 0;
    for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < 12; ++y) {
            const std::list<int> stack = ground.GetStack(x, y);
            // The bottom ground has min and max of 3, so no cell is lower. Being fatal, this also
            // guards the back() and front() calls below against an empty list.
            ASSERT_GE(stack.size(), 3u);
            EXPECT_EQ(ground.GetHeight(x, y), int(stack.size()));
            // The list runs from the top down: a cell with two top levels reads 2, 2, 1, 1, 1 and
            // has height 5.
            EXPECT_EQ(stack.back(), 1);
            if (stack.front() == 2) {
                ++topCells;
                EXPECT_GE(ground.GetFertility(x, y), 40);
                EXPECT_LE(ground.GetFertility(x, y), 60);
                EXPECT_EQ(ground.GetExtractable(x, y), 7);
            } else {
                EXPECT_EQ(stack.size(), 3u);
                EXPECT_EQ(ground.GetFertility(x, y), 0); // a negative draw is raised to 0
                EXPECT_EQ(ground.GetExtractable(x, y), 2);
            }
            // A scenario start pours no water and carves nothing.
            EXPECT_EQ(kit.Water().GetWater(x, y), 0);
        }
    }
    // Both grounds must show at the surface somewhere, or one of the branches above would never
    // have been checked.
    EXPECT_GT(topCells, 0);
    EXPECT_LT(topCells, 16 * 12);
    // Per ground: one noise draw per cell, then one normal draw per cell it covers.
    EXPECT_EQ(kit.Rand().m_mapRand.GetCalls(), 2 * 16 * 12 + 16 * 12 + topCells);
    EXPECT_EQ(kit.Rand().m_waterRand.GetCalls(), 0);
    EXPECT_EQ(kit.Clock().GetTick(), 7);
    EXPECT_EQ(kit.Log(), "\nGround layer setting up: Bottom\nGround layer setting up: Top"
                         "\nFinished setting up ground layers");
}

TEST(MapGeneration, ANewMapSettlesForADayAndTheClockStartsAfresh)
{
    WaterKit kit;
    testing_support::LoadText(kit.Store().m_localMapSheet, kTwoLayers);
    const MapData settings = Settings(8, 8, "Two", 3, true, true);
    kit.SetUp(settings);
    kit.ClearLog();
    GenerateMap(settings, kit.Ptrs());
    EXPECT_EQ(kit.Clock().GetTick(), 0);
    EXPECT_EQ(kit.Clock().GetHour(), 0);
    EXPECT_EQ(kit.Clock().GetDay(), 1);
    EXPECT_EQ(kit.Clock().GetYear(), 1);
    const std::string log = kit.Log();
    EXPECT_EQ(CountLines(log, "Setting rivers"), 1);
    EXPECT_EQ(CountLines(log, "MG2: "), 1);
    EXPECT_EQ(CountLines(log, "MG3: "), 1);
    // An 8 x 8 map is too small for the river's end rule. The fallback row is used instead, and
    // the sinks checked below show that a river still comes out.
    EXPECT_EQ(CountLines(log, "ALERT: River end rule cannot be met, using the farthest row"), 1);
    // A day of 7200 ticks with water updated every 4 makes 1800 updates. More draws than that fit
    // water that moved through the whole settling day.
    EXPECT_GT(kit.Rand().m_waterRand.GetCalls(), 7200 / 4);
    EXPECT_FALSE(kit.Water().m_river.GetSinks().empty());
}

TEST(MapGeneration, A64x32DefaultMapMatchesItsRecordedValue)
{
    // Recorded once; a change here changes every generated world and needs a note.
    TestWorld world(TestWorld::SheetsStart(GameDataDir()));
    world.Generate(Settings(64, 32, "Default", 20240611, true, true));
    // The hash tells only that something changed; the draw counts after it narrow down which part
    // of generation did.
    EXPECT_EQ(world.Hash(), 4992140144756153237ull);
    EXPECT_EQ(DrawsOf(world).base, 7293);
    EXPECT_EQ(DrawsOf(world).map, 14736);
    EXPECT_EQ(DrawsOf(world).water, 2055505);
    EXPECT_EQ(DrawsOf(world).object, 1); // the river course's start direction
}

TEST(MapGeneration, EveryNewGameSizeCarvesItsRiverAndCoast)
{
    const sf::Vector2i sizes[] = {{64, 32}, {96, 48}, {128, 64}, {160, 80}};
    for (const char* mapType : {"Default", "Highlands", "Wetland"}) {
        for (const sf::Vector2i& size : sizes) {
            SCOPED_TRACE(std::string(mapType) + " " + std::to_string(size.x));
            TestWorld world(TestWorld::SheetsStart(GameDataDir()));
            // Leaves out the settling day, which is not needed to judge the carving.
            Carve(world, Settings(size.x, size.y, mapType, 11, true, true));
            const LayerWater& water = world.Map().m_waterLayer;
            // The river must reach the last column, x = 63 on a 64 wide map, and the coast has one
            // sink for every four rows, 8 for a height of 32.
            EXPECT_EQ(water.m_river.GetSinks().back().x, size.x - 1);
            EXPECT_EQ(water.m_coast.GetSinks().size(), std::size_t(size.y / 4));
            const std::string log = world.Log();
            // Unlike the 8 x 8 map above, these sizes must meet the river rules without the
            // fallback.
            EXPECT_EQ(log.find("ALERT"), std::string::npos) << log;
            EXPECT_EQ(log.find("ERROR: cannot"), std::string::npos) << log;
        }
    }
}

TEST(MapGeneration, CarvingOnASmallThreadStackEqualsTheMainThread)
{
    // The largest size of the test above, 12800 cells, to put the most load on the stack.
    const MapData settings = Settings(160, 80, "Default", 424242, true, true);
    TestWorld onMain(TestWorld::SheetsStart(GameDataDir()));
    Carve(onMain, settings);

    TestWorld onThread(TestWorld::SheetsStart(GameDataDir()));
    ThreadRun run{&onThread, settings};
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // 256 KiB is about 20 bytes for each cell, so carving that recursed cell by cell over a large
    // area would overflow here, though it might pass on the main thread.
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, &attr, CarveOnThread, &run), 0);
    // The join comes before any look at the world, as the thread changes it without a lock and
    // reads its arguments from this function's stack.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);

    EXPECT_EQ(onThread.Hash(), onMain.Hash());
    EXPECT_TRUE(DrawsOf(onThread) == DrawsOf(onMain));
}
