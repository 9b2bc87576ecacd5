// The spawner's readers of the map type's spawn lists: defaults for bounds read as 0, integer
// truncation, the aggression limit, repeated candidates and duplicate infos.

#include "support/TestWorld.h"

#include "objects/spawning/Spawner.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using testing_support::CountLines;
using testing_support::TestWorld;

// Each entry is here for one rule. Nameless lacks a type, Hare has a word for its weight, and the
// first Flint gives its upper bounds as 0. The second Flint repeats the kind with another weight
// and another ground, and Miasma sets every bound. There is no bushes section at all.
const char* kLocalMap = R"(<localmap><gen>
  <base><animalSpawnTimes>4</animalSpawnTimes></base>
  <Test group="biome">
    <trees>
      <info><type>Tree</type><name>Oak</name><spawnChance>3</spawnChance><amount>3</amount></info>
      <info><type>Tree</type><name>Pine</name><spawnChance>2</spawnChance></info>
      <info><name>Nameless</name></info>
    </trees>
    <animals>
      <info><type>Deer</type><name>WhiteTailed</name><spawnChance>4</spawnChance></info>
      <info><type>Wolf</type><name>Grey</name><spawnChance>1</spawnChance></info>
      <info><type>Rabbit</type><name>Hare</name><spawnChance>three</spawnChance></info>
    </animals>
    <resources>
      <info><type>Deposit</type><name>Flint</name><spawnChance>0.002</spawnChance>
        <spawnType>stone</spawnType><spawnRadius>1.9</spawnRadius><spawnCoverage>0.5</spawnCoverage>
        <spawnRegenRate>0.5</spawnRegenRate><spawnRestrict>Stone</spawnRestrict>
        <spawnRestrict>Gravel</spawnRestrict><tempMin>0</tempMin><tempMax>0</tempMax><humidMax>0</humidMax>
        <waterMax>0</waterMax><saturateMax>0</saturateMax></info>
      <info><type>Deposit</type><name>Flint</name><spawnChance>9</spawnChance>
        <spawnRestrict>Sand</spawnRestrict></info>
      <info><type>Marsh</type><name>Miasma</name><spawnChance>0.001</spawnChance>
        <humidMin>60</humidMin><humidMax>90</humidMax><tempMin>-5</tempMin><tempMax>30</tempMax>
        <waterMin>1</waterMin><waterMax>6</waterMax><saturateMin>80</saturateMin>
        <saturateMax>900</saturateMax><requiresWaterFlow>1</requiresWaterFlow>
        <despawnChance>0.5</despawnChance></info>
    </resources>
  </Test>
</gen></localmap>)";

// The type Tree has a minimum of its own, 2. Oak and Pine must come out with 12 and 0, which shows
// that a value on the named entry wins over the one on its type.
const char* kFlora = R"(<flora>
  <Tree type="obj"><stats><fertilityMin>2</fertilityMin></stats>
    <Oak type="obj"><stats><fertilityMin>12.9</fertilityMin><fertilityMax>0</fertilityMax></stats></Oak>
    <Pine type="obj"><stats><fertilityMin>-0.5</fertilityMin><fertilityMax>6.7</fertilityMax></stats></Pine>
  </Tree>
</flora>)";

// Grey has no aggression of its own and takes 21 from Wolf, one above the limit of 20 used below.
// Hare has none on either level and reads as 0.
const char* kAnimals = R"(<animals>
  <Deer type="obj"><combat><aggression>5</aggression></combat>
    <WhiteTailed type="obj"><combat><aggression>20</aggression></combat></WhiteTailed></Deer>
  <Wolf type="obj"><combat><aggression>21</aggression></combat><Grey type="obj"/></Wolf>
  <Rabbit type="obj"><Hare type="obj"/></Rabbit>
</animals>)";

// Stream formatting gives short texts to compare: 0.002f becomes "0.002", a whole float has no
// decimals, and a bool becomes 1 or 0.
template <class T> std::string Str(const T& value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string Window(float lo, float hi)
{
    return Str(lo) + ".." + Str(hi);
}

// Works for flora, animal and resource records alike, since it needs only the info and the weight.
// Order and repeats stay visible, and an empty type leaves nothing before the slash, as in
// "/Nameless 0".
template <class Record> std::string Kinds(const Record& list)
{
    std::string text;
    for (const auto& record : list)
        text += (text.empty() ? "" : ", ") + record.m_info.m_type + "/" + record.m_info.m_name +
                " " + Str(record.m_spawnChance);
    return text;
}

struct SpawnRecordsKit : TestWorld {
    Spawner spawner;

    // The order matters: the sheets, biome and aggression limit must be in place before Init,
    // which reads them, and the spawner needs its pointers first. The log is cleared just before
    // Init, so the messages counted later come from Init and not from setting up the world.
    explicit SpawnRecordsKit(int maxAggression) : TestWorld(TestWorld::ObjectsStart())
    {
        Store().m_localMapSheet->Parse(kLocalMap);
        PrimeForSharedReads(Store().m_localMapSheet);
        UseSheet(Store().m_floraSheet, Store().m_floraEntries, kFlora);
        UseSheet(Store().m_animalSheet, Store().m_animalEntries, kAnimals);
        Map().m_mapData.m_biome = "Test";
        Map().m_mapData.m_maxAggression = maxAggression;
        spawner.InitPtrs(Ptrs());
        ClearLog();
        spawner.Init();
    }
};

} // namespace

