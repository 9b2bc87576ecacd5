// The spawner's start: its lists and herd rate from the data, the number of random-herd checks
// a day, and the weighted choices with their draws.

#include "support/TestWorld.h"

#include "creatures/FamilyUnit.h"
#include "creatures/Human.h"
#include "objects/spawning/Spawner.h"

#include <gtest/gtest.h>

namespace {

using testing_support::CountLines;
using testing_support::TestWorld;

// Only the pointers are set here and Init is left to the tests. Until a test calls it, the lists
// are empty and the number of checks is whatever the test writes into the field.
struct SpawnerKit : TestWorld {
    Spawner spawner;

    SpawnerKit() : TestWorld(TestWorld::ObjectsStart()) { spawner.InitPtrs(Ptrs()); }

    // Makes a tree record directly, without a sheet. The default window of 0 to 100 leaves
    // fertility out of the choice, for tests that are about weights.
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
    // The count is base times rate, kept between 1 and the ticks of a day. 4 x 3 gives 12; 4 x 0
    // and 0 x 2 give 0 and are raised to 1; 3000 x 3 gives 9000 and is cut to 7200. A rate of 5 or
    // -1 is out of range and counts as 1, so the base of 4 remains.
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
        // Cleared for each row, so that a warning from one row is not counted in the next.
        kit.ClearLog();
        kit.spawner.m_animalSpawnTimes = row.base;
        kit.Map().m_mapData.m_spawnRate = row.rate;
        EXPECT_EQ(kit.spawner.SpawnCount(), row.count) << row.base << " x " << row.rate;
        const std::string log = kit.Log();
        if (*row.log != '\0')
            EXPECT_EQ(CountLines(log, row.log), 1) << log;
        else
            EXPECT_EQ(CountLines(log, "WARNING"), 0) << log;
        EXPECT_EQ(kit.Map().m_mapData.m_spawnRate, row.rate); // the settings stay as they were
    }
    // The clamp is told once, not on every tick.
    kit.ClearLog();
    // Relies on the base and rate of the last row, 3000 and 3, which are still set after the loop.
    EXPECT_EQ(kit.spawner.SpawnCount(), 7200);
    EXPECT_EQ(CountLines(kit.Log(), "WARNING"), 0);
}

TEST(SpawnerStart, InitReadsTheBiomeListsAndFallsBackForTheHerdRate)
{
    SpawnerKit kit;
    // Own brings its own herd rate and one bush; Other is an empty map type, so whatever it ends
    // up with must come from the shared base.
    kit.Store().m_localMapSheet->Parse(R"(<localmap><gen>
      <base><animalSpawnTimes>4</animalSpawnTimes></base>
      <Own group="biome"><base><animalSpawnTimes>6.8</animalSpawnTimes></base>
        <bushes><info><type>Bush</type><name>Yarrow</name><spawnChance>1</spawnChance></info></bushes>
      </Own>
      <Other group="biome"/>
    </gen></localmap>)");
    PrimeForSharedReads(kit.Store().m_localMapSheet);
    kit.Map().m_mapData.m_biome = "Own";
    kit.spawner.Init();
    // 6.8 is cut to 6, not rounded to 7.
    EXPECT_EQ(kit.spawner.m_animalSpawnTimes, 6);
    EXPECT_EQ(kit.spawner.m_bushes.size(), 1u);
    EXPECT_TRUE(kit.spawner.m_trees.empty());
    // The same spawner is started again for another map type: the bush of the first must be gone,
    // and the herd rate goes back to the shared 4.
    kit.Map().m_mapData.m_biome = "Other";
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
        // A copy of the random unit taken just before the choice. It yields the value the spawner
        // is about to draw without moving the real stream, so the expected pick is known in
        // advance.
        RandUnit replay = kit.Rand().m_extraRand;
        const float target = replay.NextUnit() * 4.f;
        const int objectDraws = kit.Rand().m_objRand.GetCalls();
        const std::string name = kit.spawner.ChooseWeighted(5, list).m_info.m_name;
        // The weights add up to 4. A target up to 1 ends the walk at One. Zero adds nothing to the
        // running sum, so a target of 2.5 passes over it and ends at Three.
        EXPECT_EQ(name, target <= 1.f ? "One" : "Three") << target;
        EXPECT_EQ(kit.Rand().m_extraRand.GetCalls(), replay.GetCalls()); // exactly one draw
        // The choice must leave the object stream alone; a draw from it would shift every later
        // result that depends on that stream.
        EXPECT_EQ(kit.Rand().m_objRand.GetCalls(), objectDraws);
        (name == "One" ? ones : threes) += 1;
    }
    // About 50 and 150 of the 200 picks are expected. The bounds are loose because the check on
    // each pick above is the exact one.
    EXPECT_GT(ones, 20);
    EXPECT_GT(threes, 100);
    EXPECT_EQ(CountLines(kit.Log(), "ERROR"), 0);
}

