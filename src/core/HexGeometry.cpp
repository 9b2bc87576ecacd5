#include "core/HexGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

const int COLUMN_STEP = 48;
const int ROW_STEP = 64;
const int HALF_ROW = 32;

float OddShift(int column)
{
    return (column & 1) ? static_cast<float>(HALF_ROW) : 0.f;
}

// Where the slanted edges cross a 48 x 32 band of PixelToTile: for parity p and the pixel row
// k inside the band, the x up to which a point belongs to the column on the left. Index 32 is
// never read.
struct EdgeTable {
    int at[2][33];
    constexpr EdgeTable() : at()
    {
        for (int k = 0; k < 32; ++k) {
            at[0][k] = 16 - k / 2;
            at[1][k] = (k + 1) / 2;
        }
        at[0][32] = 0;
        at[1][32] = 16;
    }
};
constexpr EdgeTable EDGES;

} // namespace

// Hex distance. Odd columns are shifted down, so a column c at row r sits at cube coordinates
// x = c, z = r - floor(c / 2), y = -x - z; the distance is the largest coordinate difference.
// (c - (c & 1)) / 2 is floor(c / 2) for negative columns too (a centre may lie off the map).
int HexDistance(int c1, int r1, int c2, int r2)
{
    const int z1 = r1 - (c1 - (c1 & 1)) / 2;
    const int z2 = r2 - (c2 - (c2 & 1)) / 2;
    const int dx = c1 - c2;
    const int dz = z1 - z2;
    return std::max({std::abs(dx), std::abs(dz), std::abs(dx + dz)});
}

// The line walks the cube coordinates of HexDistance: n + 1 evenly spaced points from one
// centre to the other, each rounded to the nearest cube cell (the two coordinates that moved
// least are rounded and the third follows, so the three still sum to 0). Every point is moved
// by the same hair, so that one lying exactly on an edge always falls to the same side.
std::vector<sf::Vector2i> HexLine(sf::Vector2i from, sf::Vector2i to)
{
    const auto cube = [](sf::Vector2i cell) {
        const double x = cell.x;
        const double z = cell.y - (cell.x - (cell.x & 1)) / 2;
        return std::array<double, 3>{x, -x - z, z};
    };
    const int n = HexDistance(from.x, from.y, to.x, to.y);
    const std::array<double, 3> a = cube(from);
    const std::array<double, 3> b = cube(to);
    const std::array<double, 3> nudge = {1e-6, 2e-6, -3e-6};
    std::vector<sf::Vector2i> cells;
    for (int i = 0; i <= n; ++i) {
        const double t = n == 0 ? 0.0 : static_cast<double>(i) / n;
        std::array<double, 3> p, r, moved;
        for (int k = 0; k < 3; ++k) {
            p[k] = a[k] + (b[k] - a[k]) * t + nudge[k];
            r[k] = std::round(p[k]);
            moved[k] = std::abs(r[k] - p[k]);
        }
        if (moved[0] > moved[1] && moved[0] > moved[2])
            r[0] = -r[1] - r[2];
        else if (moved[1] > moved[2])
            r[1] = -r[0] - r[2];
        else
            r[2] = -r[0] - r[1];
        const int column = static_cast<int>(r[0]);
        const int row = static_cast<int>(r[2]) + (column - (column & 1)) / 2;
        cells.emplace_back(column, row);
    }
    return cells;
}

sf::Vector2f TileToPixel(int column, int row)
{
    return {static_cast<float>(COLUMN_STEP * column),
            static_cast<float>(ROW_STEP * row) + OddShift(column)};
}

sf::Vector2f TileToDrawPos(int column, int row)
{
    return TileToPixel(column, row) + sf::Vector2f(80.f, 80.f);
}

sf::Vector2f TileToBoundsMin(int column, int row)
{
    return TileToPixel(column, row) - sf::Vector2f(48.f, 64.f);
}

sf::Vector2f TileToBoundsMax(int column, int row)
{
    return TileToPixel(column, row) + sf::Vector2f(128.f, 144.f);
}

