// Where a tile layer puts each cell's quad, which part of the sheet it shows in each orientation,
// and which chunks a view takes. All from a sheet's size: no graphics context.

#include "render/TileLayer.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Corners = std::array<sf::Vector2f, 4>;

Corners Positions(const QuadCorners& quad)
{
    return {quad[0].position, quad[1].position, quad[2].position, quad[3].position};
}

Corners TexCoords(const QuadCorners& quad)
{
    return {quad[0].texCoords, quad[1].texCoords, quad[2].texCoords, quad[3].texCoords};
}

// The quad of a cell whose box has its top-left corner there.
Corners Box(float left, float top)
{
    return {{{left, top}, {left + 80, top}, {left + 80, top + 80}, {left, top + 80}}};
}

} // namespace

TEST(TileLayer, CellsOrientationsAndTheHexagonsPlace)
{
    struct Case {
        const char* what;
        int mapWidth, mapHeight, column, row, cell, orientation;
        Corners position, texture;
    };
    // A 640-pixel sheet has 8 cells a row: cell 7 is (560, 0)-(640, 0). The art's hexagon fills
    // the top-left 64 x 64 of the box, so a mirrored quad moves back 16 pixels on that axis.
    const std::vector<Case> cases = {
        {"cell (0, 0)", 64, 32, 0, 0, 0, 0, Box(0, 0), Box(0, 0)},
        {"odd columns half a row down", 64, 32, 1, 0, 0, 0, Box(48, 32), Box(0, 0)},
        {"chunk 5 of 128 x 64", 128, 64, 33, 17, 9, 0, Box(1584, 1120), Box(80, 80)},
        {"as drawn", 64, 32, 0, 0, 7, 0, Box(0, 0), Box(560, 0)},
        {"mirrored top to bottom",
         64,
         32,
         0,
         0,
         7,
         1,
         Box(0, -16),
         {{{560, 80}, {640, 80}, {640, 0}, {560, 0}}}},
        {"mirrored left to right",
         64,
         32,
         0,
         0,
         7,
         2,
         Box(-16, 0),
         {{{640, 0}, {560, 0}, {560, 80}, {640, 80}}}},
        {"half a turn",
         64,
         32,
         2,
         1,
         7,
         3,
         Box(96 - 16, 64 - 16),
         {{{640, 80}, {560, 80}, {560, 0}, {640, 0}}}},
    };
    for (const Case& c : cases) {
        TileLayer layer;
        layer.InitGeometry(sf::Vector2u(640, 320), c.mapWidth, c.mapHeight, 32, 16);
        layer.SetTile(c.column, c.row, c.cell, c.mapWidth, c.orientation);
        const QuadCorners quad = layer.GetQuad(c.column, c.row, c.mapWidth);
        EXPECT_EQ(Positions(quad), c.position) << c.what;
        EXPECT_EQ(TexCoords(quad), c.texture) << c.what;
    }

    // An orientation outside the four keeps the texture and still places the quad.
    TileLayer layer;
    layer.InitGeometry(sf::Vector2u(640, 320), 64, 32, 32, 16);
    layer.SetTile(3, 0, 7, 64, 2);
    layer.SetTile(3, 0, 1, 64, 9);
    const QuadCorners quad = layer.GetQuad(3, 0, 64);
    EXPECT_EQ(Positions(quad), Box(144, 32));
    EXPECT_EQ(TexCoords(quad), (Corners{{{640, 0}, {560, 0}, {560, 80}, {640, 80}}}));
}

TEST(TileLayer, ShadeAndAlphaLeaveEachOtherAlone)
{
    TileLayer layer;
    layer.InitGeometry(sf::Vector2u(640, 320), 64, 32, 32, 16);
    layer.SetTileAlpha(5, 6, 90, 64);
    layer.SetTileShade(5, 6, 200, 64);
    for (const sf::Vertex& v : layer.GetQuad(5, 6, 64))
        EXPECT_EQ(v.color, sf::Color(200, 200, 200, 90));
    layer.SetTileAlpha(5, 6, 30, 64);
    for (const sf::Vertex& v : layer.GetQuad(5, 6, 64))
        EXPECT_EQ(v.color, sf::Color(200, 200, 200, 30));
    // Neither moves nor re-cuts the quad.
    EXPECT_EQ(Positions(layer.GetQuad(5, 6, 64)), Box(240, 416));
}

TEST(TileLayer, ChunksThatOnlyTouchTheViewAreLeftOut)
{
    // 128 x 64 cells in chunks of 32 x 16: 4 across. Chunk 0 covers x 0..1568 and y 0..1072
    // (the odd columns reach half a row further); chunk 1 starts at x 1536.
    TileLayer layer;
    layer.InitGeometry(sf::Vector2u(640, 320), 128, 64, 32, 16);
    EXPECT_EQ(layer.SnapshotChunks(sf::IntRect(1568, 0, 100, 100)), std::vector<int>{1});
    EXPECT_EQ(layer.SnapshotChunks(sf::IntRect(1567, 0, 100, 100)), (std::vector<int>{0, 1}));
    EXPECT_EQ(layer.SnapshotChunks(sf::IntRect(-100, 0, 100, 100)), std::vector<int>{});
    EXPECT_EQ(layer.SnapshotChunks(sf::IntRect(0, 1072, 100, 100)), std::vector<int>{4});
    // Cell (33, 17) at (1584, 1120) lies in chunk 1 + 1 x 4 alone.
    EXPECT_EQ(layer.SnapshotChunks(sf::IntRect(1600, 1150, 1, 1)), std::vector<int>{5});
}
