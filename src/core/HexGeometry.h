#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

#include <utility>
#include <vector>

// The hex grid. Cells are (column, row); columns stand 48 pixels apart and rows 64, and every
// odd column is shifted down by half a row (32). A cell's flat-topped hexagon fills the 64 x 64
// square at its origin, so neighbouring columns interlock by 16 pixels. All of this is stateless
// and safe from either thread.

// Neighbour offsets by column parity (0 even, 1 odd), added to a cell's own column and row.
// Ring 1 in direction order: 0 north-west, 1 north, 2 north-east, 3 south-east, 4 south,
// 5 south-west. Ring 2: the twelve cells at distance 2, clockwise from west-north-west.
struct HexNeighbours {
    int dx[2][6];
    int dy[2][6];
    int dx2[2][12];
    int dy2[2][12];
};
// The one table. It is known at compile time so that the passes stepping to neighbours for
// every cell (the path search, the water) inline it.
inline constexpr HexNeighbours kHexNeighbours{
    {{-1, 0, 1, 1, 0, -1}, {-1, 0, 1, 1, 0, -1}},
    {{-1, -1, -1, 0, 1, 0}, {0, -1, 0, 1, 1, 1}},
    {{-2, -1, 0, 1, 2, 2, 2, 1, 0, -1, -2, -2}, {-2, -1, 0, 1, 2, 2, 2, 1, 0, -1, -2, -2}},
    {{-1, -2, -2, -2, -1, 0, 1, 1, 2, 1, 1, 0}, {-1, -1, -2, -1, -1, 0, 1, 2, 2, 2, 1, 0}},
};

// The direction that steps back: Neighbour(Neighbour(c, d), OppositeDirection(d)) is c.
constexpr int OppositeDirection(int direction)
{
    return (direction + 3) % 6;
}

// The cell one step from `cell` in `direction` (0..5), on the map or not.
inline sf::Vector2i Neighbour(const sf::Vector2i& cell, int direction)
{
    const int parity = cell.x & 1;
    return {cell.x + kHexNeighbours.dx[parity][direction],
            cell.y + kHexNeighbours.dy[parity][direction]};
}

// Calls f(neighbour, direction) for each neighbour of the cell inside a width x height map, in
// direction order starting at `first` (0..5) and wrapping after 5.
template <class F>
void ForEachNeighbourFrom(sf::Vector2i cell, int first, int width, int height, F&& f)
{
    for (int i = 0; i < 6; ++i) {
        const int d = (first + i) % 6;
        const sf::Vector2i to = Neighbour(cell, d);
        if (to.x >= 0 && to.y >= 0 && to.x < width && to.y < height)
            f(to, d);
    }
}

// The same from direction 0.
template <class F> void ForEachNeighbour(sf::Vector2i cell, int width, int height, F&& f)
{
    ForEachNeighbourFrom(cell, 0, width, height, std::forward<F>(f));
}

// Top-left of the cell's 80 x 80 image box: (48c, 64r), 32 lower on odd columns.
sf::Vector2f TileToPixel(int column, int row);
// Far corner of that box.
sf::Vector2f TileToDrawPos(int column, int row);
// Corners of the 176 x 208 box of a large building, centred like the 80 x 80 box.
sf::Vector2f TileToBoundsMin(int column, int row);
sf::Vector2f TileToBoundsMax(int column, int row);

// The cell under a world pixel. A point left of or above the map gives a negative column or row.
sf::Vector2i PixelToTile(float x, float y);

// Steps between two cells, each step to a neighbour.
int HexDistance(int c1, int r1, int c2, int r2);

// The cells a straight stroke from one cell's centre to the other's crosses, both ends
// included: HexDistance + 1 cells, each a neighbour of the one before. On or off the map.
std::vector<sf::Vector2i> HexLine(sf::Vector2i from, sf::Vector2i to);

// The cells of the map within hex distance `radius`, the centre included, column by column and
// row by row within a column. A radius of 0 or less gives none.
std::vector<sf::Vector2i> TilesInRange(int column, int row, int radius, int width, int height);

// Every cell of the rectangle between two corner cells, both clamped into the map.
std::vector<sf::Vector2i> TilesInRect(int column1, int row1, int column2, int row2, int width,
                                      int height);

struct CornerRect {
    float minX, minY, maxX, maxY;
};
CornerRect NormaliseRect(float x1, float y1, float x2, float y2);

// The top-left that centres an inner box in an outer one, in whole pixels; no offset along an
// axis where the inner box is the larger.
sf::Vector2f CentreIn(float innerWidth, float innerHeight, float outerWidth, float outerHeight,
                      float left, float top);

struct HSV {
    int h, s, v;
};
// Hue, saturation and value on 0..255 scales. The hue goes negative (to -42) when red is the
// largest channel and blue exceeds green; callers rely on that, so it is not wrapped.
HSV RGBToHSV(const sf::Color& colour);
sf::Color HSVToRGB(int h, int s, int v);