TEST(SpawnerStart, FertilityWindowsIncludeTheirEndsAndNoneFitsEmpty)
{
    SpawnerKit kit;
    // The windows leave 4 uncovered. Everywhere else one kind fits at most, so the pick is certain
    // whatever number is drawn.
    const std::list<FloraSpawnData> list = {kit.Flora("Low", 1.f, 0, 3),
                                            kit.Flora("High", 1.f, 5, 9)};
    EXPECT_EQ(kit.spawner.ChooseWeighted(3, list).m_info.m_name, "Low");
    EXPECT_EQ(kit.spawner.ChooseWeighted(5, list).m_info.m_name, "High");
    EXPECT_EQ(kit.spawner.ChooseWeighted(9, list).m_info.m_name, "High");
    const int draws = kit.Rand().m_extraRand.GetCalls();
    // Nothing fits, so the result is an empty record, with no draw and no error: barren ground is
    // a normal case and not a fault of the data.
    const FloraSpawnData none = kit.spawner.ChooseWeighted(4, list);
    EXPECT_EQ(none.m_info, ObjInfo());
    EXPECT_EQ(none.m_fertilityMax, 0);
    EXPECT_EQ(kit.Rand().m_extraRand.GetCalls(), draws);
    EXPECT_EQ(CountLines(kit.Log(), "ERROR"), 0);
}

TEST(SpawnerStart, AnimalChoiceFallsBackToTheFirstAndIsEmptyWithoutAnimals)
{
    SpawnerKit kit;
    const int draws = kit.Rand().m_extraRand.GetCalls();
    // Without animals the caller gets an empty info and has to check for it; the random stream
    // does not move.
    EXPECT_EQ(kit.spawner.ChooseRandomAnimal().m_info, ObjInfo());
    EXPECT_EQ(kit.Rand().m_extraRand.GetCalls(), draws);

    // Negative weights (a broken data file) can leave the walk short of its target.
    kit.spawner.m_animals = {SpawnData(ObjInfo("Deer", "WhiteTailed"), -1.f),
                             SpawnData(ObjInfo("Wolf", "Grey"), -1.f)};
    int expectedFallbacks = 0;
    for (int i = 0; i < 50; ++i) {
        RandUnit replay = kit.Rand().m_extraRand;
        // The sum is -2, so the target lies between -2 and 0. A draw of 0.75 gives -1.5, which is
        // not above the first running sum of -1, and Deer is picked in the normal way. A draw of
        // 0.25 gives -0.5, above both -1 and -2, so the walk ends without a pick.
        const float target = replay.NextUnit() * -2.f;
        expectedFallbacks += target > -1.f ? 1 : 0;
        const SpawnData pick = kit.spawner.ChooseRandomAnimal();
        EXPECT_EQ(pick.m_info.m_name, "WhiteTailed");
    }
    EXPECT_GT(expectedFallbacks, 0);
    // Both ways return the first entry, so the pick alone cannot tell them apart. The number of
    // error lines can, and it must match the targets above -1.
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: No spawnable found, returning the first in list"),
              expectedFallbacks);
}

namespace {

// The humans of the registry, by id.
std::vector<boost::shared_ptr<Human>> Humans(GOM& gom)
{
    std::vector<boost::shared_ptr<Human>> humans;
    // The ids cover animals of every sort, and the cast keeps the humans. The order of the ids is
    // kept too, which the test below needs to pair up the founders.
    for (int id : gom.GetAnimalIDs()) {
        if (auto human = boost::dynamic_pointer_cast<Human>(gom.GetObject(id)))
            humans.push_back(human);
    }
    return humans;
}

} // namespace

