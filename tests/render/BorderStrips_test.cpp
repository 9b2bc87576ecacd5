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

// Whether a point of the cell's box lies inside the drawn hexagon (art/shared/hex.svg), whose
// corners run clockwise on screen.
bool InHexagon(const sf::Vector2f& p)
{
    const sf::Vector2f corners[6] = {{16, 0}, {48, 0}, {64, 32}, {48, 64}, {16, 64}, {0, 32}};
    for (int i = 0; i < 6; ++i) {
        const sf::Vector2f a = corners[i];
        const sf::Vector2f b = corners[(i + 1) % 6];
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < -1e-3f)
            return false;
    }
    return true;
}

} // namespace

TEST(BorderStrips, EachSideIsAClockwiseSegmentOfTheCellsBox)
{
    const std::array<float, 4> north = BorderEdgeSegment(1);
    EXPECT_TRUE(Near({north[0], north[1]}, 19.2f, 5.6f));
    EXPECT_TRUE(Near({north[2], north[3]}, 44.f, 5.6f));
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
    EXPECT_TRUE(Near(northWest.a, 2.4f, 32.8f));
    EXPECT_TRUE(Near(northWest.b, 16, 7.2f));
    EXPECT_NEAR(northWest.d.x - northWest.a.x, 7.06f, 0.01f);
    EXPECT_NEAR(northWest.d.y - northWest.a.y, 3.75f, 0.01f);
    const Strip& north = strips[1];
    EXPECT_TRUE(Near(north.a, 19.2f, 5.6f));
    EXPECT_TRUE(Near(north.b, 44, 5.6f));
    EXPECT_TRUE(Near(north.c, 44, 13.6f));
    EXPECT_TRUE(Near(north.d, 19.2f, 13.6f));
    // Every strip is 8 deep towards the cell's middle, inside the drawn hexagon and along its
    // edge: its outer side less than 6 pixels in.
    for (const Strip& s : strips) {
        for (const sf::Vector2f& p : {s.a, s.b, s.c, s.d})
            EXPECT_TRUE(InHexagon(p)) << p.x << ", " << p.y;
        EXPECT_FALSE(InHexagon(s.a + (s.a - s.d) * (6.f / 8.f)));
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
    EXPECT_TRUE(Near(odd[1].a, 48 + 19.2f, 32 + 5.6f));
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
