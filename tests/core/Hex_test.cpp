#include "core/HexGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <queue>
#include <set>
#include <utility>

namespace {

using Cell = std::pair<int, int>;

Cell C(const sf::Vector2i& v)
{
    return {v.x, v.y};
}

// Hex distances from a centre by breadth-first search over the ring-1 offsets, on an
// unbounded grid.
std::map<Cell, int> Bfs(int column, int row, int radius)
{
    const HexNeighbours n;
    std::map<Cell, int> dist{{{column, row}, 0}};
    std::queue<Cell> open;
    open.push({column, row});
    while (!open.empty()) {
        const Cell cell = open.front();
        open.pop();
        const int d = dist[cell];
        if (d == radius)
            continue;
        const int parity = cell.first & 1;
        for (int dir = 0; dir < 6; ++dir) {
            const Cell next{cell.first + n.dx[parity][dir], cell.second + n.dy[parity][dir]};
            if (dist.emplace(next, d + 1).second)
                open.push(next);
        }
    }
    return dist;
}

} // namespace

TEST(Hex, CellCorners)
{
    EXPECT_EQ(TileToPixel(1, 0), sf::Vector2f(48, 32));
    EXPECT_EQ(TileToPixel(2, 0), sf::Vector2f(96, 0));
    EXPECT_EQ(TileToPixel(3, 2), sf::Vector2f(144, 160));
    EXPECT_EQ(TileToDrawPos(1, 1), sf::Vector2f(128, 176));
    EXPECT_EQ(TileToBoundsMin(1, 0), sf::Vector2f(0, -32));
    EXPECT_EQ(TileToBoundsMax(0, 0), sf::Vector2f(128, 144));
}

TEST(Hex, PixelToTileRoundTripsOverAWholeMap)
{
    for (int c = 0; c < 100; ++c) {
        for (int r = 0; r < 100; ++r) {
            const sf::Vector2f centre = TileToPixel(c, r) + sf::Vector2f(40, 40);
            ASSERT_EQ(PixelToTile(centre.x, centre.y), sf::Vector2i(c, r)) << c << "," << r;
        }
    }
}

