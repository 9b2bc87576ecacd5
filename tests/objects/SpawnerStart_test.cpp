// The spawner's start: its lists and herd rate from the data, the number of random-herd checks
// a day, and the weighted choices with their draws.

#include "ObjectsKit.h"

#include "objects/spawning/Spawner.h"

#include <gtest/gtest.h>

namespace {

using objects_test::CountLines;
using objects_test::ObjectsKit;

struct SpawnerKit : ObjectsKit {
    Spawner spawner;

    SpawnerKit() { spawner.InitPtrs(ptrs); }

    FloraSpawnData Flora(const std::string& name, float weight, int lo = 0, int hi = 100)
    {
        return FloraSpawnData(ObjInfo("Tree", name), weight, lo, hi);
    }
};

} // namespace

TEST(SpawnerStart, SpawnCountScalesTheBaseByTheRateWithinADay)
{
    SpawnerKit kit;
    struct Row {
        int base, rate, count;
        const char* log; // the line expected, or "" for none
    };
    const std::vector<Row> rows = {
        {4, 0, 1, ""},
        {4, 1, 4, ""},
        {4, 3, 12, ""},
        {4, 5, 4, "WARNING: SpawnTimesMod out of acceptable range: 5"},
        {4, -1, 4, "WARNING: SpawnTimesMod out of acceptable range: -1"},
        {0, 2, 1, ""},
        {3000, 3, 7200, "WARNING: Spawn count above the ticks of a day, clamped: 9000 7200"},
    };
    for (const Row& row : rows) {
        kit.ClearLog();
        kit.spawner.m_animalSpawnTimes = row.base;
        kit.map->m_mapData.m_spawnRate = row.rate;
        EXPECT_EQ(kit.spawner.SpawnCount(), row.count) << row.base << " x " << row.rate;
        const std::string log = kit.Log();
        if (*row.log != '\0')
            EXPECT_EQ(CountLines(log, row.log), 1) << log;
        else
            EXPECT_EQ(CountLines(log, "WARNING"), 0) << log;
        EXPECT_EQ(kit.map->m_mapData.m_spawnRate, row.rate); // the settings stay as they were
    }
    // The clamp is told once, not on every tick.
    kit.ClearLog();
    EXPECT_EQ(kit.spawner.SpawnCount(), 7200);
    EXPECT_EQ(CountLines(kit.Log(), "WARNING"), 0);
}

TEST(SpawnerStart, InitReadsTheBiomeListsAndFallsBackForTheHerdRate)
{
    SpawnerKit kit;
    kit.store->m_localMapSheet->Parse(R"(<localmap><gen>
      <base><animalSpawnTimes>4</animalSpawnTimes></base>
      <Own group="biome"><base><animalSpawnTimes>6.8</animalSpawnTimes></base>
        <bushes><info><type>Bush</type><name>Yarrow</name><spawnChance>1</spawnChance></info></bushes>
      </Own>
      <Other group="biome"/>
    </gen></localmap>)");
    PrimeForSharedReads(kit.store->m_localMapSheet);
    kit.map->m_mapData.m_biome = "Own";
    kit.spawner.Init();
    EXPECT_EQ(kit.spawner.m_animalSpawnTimes, 6);
    EXPECT_EQ(kit.spawner.m_bushes.size(), 1u);
    EXPECT_TRUE(kit.spawner.m_trees.empty());
    kit.map->m_mapData.m_biome = "Other";
    kit.spawner.Init();
    EXPECT_EQ(kit.spawner.m_animalSpawnTimes, 4);
    EXPECT_TRUE(kit.spawner.m_bushes.empty());
}

TEST(SpawnerStart, WeightsOneZeroThreePickByTheExtraDraw)
{
    SpawnerKit kit;
    const std::list<FloraSpawnData> list = {kit.Flora("One", 1.f), kit.Flora("Zero", 0.f),
                                            kit.Flora("Three", 3.f)};
    int ones = 0, threes = 0;
    for (int i = 0; i < 200; ++i) {
        RandUnit replay = kit.rand.m_extraRand;
        const float target = replay.NextUnit() * 4.f;
        const int objectDraws = kit.rand.m_objRand.GetCalls();
        const std::string name = kit.spawner.ChooseWeighted(5, list).m_info.m_name;
        EXPECT_EQ(name, target <= 1.f ? "One" : "Three") << target;
        EXPECT_EQ(kit.rand.m_extraRand.GetCalls(), replay.GetCalls()); // exactly one draw
        EXPECT_EQ(kit.rand.m_objRand.GetCalls(), objectDraws);
        (name == "One" ? ones : threes) += 1;
    }
    EXPECT_GT(ones, 20);
    EXPECT_GT(threes, 100);
    EXPECT_EQ(CountLines(kit.Log(), "ERROR"), 0);
}

TEST(SpawnerStart, FertilityWindowsIncludeTheirEndsAndNoneFitsEmpty)
{
    SpawnerKit kit;
    const std::list<FloraSpawnData> list = {kit.Flora("Low", 1.f, 0, 3),
                                            kit.Flora("High", 1.f, 5, 9)};
    EXPECT_EQ(kit.spawner.ChooseWeighted(3, list).m_info.m_name, "Low");
    EXPECT_EQ(kit.spawner.ChooseWeighted(5, list).m_info.m_name, "High");
    EXPECT_EQ(kit.spawner.ChooseWeighted(9, list).m_info.m_name, "High");
    const int draws = kit.rand.m_extraRand.GetCalls();
    const FloraSpawnData none = kit.spawner.ChooseWeighted(4, list);
    EXPECT_EQ(none.m_info, ObjInfo());
    EXPECT_EQ(none.m_fertilityMax, 0);
    EXPECT_EQ(kit.rand.m_extraRand.GetCalls(), draws);
    EXPECT_EQ(CountLines(kit.Log(), "ERROR"), 0);
}

TEST(SpawnerStart, AnimalChoiceFallsBackToTheFirstAndIsEmptyWithoutAnimals)
{
    SpawnerKit kit;
    const int draws = kit.rand.m_extraRand.GetCalls();
    EXPECT_EQ(kit.spawner.ChooseRandomAnimal().m_info, ObjInfo());
    EXPECT_EQ(kit.rand.m_extraRand.GetCalls(), draws);

    // Negative weights (a broken data file) can leave the walk short of its target.
    kit.spawner.m_animals = {SpawnData(ObjInfo("Deer", "WhiteTailed"), -1.f),
                             SpawnData(ObjInfo("Wolf", "Grey"), -1.f)};
    int expectedFallbacks = 0;
    for (int i = 0; i < 50; ++i) {
        RandUnit replay = kit.rand.m_extraRand;
        const float target = replay.NextUnit() * -2.f;
        expectedFallbacks += target > -1.f ? 1 : 0;
        const SpawnData pick = kit.spawner.ChooseRandomAnimal();
        EXPECT_EQ(pick.m_info.m_name, "WhiteTailed");
    }
    EXPECT_GT(expectedFallbacks, 0);
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: No spawnable found, returning the first in list"),
              expectedFallbacks);
}
