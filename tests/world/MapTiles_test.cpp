#include "WeatherKit.h"

#include <gtest/gtest.h>

using namespace weather_test;

namespace {

// Turf (turning, two base draws) with loam (fixed, one base draw and the alternative image's
// map draw) on every third cell.
void Mixed(WeatherKit& kit, int width, int height)
{
    kit.Flat(width, height, kTurf, 1);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if ((x + 2 * y) % 3 == 0)
                kit.Raise(x, y, kLoam, 1);
        }
    }
}

std::vector<int> Orientations(WeatherKit& kit)
{
    const int width = kit.Width();
    std::vector<int> all;
    for (int y = 0; y < kit.Height(); ++y) {
        for (int x = 0; x < width; ++x)
            all.push_back(kit.Map().m_groundTiles.GetTile(x, y, width).orientation);
    }
    return all;
}

} // namespace

TEST(MapTiles, WaterShowsByDepth)
{
    WeatherKit kit;
    kit.Flat(6, 2, kTurf, 1); // the fixture drowns above 3 units
    struct Case {
        int water, alpha;
    };
    for (const Case& c : {Case{0, 255}, Case{1, 63}, Case{3, 63}, Case{4, 127}, Case{0, 255}}) {
        kit.SetWater(2, 1, c.water);
        kit.Map().RefreshWaterTile(2, 1);
        EXPECT_EQ(kit.Map().m_waterTiles.GetTile(2, 1, 6).alpha, c.alpha) << c.water;
        EXPECT_EQ(kit.Map().m_waterTiles.GetTile(2, 1, 6).orientation, 0);
    }
    kit.Map().RefreshWaterTile(6, 0); // off the map: nothing
    EXPECT_EQ(kit.Log(), "");
}

TEST(MapTiles, RefreshAllTilesGoesColumnByColumn)
{
    WeatherKit a;
    Mixed(a, 9, 7);
    const int baseBefore = a.Rand().m_baseRand.GetCalls();
    const int mapBefore = a.MapDraws();
    a.Map().RefreshAllTiles();
    int loam = 0;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y)
            loam += (x + 2 * y) % 3 == 0 ? 1 : 0;
    EXPECT_EQ(a.Rand().m_baseRand.GetCalls() - baseBefore, 2 * (63 - loam) + loam);
    EXPECT_EQ(a.MapDraws() - mapBefore, loam);

    // The same draws in the same order as a walk with the columns outer, ground before water;
    // with the rows outer the tiles come out otherwise.
    WeatherKit columns;
    Mixed(columns, 9, 7);
    for (int x = 0; x < 9; ++x) {
        for (int y = 0; y < 7; ++y) {
            columns.Map().RefreshGroundTile(x, y);
            columns.Map().RefreshWaterTile(x, y);
        }
    }
    EXPECT_EQ(Orientations(a), Orientations(columns));
    WeatherKit rows;
    Mixed(rows, 9, 7);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 9; ++x)
            rows.Map().RefreshGroundTile(x, y);
    }
    EXPECT_NE(Orientations(a), Orientations(rows));
}

TEST(MapTiles, BuildingQuadsFollowTheirBuildings)
{
    WeatherKit kit;
    kit.Flat(6, 4, kTurf, 1);
    auto hut = kit.Store(1, 1, ObjType::eHome);
    hut->m_sprite.SetDefaultImage("Hut");
    auto hall = kit.Store(3, 2, ObjType::eStructure);
    hall->m_overSize = true;
    hall->m_sprite.SetDefaultImage("Hall");

    // Both arrays hold a quad of each, so that only the choice of array decides.
    for (ObjVertex* quads : {&kit.Map().m_buildingQuads, &kit.Map().m_largeBuildingQuads}) {
        quads->AddQuad(hut->m_id);
        quads->AddQuad(hall->m_id);
    }
    kit.Map().UpdateObjectVertex(hut->m_id);
    kit.Map().UpdateObjectVertex(hall->m_id);
    EXPECT_EQ(kit.Map().m_buildingQuads.GetQuadImage(hut->m_id), "Hut");
    EXPECT_EQ(kit.Map().m_largeBuildingQuads.GetQuadImage(hut->m_id), "");
    EXPECT_EQ(kit.Map().m_largeBuildingQuads.GetQuadImage(hall->m_id), "Hall");
    EXPECT_EQ(kit.Map().m_buildingQuads.GetQuadImage(hall->m_id), "");

    hut->m_sprite.SetImage("HutBurnt");
    kit.Map().UpdateObjectVertex(hut->m_id);
    EXPECT_EQ(kit.Map().m_buildingQuads.GetQuadImage(hut->m_id), "HutBurnt");

    // An id no longer registered changes nothing.
    kit.Gom().RemoveObject(hut->m_id);
    kit.Gom().ProcessRemovals();
    hut->m_sprite.SetImage("Gone");
    kit.Map().UpdateObjectVertex(hut->m_id);
    kit.Map().UpdateObjectVertex(12345);
    EXPECT_NE(kit.Map().m_buildingQuads.GetQuadImage(hut->m_id), "Gone");
    EXPECT_FALSE(kit.Map().m_buildingQuads.HasQuad(12345));
}

TEST(MapTiles, CellCallsAreSafeOnMapsOfAnySize)
{
    // Not a whole number of 32 x 16 chunks: every cell is still in a chunk.
    WeatherKit kit;
    kit.FlatWithWeather(37, 19);
    kit.Map().RefreshAllTiles();
    for (TileLayer* layer : {&kit.Map().m_groundTiles, &kit.Map().m_waterTiles}) {
        EXPECT_EQ(layer->GetChunksAcross(), 2);
        EXPECT_EQ(layer->GetChunksDown(), 2);
        layer->SetTile(36, 18, 3, 37, 1);
        EXPECT_EQ(layer->GetTile(36, 18, 37).cellIndex, 3);
        layer->SetTileShade(37, 0, 10, 37); // off the map: ignored
        layer->SetTileAlpha(0, 19, 10, 37);
        EXPECT_EQ(layer->GetTile(37, 0, 37).shade, 255);
    }
}
