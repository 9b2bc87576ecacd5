/*
 * Tests the hexagon arithmetic, mostly against answers worked out separately from pixel positions.
 * TileToPixel is pinned to fixed numbers first, because Touching derives adjacency from it and Bfs
 * derives distances from Touching. The neighbour, range and line tests then compare their results
 * with those two. A change to TileToPixel therefore moves the reference answers as well. The tests
 * for rectangles, centring and colours use literal values instead.
 */
#include "core/HexGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <queue>
#include <set>
#include <string>
#include <utility>

namespace {

using Cell = std::pair<int, int>;

// sf::Vector2i has no ordering, so cells become pairs before they go into a std::set or serve as
// keys of a std::map.
Cell C(const sf::Vector2i& v)
{
    return {v.x, v.y};
}

// The layout rule read literally: two cells touch when their hexagons' centres lie at most one
// row (64 pixels) apart. Cells in the next column stand 58 pixels away, the next nearest 96.
std::vector<Cell> Touching(const Cell& cell)
{
    // The offset to the middle cancels out in the subtraction below, so only the distance between
    // corners counts.
    const auto centre = [](const Cell& c) {
        return TileToPixel(c.first, c.second) + sf::Vector2f(32, 32);
    };
    std::vector<Cell> cells;
    // One step each way is enough: two columns over is already 96 pixels sideways, and two rows
    // over is at least 128 - 32 = 96 pixels in height.
    for (int dc = -1; dc <= 1; ++dc) {
        for (int dr = -1; dr <= 1; ++dr) {
            const Cell other{cell.first + dc, cell.second + dr};
            const sf::Vector2f d = centre(other) - centre(cell);
            // Squares avoid a root, and the whole-number pixels keep the limit exact: the cell
            // above gives 64 * 64 = 4096 and just passes, a slanted neighbour gives 48 * 48 + 32 *
            // 32 = 3328, and the next nearest gives 96 * 96 = 9216.
            if (other != cell && d.x * d.x + d.y * d.y <= 64.f * 64.f)
                cells.push_back(other);
        }
    }
    return cells;
}

// Hex distances from a centre by breadth-first search over touching cells, on an unbounded
// grid.
std::map<Cell, int> Bfs(int column, int row, int radius)
{
    // The map is also the record of visited cells, so the centre must be in it before the search
    // starts.
    std::map<Cell, int> dist{{{column, row}, 0}};
    std::queue<Cell> open;
    open.push({column, row});
    while (!open.empty()) {
        const Cell cell = open.front();
        open.pop();
        const int d = dist[cell];
        // Cells at the full radius stay in the result but are not expanded; radius 0 would give
        // the centre alone.
        if (d == radius)
            continue;
        for (const Cell& next : Touching(cell)) {
            // emplace fails for a cell already present, so the first and shortest distance stands
            // and no cell is queued twice.
            if (dist.emplace(next, d + 1).second)
                open.push(next);
        }
    }
    return dist;
}

} // namespace

TEST(Hex, CellCorners)
{
    // Columns lie 48 pixels apart and rows 64, with odd columns 32 lower: cell (3, 2) gives 3 * 48
    // = 144 and 2 * 64 + 32 = 160.
    EXPECT_EQ(TileToPixel(1, 0), sf::Vector2f(48, 32));
    EXPECT_EQ(TileToPixel(2, 0), sf::Vector2f(96, 0));
    EXPECT_EQ(TileToPixel(3, 2), sf::Vector2f(144, 160));
    // The corner of (1, 1) is (48, 96), so the draw position lies 80 pixels further on both axes.
    EXPECT_EQ(TileToDrawPos(1, 1), sf::Vector2f(128, 176));
    EXPECT_EQ(TileToBoundsMin(1, 0), sf::Vector2f(0, -32));
    EXPECT_EQ(TileToBoundsMax(0, 0), sf::Vector2f(128, 144));
}

TEST(Hex, PixelToTileRoundTripsOverAWholeMap)
{
    for (int c = 0; c < 100; ++c) {
        for (int r = 0; r < 100; ++r) {
            // The probe is 40 pixels in from the corner, not the 32 of the exact middle, and still
            // inside the hexagon.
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
    // The point (128, 160) is the middle of cell (2, 2), whose corner is (96, 128).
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
            // Adding 200 keeps the second coordinate at 50 or more, so this check crosses the left
            // side only, while the one above also reaches past the top left corner.
            EXPECT_LT(PixelToTile(y, x + 200).x, 0) << y << "," << x + 200;
        }
    }
}