sf::Vector2i PixelToTile(float x, float y)
{
    // a counts 48-pixel column bands and b 32-pixel half-row bands, both from 1. In each
    // 48 x 32 band a slanted hex edge splits the left column's cell from the right one's.
    int b = static_cast<int>(y / HALF_ROW + 1);
    int a = static_cast<int>(x / COLUMN_STEP + 1);
    // Off the map's top or left the result only has to be outside the map; the edge table is
    // indexed by the non-negative pixel offsets alone.
    if (x >= 0 && y >= 0) {
        const int p = (a + b) % 2;
        const int k = static_cast<int>(y) % HALF_ROW;
        const int m = static_cast<int>(x) % COLUMN_STEP;
        if (EDGES.at[p][k] >= m)
            --a;
    }
    return {a - 1, (b + (a % 2)) / 2 - 1};
}

std::vector<sf::Vector2i> TilesInRange(int column, int row, int radius, int width, int height)
{
    std::vector<sf::Vector2i> cells;
    if (radius <= 0)
        return cells;
    const int c0 = std::max(column - radius, 0), c1 = std::min(column + radius, width - 1);
    const int r0 = std::max(row - radius, 0), r1 = std::min(row + radius, height - 1);
    for (int c = c0; c <= c1; ++c) {
        for (int r = r0; r <= r1; ++r) {
            if (HexDistance(c, r, column, row) <= radius)
                cells.emplace_back(c, r);
        }
    }
    return cells;
}

std::vector<sf::Vector2i> TilesInRect(int column1, int row1, int column2, int row2, int width,
                                      int height)
{
    auto clampColumn = [&](int c) { return std::clamp(c, 0, std::max(width - 1, 0)); };
    auto clampRow = [&](int r) { return std::clamp(r, 0, std::max(height - 1, 0)); };
    column1 = clampColumn(column1);
    column2 = clampColumn(column2);
    row1 = clampRow(row1);
    row2 = clampRow(row2);

    std::vector<sf::Vector2i> cells;
    for (int c = std::min(column1, column2); c <= std::max(column1, column2); ++c) {
        for (int r = std::min(row1, row2); r <= std::max(row1, row2); ++r)
            cells.emplace_back(c, r);
    }
    return cells;
}

CornerRect NormaliseRect(float x1, float y1, float x2, float y2)
{
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

sf::Vector2f CentreIn(float innerWidth, float innerHeight, float outerWidth, float outerHeight,
                      float left, float top)
{
    auto offset = [](float inner, float outer) {
        return inner > outer ? 0.f : static_cast<float>(static_cast<int>((outer - inner) * 0.5f));
    };
    return {left + offset(innerWidth, outerWidth), top + offset(innerHeight, outerHeight)};
}

HSV RGBToHSV(const sf::Color& colour)
{
    const int r = colour.r, g = colour.g, b = colour.b;
    const int max = std::max({r, g, b});
    const int min = std::min({r, g, b});
    const int d = max - min;
    if (max == 0)
        return {0, 0, 0};
    const int s = 255 * d / max;
    if (s == 0)
        return {0, 0, max};
    int h;
    if (max == r)
        h = 43 * (g - b) / d;
    else if (max == g)
        h = 85 + 43 * (b - r) / d;
    else
        h = 171 + 43 * (r - g) / d;
    return {h, s, max};
}

sf::Color HSVToRGB(int h, int s, int v)
{
    auto byte = [](int x) { return static_cast<sf::Uint8>(x); };
    if (s == 0)
        return sf::Color(byte(v), byte(v), byte(v));
    const int region = byte(h / 43);
    const int f = byte((h - 43 * region) * 6);
    const int p = (v * (255 - s)) >> 8;
    const int q = (v * (255 - ((s * f) >> 8))) >> 8;
    const int t = (v * (255 - ((s * (255 - f)) >> 8))) >> 8;
    switch (region) {
    case 0:
        return sf::Color(byte(v), byte(t), byte(p));
    case 1:
        return sf::Color(byte(q), byte(v), byte(p));
    case 2:
        return sf::Color(byte(p), byte(v), byte(t));
    case 3:
        return sf::Color(byte(p), byte(q), byte(v));
    case 4:
        return sf::Color(byte(t), byte(p), byte(v));
    default:
        return sf::Color(byte(v), byte(p), byte(q));
    }
}