TEST(Hex, PixelToTileEdgesAndPointsOffTheMap)
{
    struct Case {
        float x, y;
        sf::Vector2i cell;
    };
    const Case cases[] = {
        {40, 40, {0, 0}},       {0.5f, 0.5f, {-1, -1}}, {128, 160, {2, 2}},
        {16, 0.5f, {-1, -1}},   {17, 0.5f, {0, 0}}, // the slanted edge belongs to the left
        {-10, 40, {-1, 0}},     {40, -10, {0, -1}},     {-0.5f, -0.5f, {-1, -1}},
        {-200, -300, {-4, -5}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PixelToTile(c.x, c.y), c.cell) << c.x << "," << c.y;
    // Whatever a point off the map's top or left gives, it lies outside the map.
    for (float x = -150; x < 150; x += 7.3f) {
        for (float y = -150; y < 0; y += 7.3f) {
            EXPECT_LT(PixelToTile(x, y).y, 0) << x << "," << y;
            EXPECT_LT(PixelToTile(y, x + 200).x, 0) << y << "," << x + 200;
        }
    }
}

TEST(Hex, NeighbourRingsLieAtDistanceOneAndTwo)
{
    const HexNeighbours n;
    for (int column : {6, 7}) {
        const auto dist = Bfs(column, 6, 2);
        const int p = column & 1;
        std::set<Cell> ring1, ring2;
        for (int i = 0; i < 6; ++i)
            ring1.insert({column + n.dx[p][i], 6 + n.dy[p][i]});
        for (int i = 0; i < 12; ++i)
            ring2.insert({column + n.dx2[p][i], 6 + n.dy2[p][i]});
        EXPECT_EQ(ring1.size(), 6u);
        EXPECT_EQ(ring2.size(), 12u);
        for (const Cell& cell : ring1)
            EXPECT_EQ(dist.at(cell), 1);
        for (const Cell& cell : ring2)
            EXPECT_EQ(dist.at(cell), 2);
    }
}

TEST(Hex, TilesInRangeMatchesABreadthFirstSearch)
{
    for (int column : {10, 11}) {
        for (int radius = 1; radius <= 4; ++radius) {
            std::vector<Cell> expected;
            for (const auto& [cell, d] : Bfs(column, 10, radius))
                expected.push_back(cell); // std::map order: by column, then row
            std::vector<Cell> got;
            for (const sf::Vector2i& v : TilesInRange(column, 10, radius, 30, 30))
                got.push_back(C(v));
            EXPECT_EQ(got, expected) << column << " r" << radius;
            if (radius <= 3) {
                EXPECT_EQ(got.size(), std::vector<size_t>({7, 19, 37})[radius - 1]);
            }
        }
    }
}

TEST(Hex, TilesInRangeAtTheEdgesAndRadiusZero)
{
    EXPECT_TRUE(TilesInRange(5, 5, 0, 20, 20).empty());
    EXPECT_TRUE(TilesInRange(5, 5, -1, 20, 20).empty());
    EXPECT_EQ(TilesInRange(5, 5, 1, 20, 20).size(), 7u);
    EXPECT_EQ(TilesInRange(0, 0, 1, 20, 20), (std::vector<sf::Vector2i>{{0, 0}, {0, 1}, {1, 0}}));
    // A centre off the map still gives the map cells within range.
    EXPECT_EQ(TilesInRange(-1, 0, 1, 20, 20), (std::vector<sf::Vector2i>{{0, 0}, {0, 1}}));
}

TEST(Hex, TilesInRect)
{
    EXPECT_EQ(TilesInRect(3, 4, 1, 2, 10, 10),
              (std::vector<sf::Vector2i>{
                  {1, 2}, {1, 3}, {1, 4}, {2, 2}, {2, 3}, {2, 4}, {3, 2}, {3, 3}, {3, 4}}));
    EXPECT_EQ(TilesInRect(-5, -5, 50, 50, 10, 10).size(), 100u);
    EXPECT_EQ(TilesInRect(-5, 50, -7, 60, 10, 10), (std::vector<sf::Vector2i>{{0, 9}}));
    EXPECT_EQ(TilesInRect(4, 4, 4, 4, 10, 10), (std::vector<sf::Vector2i>{{4, 4}}));
}

TEST(Hex, RectanglesAndCentring)
{
    const CornerRect r = NormaliseRect(5, -1, 2, 3);
    EXPECT_EQ(r.minX, 2);
    EXPECT_EQ(r.minY, -1);
    EXPECT_EQ(r.maxX, 5);
    EXPECT_EQ(r.maxY, 3);
    EXPECT_EQ(CentreIn(20, 10, 25, 15, 100, 50), sf::Vector2f(102, 52));
    EXPECT_EQ(CentreIn(30, 30, 25, 25, 100, 50), sf::Vector2f(100, 50));
    EXPECT_EQ(CentreIn(10.5f, 0, 20, 0, 0, 0), sf::Vector2f(4, 0));
}

TEST(Hex, ColourConversions)
{
    struct ToHsv {
        sf::Color colour;
        int h, s, v;
    };
    const ToHsv toHsv[] = {
        {{255, 0, 0}, 0, 255, 255},        {{0, 255, 0}, 85, 255, 255},
        {{0, 0, 255}, 171, 255, 255},      {{255, 0, 1}, 0, 255, 255},
        {{10, 10, 10}, 0, 0, 10},          {{0, 0, 0}, 0, 0, 0},
        {{255, 0, 254}, -42, 255, 255}, // negative hues are kept
        {{200, 100, 50, 7}, 14, 191, 200},
    };
    for (const ToHsv& c : toHsv) {
        const HSV hsv = RGBToHSV(c.colour);
        EXPECT_EQ(hsv.h, c.h) << int(c.colour.r) << "," << int(c.colour.g) << ","
                              << int(c.colour.b);
        EXPECT_EQ(hsv.s, c.s);
        EXPECT_EQ(hsv.v, c.v);
    }

    struct ToRgb {
        int h, s, v;
        sf::Color colour;
    };
    const ToRgb toRgb[] = {
        {0, 255, 255, {255, 0, 0}}, {85, 255, 255, {3, 255, 0}}, {171, 255, 255, {0, 3, 255}},
        {123, 0, 77, {77, 77, 77}}, {0, 0, 0, {0, 0, 0}},        {250, 255, 255, {255, 0, 45}},
    };
    for (const ToRgb& c : toRgb)
        EXPECT_EQ(HSVToRGB(c.h, c.s, c.v), c.colour) << c.h << "," << c.s << "," << c.v;
}