TEST(SpawnRecords, ReadersTakeDefaultsTruncationsLimitsAndDuplicates)
{
    // The limit equals the aggression of WhiteTailed, so this run checks the boundary itself.
    SpawnRecordsKit kit(20);
    const Spawner& s = kit.spawner;
    // Three of Oak, one of Pine and one of Nameless. The size is asserted first because the
    // references below take the first and the fourth element.
    ASSERT_EQ(s.m_trees.size(), 5u);
    const FloraSpawnData& oak = s.m_trees.front();
    const FloraSpawnData& pine = *std::next(s.m_trees.begin(), 3);
    // The repeated Flint takes place 1, which puts Miasma at 2.
    ASSERT_EQ(s.m_resources.size(), 3u);
    const ResourceData& flint = s.m_resources[0];
    const ResourceData& miasma = s.m_resources[2];

    // Results are compared as text so that numbers, flags and whole lists fit in one table; the
    // first field is printed when a row fails.
    struct Row {
        const char* what;
        std::string got;
        std::string want;
    };
    // Flint shows how repeated infos mix. Single values come from the first one, so the weight is
    // 0.002 and not 9, and the radius 1.9 is cut to 1. Restrictions are gathered from both, so
    // Stone, Gravel and Sand are allowed and Loam is not, which gives "1110".
    const std::vector<Row> rows = {
        {"amount 3 lists a candidate three times; no type keeps an empty one", Kinds(s.m_trees),
         "Tree/Oak 3, Tree/Oak 3, Tree/Oak 3, Tree/Pine 2, /Nameless 0"},
        {"fertility 12.9 truncates, a max of 0 reads 100",
         Window(oak.m_fertilityMin, oak.m_fertilityMax), "12..100"},
        {"fertility -0.5 truncates to 0, 6.7 to 6",
         Window(pine.m_fertilityMin, pine.m_fertilityMax), "0..6"},
        {"a missing section leaves its list empty", Str(s.m_bushes.size()), "0"},
        {"aggression equal to the limit stays, above it is dropped; a bad number reads 0",
         Kinds(s.m_animals), "Deer/WhiteTailed 4, Rabbit/Hare 0"},
        {"base animal spawn times fall back to gen/base", Str(s.m_animalSpawnTimes), "4"},
        {"values from the first matching info",
         Str(flint.m_spawnChance) + " " + flint.m_spawnType + " " + Str(flint.m_spawnRadius),
         "0.002 stone 1"},
        {"every restriction of every matching info",
         Str(flint.IsGroundAllowed("Stone")) + Str(flint.IsGroundAllowed("Gravel")) +
             Str(flint.IsGroundAllowed("Sand")) + Str(flint.IsGroundAllowed("Loam")),
         "1110"},
        {"bounds of 0 read as defaults",
         Window(flint.m_tempRange.x, flint.m_tempRange.y) + " " +
             Window(flint.m_humidRange.x, flint.m_humidRange.y) + " " +
             Window(flint.m_waterRange.x, flint.m_waterRange.y) + " " +
             Window(flint.m_saturateRange.x, flint.m_saturateRange.y),
         "-100..100 0..100 0..1000 0..1000"},
        {"bounds given are kept",
         Window(miasma.m_tempRange.x, miasma.m_tempRange.y) + " " +
             Window(miasma.m_humidRange.x, miasma.m_humidRange.y) + " " +
             Window(miasma.m_waterRange.x, miasma.m_waterRange.y) + " " +
             Window(miasma.m_saturateRange.x, miasma.m_saturateRange.y) + " " +
             Str(miasma.m_requiresWaterFlow) + " " + Str(miasma.GetDespawnChance()),
         "-5..30 60..90 1..6 80..900 1 0.5"},
        {"a duplicate info is a candidate of its own with the first one's values",
         Kinds(s.m_resources), "Deposit/Flint 0.002, Deposit/Flint 0.002, Marsh/Miasma 0.001"},
        {"a resource without restriction grows on any ground",
         Str(miasma.IsGroundAllowed("Peat")) + Str(flint.IsGroundAllowed("Peat")), "10"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.want) << row.what;

    const std::string log = kit.Log();
    // One message for Nameless and one for the weight "three". The exact counts also show that the
    // zeros and missing sections of the other entries do not count as errors.
    EXPECT_EQ(CountLines(log, "ERROR: No type defined in xml"), 1) << log;
    EXPECT_EQ(CountLines(log, "ERROR: ValidateFloatText not valid"), 1) << log;
}

TEST(SpawnRecords, AggressionLimitZeroKeepsOnlyHarmlessAnimals)
{
    // With a limit of 0, Deer at 20 and Wolf at 21 drop out. Hare stays because its 0 equals the
    // limit, and the limit itself is still allowed.
    SpawnRecordsKit kit(0);
    EXPECT_EQ(Kinds(kit.spawner.m_animals), "Rabbit/Hare 0");
    // Init again reads the lists afresh instead of appending to them.
    kit.spawner.Init();
    EXPECT_EQ(kit.spawner.m_animals.size(), 1u);
}
