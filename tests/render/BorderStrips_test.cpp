// The borders of the player's areas: one strip 8 pixels deep inside every edge between an area
// cell and a cell outside the area or the map, for each of the three kinds.

#include "render/BorderVertex.h"

#include "core/HexGeometry.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using testing_support::TestWorld;

namespace {

struct Strip {
    sf::Vector2f a, b, c, d;
};

std::vector<Strip> Strips(const TestWorld& world, BorderVertex::Kind kind)
{
    const sf::VertexArray vertices = world.Map().m_borders.GetVertices(kind);
    std::vector<Strip> strips;
    for (std::size_t i = 0; i + 3 < vertices.getVertexCount(); i += 4)
        strips.push_back({vertices[i].position, vertices[i + 1].position, vertices[i + 2].position,
                          vertices[i + 3].position});
    return strips;
}

std::vector<Strip> InfluenceStrips(TestWorld& world, const std::vector<sf::Vector2i>& cells)
{
    UserTribe& tribe = world.Tribe();
    tribe.RemoveInfluenceRadius(0, 0, 0, true);
    for (const sf::Vector2i& cell : cells)
        tribe.SetInfluence(cell.x, cell.y, 2); // a border cell
    world.Map().m_borders.RebuildInfluence();
    return Strips(world, BorderVertex::eInfluence);
}

bool Near(const sf::Vector2f& p, float x, float y)
{
    return std::abs(p.x - x) < 0.01f && std::abs(p.y - y) < 0.01f;
}

} // namespace

TEST(BorderStrips, EachSideIsAClockwiseSegmentOfTheCellsBox)
{
    const std::array<float, 4> north = BorderEdgeSegment(1);
    EXPECT_EQ(north, (std::array<float, 4>{24, 7, 55, 7}));
    for (int side : {-1, 6, 99})
        EXPECT_EQ(BorderEdgeSegment(side), (std::array<float, 4>{0, 0, 0, 0}));
    // Consecutive sides run on around the hexagon: each ends near where the next begins.
    for (int side = 0; side < 6; ++side) {
        const auto s = BorderEdgeSegment(side);
        const auto next = BorderEdgeSegment((side + 1) % 6);
        EXPECT_LT(std::hypot(next[0] - s[2], next[1] - s[3]), 6.f) << side;
    }
}

TEST(BorderStrips, LoneAndPairedCellsGetSixAndTenStrips)
{
    TestWorld world(TestWorld::TribesStart(12, 10));
    EXPECT_EQ(InfluenceStrips(world, {{5, 5}}).size(), 6u);
    EXPECT_EQ(InfluenceStrips(world, {{5, 5}, {5, 6}}).size(), 10u);
    // An odd column's south-east neighbour is one row down, an even column's on the same row.
    EXPECT_EQ(InfluenceStrips(world, {{1, 0}, {2, 1}}).size(), 10u);
    EXPECT_EQ(InfluenceStrips(world, {{2, 0}, {3, 0}}).size(), 10u);
    EXPECT_EQ(InfluenceStrips(world, {{2, 0}, {3, 1}}).size(), 12u);
    // Cells of value 1 count as inside but get no strips of their own.
    world.Tribe().RemoveInfluenceRadius(0, 0, 0, true);
    world.Tribe().SetInfluence(5, 5, 1);
    world.Map().m_borders.RebuildInfluence();
    EXPECT_TRUE(Strips(world, BorderVertex::eInfluence).empty());
}

TEST(BorderStrips, StripsLieInsideTheCellAlongItsEdge)
{
    TestWorld world(TestWorld::TribesStart(12, 10));
    const std::vector<Strip> strips = InfluenceStrips(world, {{0, 0}});
    ASSERT_EQ(strips.size(), 6u); // the map's edge is outside: north and north-west strips too
    const Strip& northWest = strips[0];
    EXPECT_TRUE(Near(northWest.a, 3, 41));
    EXPECT_TRUE(Near(northWest.b, 20, 9));
    EXPECT_NEAR(northWest.d.x - northWest.a.x, 7.06f, 0.01f);
    EXPECT_NEAR(northWest.d.y - northWest.a.y, 3.75f, 0.01f);
    const Strip& north = strips[1];
    EXPECT_TRUE(Near(north.a, 24, 7));
    EXPECT_TRUE(Near(north.b, 55, 7));
    EXPECT_TRUE(Near(north.c, 55, 15));
    EXPECT_TRUE(Near(north.d, 24, 15));
    // Every strip is 8 deep towards the cell's middle.
    for (const Strip& s : strips) {
        const sf::Vector2f step = s.d - s.a;
        EXPECT_NEAR(std::hypot(step.x, step.y), 8.f, 0.01f);
        const sf::Vector2f middle(32.f, 32.f);
        EXPECT_LT(std::hypot(s.d.x - middle.x, s.d.y - middle.y),
                  std::hypot(s.a.x - middle.x, s.a.y - middle.y));
    }
    // An odd column's box starts half a row lower.
    const std::vector<Strip> odd = InfluenceStrips(world, {{1, 0}});
    ASSERT_EQ(odd.size(), 6u);
    const sf::Vector2f corner = TileToPixel(1, 0);
    EXPECT_EQ(corner, sf::Vector2f(48, 32));
    EXPECT_TRUE(Near(odd[1].a, 48 + 24, 32 + 7));
}

TEST(BorderStrips, StockpilesAndWorkAreasOutlineTheirCells)
{
    TestWorld world(TestWorld::TribesStart(12, 10));
    UserTribe& tribe = world.Tribe();
    tribe.AddStockpileCell(4, 4, tribe.GetDefaultStockpile());
    EXPECT_EQ(Strips(world, BorderVertex::eStockpiles).size(), 6u);
    tribe.AddStockpileCell(4, 5, tribe.GetDefaultStockpile());
    EXPECT_EQ(Strips(world, BorderVertex::eStockpiles).size(), 10u);
    tribe.AddWorkArea({8, 2});
    tribe.AddWorkArea({8, 3});
    EXPECT_EQ(Strips(world, BorderVertex::eWorkAreas).size(), 10u);
    tribe.RemoveWorkArea(8, 2);
    EXPECT_EQ(Strips(world, BorderVertex::eWorkAreas).size(), 6u);
    EXPECT_TRUE(Strips(world, BorderVertex::eInfluence).empty());
}