TEST(SpawnerStart, FamiliesTakeDryTopRowCellsThenTheFallback)
{
    struct Row {
        int families;
        std::vector<int> wet; // top-row columns holding water
        int blocked;          // an impassable top-row column, or -1
        std::vector<sf::Vector2i> cells;
    };
    // Cells are listed in family order. On a free map the families take columns 1, 2 and 3; water
    // in 1 and 2 moves three families to 3, 4 and 5; a blocked column 1 moves two families to 2
    // and 3.
    const std::vector<Row> rows = {
        {3, {}, -1, {{1, 0}, {2, 0}, {3, 0}}},
        {3, {1, 2}, -1, {{3, 0}, {4, 0}, {5, 0}}},
        {2, {}, 1, {{2, 0}, {3, 0}}},
        // Only columns 4 and 5 are dry: the rest all start at (0, 2).
        {4, {0, 1, 2, 3, 6, 7}, -1, {{4, 0}, {5, 0}, {0, 2}, {0, 2}}},
    };
    for (const Row& row : rows) {
        // A new world for each row, since water, blocked cells and people would otherwise carry
        // over.
        TestWorld kit(TestWorld::TribesStart(8, 6));
        // The number set here counts families, not people: each brings a man and a woman, so three
        // families make six humans.
        kit.Gom().m_tribeData.SetStartMembers(row.families);
        for (int x : row.wet)
            kit.Map().m_waterLayer.AddWater(x, 0, 2);
        if (row.blocked >= 0)
            kit.Cell(row.blocked, 0).SetPassable(false);
        kit.Gom().GetSpawner().SpawnStartTribe();

        const std::vector<boost::shared_ptr<Human>> humans = Humans(kit.Gom());
        // Must hold before the loop, which indexes the list by family.
        ASSERT_EQ(humans.size(), row.cells.size() * 2) << row.families;
        for (std::size_t family = 0; family < row.cells.size(); ++family) {
            // The founders come in pairs by id, the man first: family 2 is found at places 4 and
            // 5.
            const Human& man = *humans[family * 2];
            const Human& woman = *humans[family * 2 + 1];
            EXPECT_EQ(man.GetPos(), row.cells[family]) << row.families << " " << family;
            EXPECT_EQ(woman.GetPos(), row.cells[family]);
            EXPECT_TRUE(man.IsMale());
            EXPECT_FALSE(woman.IsMale());
            EXPECT_EQ(man.m_family, woman.m_family);
            EXPECT_EQ(man.m_family->m_members.size(), 2u);
            // A couple shares one age, so the range checked on the man holds for the woman as
            // well.
            EXPECT_FLOAT_EQ(man.m_age.GetAge(), woman.m_age.GetAge());
            EXPECT_GE(man.m_age.GetAge(), 18.f);
            EXPECT_LE(man.m_age.GetAge(), 25.f);
            // Three tools stowed, four pieces of clothing worn.
            EXPECT_EQ(man.m_career.GetToolbox().size(), 3u);
            EXPECT_EQ(man.GetContents().size(), 7u);
            EXPECT_EQ(woman.GetContents().size(), 7u);
        }
        EXPECT_EQ(kit.Tribe().GetMembers().size(), humans.size());
        // Only the clothing made for each founder.
        const std::string log = kit.Log();
        const int wearables = CountLines(log, "BUGTRACKER: Creating wearable: ");
        // Four pieces for each founder: the row with four families has eight people and therefore
        // 32 of these lines. The tools write no such line.
        EXPECT_EQ(wearables, static_cast<int>(humans.size()) * 4);
        EXPECT_EQ(CountLines(log, ""), wearables + 1); // and the empty first line
    }
}

TEST(SpawnerStart, ScenarioStartsWithAMeetingPlaceAndOneFounder)
{
    TestWorld kit(TestWorld::TribesStart(30, 20));
    kit.Gom().GetSpawner().SpawnScenarioStart();
    // The building is reached through its cell, so this also checks that the cell was told about
    // it.
    const boost::shared_ptr<VGO> meeting = kit.Gom().GetObject(kit.Cell(4, 4).GetBuildingID());
    ASSERT_TRUE(meeting);
    EXPECT_EQ(meeting->GetObjInfo().GetDesc(), "Main Meeting");
    EXPECT_EQ(kit.Tribe().GetMeetingPoint(), sf::Vector2i(4, 4));
    // The influence around (4, 4) reaches eight columns to the right: 12 is inside and 13 is not.
    EXPECT_TRUE(kit.Tribe().IsInInfluence(12, 4));
    EXPECT_FALSE(kit.Tribe().IsInInfluence(13, 4));

    const std::vector<boost::shared_ptr<Human>> humans = Humans(kit.Gom());
    ASSERT_EQ(humans.size(), 1u);
    EXPECT_EQ(humans[0]->GetPos(), sf::Vector2i(0, 0));
    EXPECT_TRUE(humans[0]->IsMale());
    EXPECT_GE(humans[0]->m_age.GetAge(), 18.f);
    // This lone founder may be up to 39, while the founders of families stop at 25.
    EXPECT_LE(humans[0]->m_age.GetAge(), 39.f);
    EXPECT_EQ(humans[0]->GetContents().size(), 7u);
    // No flora, patches or families.
    EXPECT_TRUE(kit.Map().GetResourcePatches().empty());
    // The building, the founder and the seven things he carries, nine in all, since carried things
    // are registered objects too.
    EXPECT_EQ(kit.Gom().GetObjectCount(), 1 + 1 + 7);
}
