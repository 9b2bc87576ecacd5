/*
 * Checks how ground types are read from the map sheet and what happens when parts of it are
 * absent. The first three tests let TestWorld load the fixture and then compare the parsed
 * records, the grow chances and the logged lines with what the fixture should give. The last one
 * wires up the map by hand, because it needs a different resources sheet in place before the map
 * is initialised. Exact line counts matter throughout: bad content must be reported, but once and
 * not at every lookup.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {
// One expected record. The table below fills it by position, so a field added or moved here must
// be added or moved in every row.
struct GroundCase {
    int id;
    const char* type;
    const char* image;
    const char* alt;
    bool canRotate;
    int extractable;
    float fertility;
    sf::Vector2i band;
    std::vector<int> octaves;
    sf::Color miniMap;
    bool impassable;
};
} // namespace

TEST(GroundTypes, ReadsTheMapTypesLayers)
{
    TestWorld kit(TestWorld::MapStart(32, 16));
    const std::vector<GroundData> grounds = kit.Map().m_groundLayer.GetGroundDataList();
    // The non-layer child between the layers takes no id; truncations: 7.9 -> 7, -2.5 -> -2,
    // 300 -> 44 (low 8 bits), 0.5 counts as true; the bad octaves -1 and 31 are dropped.
    const std::vector<GroundCase> expected = {
        {1, "Bedrock", "TileBedrock", "", true, 2, 7.f, {-2, 4}, {0}, {44, 20, 30, 255}, false},
        {2,
         "Loam",
         "TileLoam",
         "TileLoamAlt",
         false,
         4,
         3.f,
         {0, 3},
         {1, 2},
         {0, 0, 0, 255},
         false},
        {3, "Turf", "TileTurf", "", true, 5, 5.f, {0, 0}, {}, {0, 0, 0, 255}, false},
        {4, "Cliff", "", "", false, 0, 0.f, {0, 0}, {}, {0, 0, 0, 255}, true},
        {5, "Dust", "TileDust", "", false, 0, 0.f, {0, 0}, {}, {0, 0, 0, 255}, false},
    };
    // The loop indexes grounds with the size of expected, so a shorter list must stop the test
    // here.
    ASSERT_EQ(grounds.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const GroundCase& want = expected[i];
        const GroundData& got = grounds[i];
        SCOPED_TRACE(want.type);
        EXPECT_EQ(got.GetGroundID(), want.id);
        EXPECT_EQ(got.GetGroundType(), want.type);
        EXPECT_EQ(got.GetGroundImage(), want.image);
        EXPECT_EQ(got.GetAltGroundImage(), want.alt);
        EXPECT_EQ(got.CanRotate(), want.canRotate);
        EXPECT_EQ(got.GetExtractable(), want.extractable);
        EXPECT_FLOAT_EQ(got.GetFertility(), want.fertility);
        EXPECT_EQ(got.GetBand(), want.band);
        EXPECT_EQ(got.GetOctaves(), want.octaves);
        EXPECT_EQ(got.GetMiniMapColor(), want.miniMap);
        EXPECT_EQ(got.IsImpassable(), want.impassable);
    }
    // Movement, edibility and hardness are not in the table and are checked on single grounds, by
    // index: 1 is Loam with id 2, as ids start at 1.
    EXPECT_EQ(grounds[1].GetMoveMods(), std::make_pair(0.5f, -0.25f));
    EXPECT_TRUE(grounds[1].IsEdible());
    EXPECT_FLOAT_EQ(grounds[0].GetHardness(), 9.f);

    const std::string log = kit.Log();
    EXPECT_EQ(CountLines(log, "ERROR: Octave out of range loam: -1"), 1);
    EXPECT_EQ(CountLines(log, "ERROR: Octave out of range loam: 31"), 1);
    // Cliff is the one row without an image, hence one warning; an absent second image, as on
    // Bedrock, logs nothing.
    EXPECT_EQ(CountLines(log, "WARNING: Setting ground image to nothing"), 1);
    EXPECT_EQ(CountLines(log, "ERROR: ValidateFloatText not valid"), 1); // "hard" counts as 0
    // Cliff's hardness is the text that is not a number; it falls back to 0 and the ground is
    // still kept.
    EXPECT_FLOAT_EQ(grounds[3].GetHardness(), 0.f);
    EXPECT_EQ(CountLines(log, "No ground types"), 0);
}

TEST(GroundTypes, OnlyTheGrowChancesFallBackToTheGenLevel)
{
    // The gen level's tree chance is 0.5, as the "Bare" map type shows below, so 0.1 here proves
    // that the map type's own value wins.
    TestWorld kit(TestWorld::MapStart(32, 16));
    EXPECT_FLOAT_EQ(kit.Map().m_groundLayer.GetTreeChance(), 0.1f); // the map type's own
    EXPECT_FLOAT_EQ(kit.Map().m_groundLayer.GetBushChance(), 0.1f); // from gen/groundLayer
}

TEST(GroundTypes, MapTypeWithoutGroundLayerHasNoGroundAndStaysSafe)
{
    // "Bare" has no ground layer of its own, so the tree chance comes from the gen level while the
    // list of grounds stays empty.
    TestWorld kit(TestWorld::MapStart(32, 16, "Bare"));
    const std::string log = kit.Log();
    EXPECT_EQ(CountLines(log, "ERROR: ReadCCCCValuesGivenAtt does not exist"), 1);
    EXPECT_EQ(CountLines(log, "ERROR: No ground types for map type: Bare"), 1);
    EXPECT_TRUE(kit.Map().m_groundLayer.GetGroundDataList().empty());
    EXPECT_FLOAT_EQ(kit.Map().m_groundLayer.GetTreeChance(), 0.5f);

    // Every lookup on the empty stacks answers "no ground" quietly.
    LayerGround& ground = kit.Map().m_groundLayer;
    // Loading has logged its errors by now; they are cleared so that the last check sees the
    // lookups alone.
    kit.ClearLog();
    EXPECT_EQ(ground.GetGroundID(3, 3), 0);
    EXPECT_EQ(ground.GetGroundNameAt(3, 3), "");
    EXPECT_EQ(ground.GetGroundDataAt(3, 3).GetGroundID(), 0);
    EXPECT_TRUE(kit.Map().IsPassable(3, 3));
    // With no level to extract from, the height must stay at 0 and not go below it.
    ground.ExtractGround(3, 3, -1);
    EXPECT_EQ(ground.GetHeight(3, 3), 0);
    // Looks for the unknown-id message alone, so id 0 must not be reported as a missing ground.
    EXPECT_EQ(kit.Log().find("GroundID"), std::string::npos);
}

TEST(GroundTypes, MissingGroundElementOfTheResourcesIsReportedOnce)
{
    // Declared first, so that log.txt is written in this folder, where the last line reads it.
    testing_support::TempWorkDir dir;
    XMLStore store;
    LoadFixture(store.m_localMapSheet, "localmap.xml");
    // Replaces the sheet with one that has no Ground element, before the map looks up its
    // resources.
    LoadText(store.m_resourcesSheet, "<resources><Fire type=\"obj\"/></resources>");
    RandGen rand;
    LocalMap map;
    EnginePtrs ptrs;
    ptrs.m_localMap = &map;
    ptrs.m_xmlStore = &store;
    ptrs.m_randGen = &rand;
    MapData data;
    data.m_size = sf::Vector2i(32, 16);
    data.m_biome = "Test";
    // Pointers first, then size and biome, then Init, which builds the map from both.
    map.InitPtrs(ptrs);
    map.SetMapData(data);
    map.Init();
    // Gives the cell a known ground, so that the answer below does not come from an empty stack.
    map.m_groundLayer.AddHeightLevel(1, 1, 1);
    // Six lookups in all, yet one logged line: a failed reading must be remembered like a
    // successful one, not tried again each time.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(map.m_groundLayer.IsExtractable(1, 1));
        EXPECT_FALSE(map.m_groundLayer.IsGroundResource(2));
    }
    EXPECT_EQ(CountLines(dir.ReadFile("log.txt"), "ERROR: ReadCCValuesGivenAtt does not exist"), 1);
}
