/*
 * Checks the game's own ground content rather than a fixture. One test builds a world for each map
 * type and size, reads the ground layers again, fills them from noise and requires ground in every
 * cell. The other collects sounds, images and ground types across the map types and compares them
 * with the asset manifest, with each other and with the resources sheet. Both start from
 * TestWorld::GameMapStart, and a new world is built for each round, so what must be compared
 * between map types is kept in containers outside the loop.
 */
#include "support/TestWorld.h"
#include "world/ground/HeightGrid.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

using namespace testing_support;

namespace {

// Every map type to be tested must be listed here, as both tests loop over this array. With the
// four sizes below, the first test builds 3 x 4 = 12 worlds.
const char* const kMapTypes[] = {"Default", "Highlands", "Wetland"};
const sf::Vector2i kSizes[] = {{64, 32}, {96, 48}, {128, 64}, {160, 80}};

// The names of one kind of line of the asset tool's manifest ("sprite terrain", "sound effects").
std::set<std::string> ManifestNames(const std::string& kind, const std::string& folder)
{
    // If the manifest cannot be opened, the loop does not run and the set stays empty, so the name
    // checks in the second test fail rather than pass unnoticed.
    std::ifstream in(std::string(DOZ_SOURCE_DIR) + "/tools/assetgen/manifest.txt");
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string k, f, name;
        // A line with fewer than three words fails the extraction and is skipped. Words after the
        // third are ignored.
        if (words >> k >> f >> name && k == kind && f == folder) {
            // The name is cut at its first dot, so "a.b.png" would give "a". Without a dot, find
            // returns npos and substr keeps the whole name.
            names.insert(name.substr(0, name.find('.')));
        }
    }
    return names;
}

} // namespace

TEST(AuthoredGround, EveryMapTypeCoversEveryCellAtEverySize)
{
    for (const char* mapType : kMapTypes) {
        for (const sf::Vector2i& size : kSizes) {
            SCOPED_TRACE(std::string(mapType) + " " + std::to_string(size.x));
            TestWorld kit(TestWorld::GameMapStart(size.x, size.y, mapType));
            LayerGround& ground = kit.Map().m_groundLayer;
            // Lines logged while the world was built are dropped, so the two checks below judge
            // the second reading alone.
            kit.ClearLog();
            ground.LoadXML(kit.Ptrs()); // the reading alone, without the art-less drawables' lines
            const std::string log = kit.Log();
            EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
            EXPECT_EQ(log.find("WARNING"), std::string::npos) << log;

            const std::vector<GroundData> grounds = ground.GetGroundDataList();
            // An assertion, not an expectation, because front() on an empty vector is undefined.
            ASSERT_FALSE(grounds.empty());
            EXPECT_GE(grounds.front().GetBand().x, 1); // the bottom layer reaches every cell
            // and no cell lies below the water table: such a hollow fills to the river bed's
            // level, joins the river and takes its water, and the river runs dry downstream.
            EXPECT_GE(grounds.front().GetBand().x, kit.Map().m_waterLayer.GetWaterTableHeight());
            for (const GroundData& g : grounds) {
                for (int octave : g.GetOctaves()) {
                    EXPECT_TRUE(octave >= 0 && octave <= 5) << g.GetGroundType();
                }
                // Each ground gets a new grid, and the order matters: noise within the ground's
                // band, then the clamp, then the filling, so that FillLayers does not receive
                // negative heights.
                HeightGrid grid;
                grid.GenerateNoise(size.x, size.y, g.GetBand().x, g.GetBand().y, g.GetOctaves(),
                                   kit.Rand().m_mapRand);
                grid.ClampNegatives();
                ground.FillLayers(grid, g);
            }
            // ASSERT_GT ends the test at the first bare cell. At 160 x 80 there are 12800 cells,
            // and a broken layer could otherwise report thousands of failures.
            for (int x = 0; x < size.x; ++x) {
                for (int y = 0; y < size.y; ++y)
                    ASSERT_GT(ground.GetLevelCount(x, y), 0);
            }
        }
    }
}