TEST(Hex, NeighbourRingsLieAtDistanceOneAndTwo)
{
    const HexNeighbours& n = kHexNeighbours;
    // Odd columns sit half a row lower, so the offset tables have one row for each parity; columns
    // 6 and 7 exercise both.
    for (int column : {6, 7}) {
        const auto dist = Bfs(column, 6, 2);
        const int p = column & 1;
        // Sets drop duplicates, so an offset listed twice shows up as a size below 6 or 12.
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

TEST(HexNeighbour, StepsReachTheTouchingCellsInCompassOrder)
{
    // The compass direction of each step, as the signs of the pixel offset between the centres:
    // north-west, north, north-east, south-east, south, south-west.
    const int sx[6] = {-1, 0, 1, 1, 0, -1};
    const int sy[6] = {-1, -1, -1, 1, 1, 1};
    const auto sign = [](float v) { return (v > 0) - (v < 0); };
    // The negative columns matter because -1 % 2 is -1 in C++: a parity test written as % 2 == 1
    // would take column -1 for even.
    for (const Cell& cell : std::vector<Cell>{{6, 6}, {7, 6}, {0, 0}, {1, 0}, {-1, -3}, {-2, 5}}) {
        const auto dist = Bfs(cell.first, cell.second, 1);
        const sf::Vector2i from(cell.first, cell.second);
        std::set<Cell> reached;
        for (int d = 0; d < 6; ++d) {
            const sf::Vector2i to = Neighbour(from, d);
            reached.insert(C(to));
            const auto found = dist.find(C(to));
            // The end() check comes first because found may only be dereferenced when the cell was
            // reached.
            ASSERT_TRUE(found != dist.end() && found->second == 1)
                << cell.first << "," << cell.second << " d" << d;
            // From (6, 6), direction 0 leads to (5, 5): (240, 352) - (288, 384) is (-48, -32),
            // whose signs are those of north-west.
            const sf::Vector2f offset = TileToPixel(to.x, to.y) - TileToPixel(from.x, from.y);
            EXPECT_EQ(sign(offset.x), sx[d]) << cell.first << "," << cell.second << " d" << d;
            EXPECT_EQ(sign(offset.y), sy[d]) << cell.first << "," << cell.second << " d" << d;
            // The step back starts in a column of the other parity for the four slanted
            // directions, so it also ties the two parities together.
            EXPECT_EQ(Neighbour(to, OppositeDirection(d)), from) << "d" << d;
            EXPECT_EQ(OppositeDirection(OppositeDirection(d)), d);
        }
        // Six different cells, each at distance 1, make up the whole ring.
        EXPECT_EQ(reached.size(), 6u);
    }
}

TEST(HexNeighbour, ForEachKeepsTheMapCellsInDirectionOrder)
{
    struct Case {
        int column, row, width, height;
        // For example (5, 0) on a map 6 wide keeps (4, 0), (4, 1) and (5, 1); the others fall
        // above the map or past its right side.
        std::size_t count; // neighbours inside the map
    };
    // Both parities in the middle, on every edge and in every corner; maps of even and odd
    // width, so that the right-hand column is once even and once odd.
    const Case cases[] = {
        {2, 2, 5, 4, 6}, {3, 1, 6, 4, 6}, {0, 0, 5, 4, 2}, {4, 0, 5, 4, 2},
        {5, 0, 6, 4, 3}, {0, 3, 5, 4, 3}, {4, 3, 5, 4, 3}, {5, 3, 6, 4, 2},
        {2, 0, 5, 4, 3}, {3, 0, 6, 4, 5}, {2, 3, 5, 4, 5}, {3, 3, 6, 4, 3},
        {0, 1, 5, 4, 4}, {4, 2, 5, 4, 4}, {5, 2, 6, 4, 4}, {0, 0, 1, 1, 0},
    };
    for (const Case& c : cases) {
        const std::string where = std::to_string(c.column) + "," + std::to_string(c.row) + " in " +
                                  std::to_string(c.width) + "x" + std::to_string(c.height);
        std::set<Cell> expected;
        for (const auto& [cell, d] : Bfs(c.column, c.row, 1)) {
            if (d == 1 && cell.first >= 0 && cell.second >= 0 && cell.first < c.width &&
                cell.second < c.height)
                expected.insert(cell);
        }
        // Checks the reference set itself against the literal count before it is used to judge the
        // results.
        EXPECT_EQ(expected.size(), c.count) << where;

        for (int first = 0; first < 6; ++first) {
            std::set<Cell> got;
            std::vector<int> order; // directions, counted from the first
            ForEachNeighbourFrom({c.column, c.row}, first, c.width, c.height,
                                 [&](const sf::Vector2i& to, int d) {
                                     EXPECT_EQ(to, Neighbour({c.column, c.row}, d)) << where;
                                     got.insert(C(to));
                                     // Adding 6 keeps the remainder from going negative: starting
                                     // at 4, direction 1 becomes (1 - 4 + 6) % 6 = 3, so the
                                     // visits 4, 5, 0, 1 are recorded as 0, 1, 2, 3.
                                     order.push_back((d - first + 6) % 6);
                                 });
            EXPECT_EQ(got, expected) << where << " from " << first;
            // The set above would hide a cell visited twice; the length of the list does not.
            EXPECT_EQ(order.size(), c.count) << where << " from " << first;
            EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << where << " from " << first;
        }
        std::vector<sf::Vector2i> fromZero, fromFirst;
        ForEachNeighbour({c.column, c.row}, c.width, c.height,
                         [&](const sf::Vector2i& to, int) { fromZero.push_back(to); });
        ForEachNeighbourFrom({c.column, c.row}, 0, c.width, c.height,
                             [&](const sf::Vector2i& to, int) { fromFirst.push_back(to); });
        EXPECT_EQ(fromZero, fromFirst) << where;
    }
}

TEST(Hex, TilesInRangeMatchesABreadthFirstSearch)
{
    // With the centre in row 10 and a radius of at most 4, no cell is cut off by the 30 by 30 map,
    // so the unbounded search is a fair reference.
    for (int column : {10, 11}) {
        for (int radius = 1; radius <= 4; ++radius) {
            std::vector<Cell> expected;
            for (const auto& [cell, d] : Bfs(column, 10, radius))
                expected.push_back(cell); // std::map order: by column, then row
            std::vector<Cell> got;
            for (const sf::Vector2i& v : TilesInRange(column, 10, radius, 30, 30))
                got.push_back(C(v));
            // Comparing vectors checks the order too, column by column and then by row.
            EXPECT_EQ(got, expected) << column << " r" << radius;
            if (radius <= 3) {
                // The full counts are 1 + 3r(r + 1): radius 2 gives 1 + 18 = 19.
                EXPECT_EQ(got.size(), std::vector<size_t>({7, 19, 37})[radius - 1]);
            }
        }
    }
}

// The line against the drawn cells: HexDistance + 1 cells from end to end, each touching the one
// before (the touching rule read from the pixels), and cell i holds the i-th of that many evenly
// spaced points of the straight stroke between the two centres (on an edge, one of the cells
// that meet there).
TEST(Hex, TheLineHoldsTheStraightStrokeBetweenTheCentres)
{
    const auto centre = [](sf::Vector2i c) { return TileToPixel(c.x, c.y) + sf::Vector2f(32, 32); };
    const auto holds = [](sf::Vector2i cell, sf::Vector2f p) {
        // PixelToTile draws the slanted edges in whole pixels.
        for (float dx : {-1.5f, 0.f, 1.5f})
            for (float dy : {-1.5f, 0.f, 1.5f})
                if (PixelToTile(p.x + dx, p.y + dy) == cell)
                    return true;
        return false;
    };
    // On the map, where the pixels tell every cell apart.
    for (int c1 = 6; c1 <= 7; ++c1) {
        for (int c2 = 0; c2 <= 14; ++c2) {
            for (int r2 = 0; r2 <= 12; ++r2) {
                const sf::Vector2i a(c1, 5), b(c2, r2);
                const std::vector<sf::Vector2i> line = HexLine(a, b);
                const int n = HexDistance(a.x, a.y, b.x, b.y);
                // This must stop the test on a mismatch, since the loop below indexes the line up
                // to n.
                ASSERT_EQ(line.size(), static_cast<std::size_t>(n + 1)) << c2 << "," << r2;
                EXPECT_EQ(line.front(), a);
                EXPECT_EQ(line.back(), b);
                for (int i = 0; i <= n; ++i) {
                    // When both ends are the same cell n is 0, and 0 / 0 would give NaN.
                    const float t = n == 0 ? 0.f : static_cast<float>(i) / static_cast<float>(n);
                    const sf::Vector2f p = centre(a) + (centre(b) - centre(a)) * t;
                    // From (6, 5) to (8, 5) n is 2 and the midpoint (368, 352) lies on the edge
                    // between (7, 4) and (7, 5), so either cell passes.
                    EXPECT_TRUE(holds(line[i], p)) << c2 << "," << r2 << " point " << i;
                    if (i > 0) {
                        // Touching leaves out the cell itself, so a line that repeats a cell fails
                        // here.
                        const std::vector<Cell> touching = Touching(C(line[i - 1]));
                        EXPECT_NE(std::find(touching.begin(), touching.end(), C(line[i])),
                                  touching.end())
                            << c2 << "," << r2 << " step " << i;
                    }
                }
            }
        }
    }
}

TEST(Hex, TilesInRangeAtTheEdgesAndRadiusZero)
{
    EXPECT_TRUE(TilesInRange(5, 5, 0, 20, 20).empty());
    EXPECT_TRUE(TilesInRange(5, 5, -1, 20, 20).empty());
    // Radius 1 counts the centre with its six neighbours, whereas radius 0 or less gives nothing,
    // not even the centre.
    EXPECT_EQ(TilesInRange(5, 5, 1, 20, 20).size(), 7u);
    // Column 0 is even, so its right-hand neighbours are (1, -1), off the map, and (1, 0).
    EXPECT_EQ(TilesInRange(0, 0, 1, 20, 20), (std::vector<sf::Vector2i>{{0, 0}, {0, 1}, {1, 0}}));
    // A centre off the map still gives the map cells within range.
    EXPECT_EQ(TilesInRange(-1, 0, 1, 20, 20), (std::vector<sf::Vector2i>{{0, 0}, {0, 1}}));
}

TEST(Hex, TilesInRect)
{
    // The corners may come in either order and both belong to the rectangle: columns 1 to 3 by
    // rows 2 to 4 make nine cells.
    EXPECT_EQ(TilesInRect(3, 4, 1, 2, 10, 10),
              (std::vector<sf::Vector2i>{
                  {1, 2}, {1, 3}, {1, 4}, {2, 2}, {2, 3}, {2, 4}, {3, 2}, {3, 3}, {3, 4}}));
    EXPECT_EQ(TilesInRect(-5, -5, 50, 50, 10, 10).size(), 100u);
    // A rectangle wholly off the map is clamped, not emptied: both columns become 0 and both rows
    // 9, leaving one cell.
    EXPECT_EQ(TilesInRect(-5, 50, -7, 60, 10, 10), (std::vector<sf::Vector2i>{{0, 9}}));
    EXPECT_EQ(TilesInRect(4, 4, 4, 4, 10, 10), (std::vector<sf::Vector2i>{{4, 4}}));
}

TEST(Hex, RectanglesAndCentring)
{
    // Each axis is sorted by itself: the x values swap while the y values stay.
    const CornerRect r = NormaliseRect(5, -1, 2, 3);
    EXPECT_EQ(r.minX, 2);
    EXPECT_EQ(r.minY, -1);
    EXPECT_EQ(r.maxX, 5);
    EXPECT_EQ(r.maxY, 3);
    // Half the spare room loses its fraction: (25 - 20) / 2 = 2.5 moves the item by 2, and 4.75 in
    // the last case by 4.
    EXPECT_EQ(CentreIn(20, 10, 25, 15, 100, 50), sf::Vector2f(102, 52));
    // An item larger than its area stays at the area's origin and is not pushed out by a negative
    // offset.
    EXPECT_EQ(CentreIn(30, 30, 25, 25, 100, 50), sf::Vector2f(100, 50));
    EXPECT_EQ(CentreIn(10.5f, 0, 20, 0, 0, 0), sf::Vector2f(4, 0));
}

TEST(Hex, ColourConversions)
{
    struct ToHsv {
        sf::Color colour;
        int h, s, v;
    };
    // Red, green and blue stand at hues 0, 85 and 171, thirds of a turn of 256. For (200, 100, 50)
    // the saturation is 255 * 150 / 200 = 191.25, cut to 191; the alpha of 7 plays no part.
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
    // The way back is not exact: pure green has hue 85, which returns as (3, 255, 0). With
    // saturation 0 the hue is ignored, so 123 still gives plain grey.
    const ToRgb toRgb[] = {
        {0, 255, 255, {255, 0, 0}}, {85, 255, 255, {3, 255, 0}}, {171, 255, 255, {0, 3, 255}},
        {123, 0, 77, {77, 77, 77}}, {0, 0, 0, {0, 0, 0}},        {250, 255, 255, {255, 0, 45}},
    };
    // sf::Color compares alpha as well, and these colours default to 255, so the result must be
    // opaque.
    for (const ToRgb& c : toRgb)
        EXPECT_EQ(HSVToRGB(c.h, c.s, c.v), c.colour) << c.h << "," << c.s << "," << c.v;
}
