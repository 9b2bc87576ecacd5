// The minimap's image without a window: the colour each pixel samples, the dots and their order,
// the marker list and how often the image is rebuilt.

#include "panels/hud/MiniMap.h"

#include "core/HexGeometry.h"
#include "support/TestWorld.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

using testing_support::TestWorld;

namespace {

// A world of the game's data on a plain map of the size, floored with its first two ground
// types (the second on the odd columns), and a minimap of the image size on it.
struct MiniMapKit {
    TestWorld world;
    MiniMap map;
    int groundA = 0;
    int groundB = 0;

    MiniMapKit(int width, int height, int imageWidth, int imageHeight)
        : world(TestWorld::ShippedStart(width, height, 4321, false))
    {
        const auto grounds = world.Map().m_groundLayer.GetGroundDataList();
        groundA = grounds.at(0).GetGroundID();
        groundB = grounds.at(1).GetGroundID();
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y)
                world.Stack(x, y, {x % 2 == 0 ? groundA : groundB});
        }
        map.InitPtrs(world.Ptrs());
        map.Init(width, height, imageWidth, imageHeight);
    }
    LocalMap& Land() { return world.Map(); }
    void SetWater(int x, int y, int amount)
    {
        world.Map().m_waterLayer.AddWater(x, y, amount - world.Map().m_waterLayer.GetWater(x, y));
    }
    // Ice, as the water of the cell freezes.
    void AddIce(int x, int y)
    {
        world.Map().m_waterLayer.AddWater(x, y, 5);
        world.Map().m_waterLayer.Freeze(x, y);
    }
    sf::Color Ground(int id) const
    {
        sf::Color c = world.Map().m_groundLayer.GetGroundData(id).GetMiniMapColor();
        c.a = 255;
        return c;
    }
    // The colour the cell shows before any dot.
    sf::Color CellColour(int x, int y) const
    {
        const LocalMap& land = world.Map();
        if (land.m_waterLayer.GetWater(x, y) > 0)
            return MiniMap::kWater;
        if (land.m_waterLayer.GetIce(x, y) > 0)
            return MiniMap::kIce;
        if (land.m_weather.HasColdEffect(x, y))
            return MiniMap::kFrost;
        return Ground(land.m_groundLayer.GetGroundID(x, y));
    }
    sf::Color Pixel(int x, int y) const
    {
        return map.GetImage().getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
    }
    // Every pixel whose hex distance from the centre pixel is 1 or less.
    std::vector<sf::Vector2i> DotPixels(sf::Vector2i centre, int imageWidth, int imageHeight)
    {
        std::vector<sf::Vector2i> pixels;
        for (int x = 0; x < imageWidth; ++x) {
            for (int y = 0; y < imageHeight; ++y) {
                if (HexDistance(x, y, centre.x, centre.y) <= 1)
                    pixels.emplace_back(x, y);
            }
        }
        return pixels;
    }
};

} // namespace

TEST(MiniMap, APixelShowsWaterThenIceThenFrostThenItsGround)
{
    MiniMapKit k(8, 4, 8, 4);
    LocalMap& land = k.Land();
    k.AddIce(1, 1);
    k.SetWater(1, 1, 5);
    land.m_weather.AddColdEffect(1, 1);
    k.AddIce(2, 1);
    land.m_weather.AddColdEffect(2, 1);
    land.m_weather.AddColdEffect(3, 1);
    ASSERT_TRUE(land.m_weather.HasColdEffect(3, 1));
    k.world.Stack(4, 1, {999}); // a ground id no type has: no colours, black
    k.map.Refresh();

    struct Case {
        sf::Vector2i cell;
        sf::Color colour;
    };
    for (const Case& c : {Case{{1, 1}, MiniMap::kWater}, Case{{2, 1}, MiniMap::kIce},
                          Case{{3, 1}, MiniMap::kFrost}, Case{{4, 1}, sf::Color::Black},
                          Case{{6, 1}, k.Ground(k.groundA)}, Case{{5, 2}, k.Ground(k.groundB)}}) {
        SCOPED_TRACE(std::to_string(c.cell.x) + ", " + std::to_string(c.cell.y));
        EXPECT_EQ(k.Pixel(c.cell.x, c.cell.y), c.colour);
    }
    EXPECT_NE(k.Ground(k.groundA), k.Ground(k.groundB));
}