TEST(AuthoredGround, NamesTheCodeReadsExistInTheContent)
{
    const std::set<std::string> tiles = ManifestNames("sprite", "terrain");
    const std::set<std::string> sounds = ManifestNames("sound", "effects");
    std::map<std::string, std::vector<std::string>> soundsByType;
    // Holds the record of each type as last seen, so a type met on a second map can be compared
    // with the one before.
    std::map<std::string, GroundData> groundByType;
    std::set<std::string> extractable;

    for (const char* mapType : kMapTypes) {
        SCOPED_TRACE(mapType);
        TestWorld kit(TestWorld::GameMapStart(64, 32, mapType));
        const XMLDoc* doc = kit.Store().m_localMapSheet;
        EXPECT_FALSE(ReadCCCCString(doc, "gen", mapType, "base", "description").empty());
        EXPECT_GT(kit.Map().m_waterLayer.GetMaxWater(), 0);
        EXPECT_GT(kit.Map().m_waterLayer.m_drownWaterThreshold, 0);
        EXPECT_GT(kit.Map().m_groundLayer.GetTreeChance(), 0.f);
        EXPECT_GT(kit.Map().m_groundLayer.GetBushChance(), 0.f);
        EXPECT_GT(ReadCCCCFloat(doc, "gen", mapType, "groundLayer", "waterTableHeight"), 0.f);
        // Day first, then night; the expected pairs after the loop rely on this order.
        soundsByType[mapType] = {kit.Map().m_daySound, kit.Map().m_nightSound};
        for (const std::string& sound : soundsByType[mapType])
            EXPECT_EQ(sounds.count(sound), 1u) << sound;

        for (const GroundData& g : kit.Map().m_groundLayer.GetGroundDataList()) {
            // A set's count is 0 or 1, so 1 means that the manifest lists the image.
            EXPECT_EQ(tiles.count(g.GetGroundImage()), 1u) << g.GetGroundImage();
            if (!g.GetAltGroundImage().empty()) {
                EXPECT_EQ(tiles.count(g.GetAltGroundImage()), 1u) << g.GetAltGroundImage();
            }
            // A ground type has the same keys wherever it appears.
            auto known = groundByType.find(g.GetGroundType());
            // The first sight of a type has nothing to compare with. Band and octaves are left out
            // of the comparison, so a type may lie at different heights on different maps.
            if (known != groundByType.end()) {
                const GroundData& k = known->second;
                EXPECT_EQ(k.GetGroundImage(), g.GetGroundImage());
                EXPECT_EQ(k.CanRotate(), g.CanRotate());
                EXPECT_EQ(k.GetExtractable(), g.GetExtractable());
                EXPECT_EQ(k.GetFertility(), g.GetFertility());
                EXPECT_EQ(k.GetAbsorption(), g.GetAbsorption());
                EXPECT_EQ(k.GetMoveMods(), g.GetMoveMods());
                EXPECT_EQ(k.IsImpassable(), g.IsImpassable());
                EXPECT_EQ(k.GetMiniMapColor(), g.GetMiniMapColor());
            }
            groundByType[g.GetGroundType()] = g;
            // The lookup goes by id, but the type's name is stored, because names can be merged
            // across map types while ids are numbered within one.
            if (kit.Map().m_groundLayer.IsGroundResource(g.GetGroundID())) {
                extractable.insert(g.GetGroundType());
            }
        }
    }
    using Names = std::vector<std::string>;
    // operator[] gives an empty list for a missing map type, so the comparison fails without
    // throwing. The at("Rock") below does throw, which also fails the test.
    EXPECT_EQ(soundsByType["Default"], (Names{"ambientDay", "ambientNight"}));
    EXPECT_EQ(soundsByType["Highlands"], (Names{"ambientWind", "ambientNight"}));
    EXPECT_EQ(soundsByType["Wetland"], (Names{"ambientDay", "ambientFrogs"}));
    // Rock plus the nine extractable types listed below.
    EXPECT_EQ(groundByType.size(), 10u);
    EXPECT_TRUE(groundByType.at("Rock").IsImpassable());
    // Every ground but bare rock can be extracted, and the resources name nothing else.
    EXPECT_EQ(extractable, (std::set<std::string>{"Stone", "Clay", "Sand", "Soil", "Grass",
                                                  "Gravel", "Heath", "Peat", "Mud"}));
    // The folder and its data link must exist before the XMLStore, which takes its sheets from
    // there. The worlds of the loop are gone by now.
    testing_support::TempWorkDir dir;
    dir.LinkRuntime("data");
    XMLStore store;
    const std::list<std::string> tilesOfResources =
        ReadCCValuesGivenAtt(store.m_resourcesSheet, "Ground", "type", "tile");
    // The list becomes a set, so neither the order nor a repeated entry in the resources matters.
    EXPECT_EQ(std::set<std::string>(tilesOfResources.begin(), tilesOfResources.end()), extractable);
}