TEST(MiniMap, EachPixelSamplesTheCellOfItsScaledPosition)
{
    struct Case {
        const char* name;
        sf::Vector2i mapSize;
        sf::Vector2i imageSize;
    };
    for (const Case& c : {Case{"smaller map: blocks of pixels", {6, 3}, {24, 12}},
                          Case{"larger map: one sampled cell a pixel", {48, 20}, {16, 8}},
                          Case{"uneven scales", {10, 7}, {24, 12}}}) {
        SCOPED_TRACE(c.name);
        MiniMapKit k(c.mapSize.x, c.mapSize.y, c.imageSize.x, c.imageSize.y);
        for (int x = 0; x < c.mapSize.x; x += 3)
            k.SetWater(x, x % c.mapSize.y, 2);
        k.map.Refresh();
        int mismatches = 0;
        for (int x = 0; x < c.imageSize.x; ++x) {
            for (int y = 0; y < c.imageSize.y; ++y) {
                // The cell by whole-number arithmetic: pixel x covers columns x * W / w.
                const int column = x * c.mapSize.x / c.imageSize.x;
                const int row = y * c.mapSize.y / c.imageSize.y;
                if (k.Pixel(x, y) != k.CellColour(column, row))
                    ++mismatches;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(MiniMap, DotsColourByKindClipAtTheEdgeAndPaintInRegistrationOrder)
{
    MiniMapKit k(16, 8, 16, 8);
    TestWorld& w = k.world;
    const auto member = w.Place(ObjType::eHuman, 5, 3);
    const auto stranger = w.Place(ObjType::eHomo, 0, 0); // on the corner: clipped
    const auto bed = w.Place(ObjType::eBed, 10, 4);      // first ...
    const auto deer = w.Place(ObjType::eMammal, 11, 4);  // ... painted over by its neighbour
    const auto carrier = w.Place(ObjType::eMammal, 13, 2);
    const auto carried = w.Place(ObjType::eHomo, 2, 6);
    carried->SetContainerID(carrier->m_id);
    for (const auto& object : {member, stranger, bed, deer, carried})
        k.map.AddMarker(object->m_id);
    k.map.AddMarker(9999); // never registered: skipped, kept
    k.map.Refresh();

    std::vector<std::vector<sf::Color>> expected(16, std::vector<sf::Color>(8));
    for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < 8; ++y)
            expected[x][y] = k.CellColour(x, y);
    }
    const std::pair<sf::Vector2i, sf::Color> dots[] = {
        {{5, 3}, sf::Color::White},        {{0, 0}, sf::Color(0, 0, 255)},
        {{10, 4}, sf::Color(128, 0, 128)}, {{11, 4}, sf::Color(255, 0, 0)},
        {{13, 2}, sf::Color(0, 0, 255)},
    };
    for (const auto& [centre, colour] : dots) {
        for (const sf::Vector2i& p : k.DotPixels(centre, 16, 8))
            expected[p.x][p.y] = colour;
    }
    EXPECT_EQ(k.DotPixels({0, 0}, 16, 8).size(), 3u); // the corner keeps three of seven
    for (int x = 0; x < 16; ++x) {
        for (int y = 0; y < 8; ++y)
            EXPECT_EQ(k.Pixel(x, y), expected[x][y]) << x << ", " << y;
    }
    EXPECT_EQ(k.Pixel(9, 4), sf::Color(128, 0, 128));
    EXPECT_EQ(k.Pixel(10, 4), sf::Color(255, 0, 0)); // the bed's centre, under the deer's dot
    EXPECT_TRUE(k.map.HasMarker(9999));
}

TEST(MiniMap, AMarkerIsKeptOnceAndAnUnknownRemovalChangesNothing)
{
    MiniMap map;
    map.AddMarker(4);
    map.AddMarker(7);
    map.AddMarker(4);
    EXPECT_EQ(map.GetMarkerCount(), 2);
    map.RemoveMarker(5);
    EXPECT_EQ(map.GetMarkerCount(), 2);
    map.RemoveMarker(4);
    EXPECT_FALSE(map.HasMarker(4));
    EXPECT_TRUE(map.HasMarker(7));
}

TEST(MiniMap, TheImageIsRebuiltOnTheFirstRefreshThenOnEveryEleventh)
{
    MiniMapKit k(32, 2, 32, 2);
    std::vector<int> rebuilt;
    for (int call = 1; call <= 25; ++call) {
        // Water on the call's own column only: the image shows it once that call rebuilt it.
        if (call > 1)
            k.SetWater(call - 1, 0, 0);
        k.SetWater(call, 0, 1);
        k.map.Refresh();
        if (k.Pixel(call, 0) == MiniMap::kWater)
            rebuilt.push_back(call);
    }
    EXPECT_EQ(rebuilt, (std::vector<int>{1, 12, 23}));
}
