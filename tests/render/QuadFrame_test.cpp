// The quad helpers every vertex-array renderer writes with, and the slot table that gives each id
// one quad of an array.

#include "render/QuadHelpers.h"

#include "support/LogLines.h"
#include "support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

using Corners = std::array<sf::Vector2f, 4>;

Corners Positions(const sf::Vertex* quad)
{
    return {quad[0].position, quad[1].position, quad[2].position, quad[3].position};
}

Corners TexCoords(const sf::Vertex* quad)
{
    return {quad[0].texCoords, quad[1].texCoords, quad[2].texCoords, quad[3].texCoords};
}

void ExpectNear(const Corners& got, const Corners& want, const char* what)
{
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-3f) << what << " corner " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-3f) << what << " corner " << i;
    }
}

bool IsDefault(const sf::Vertex& v)
{
    const sf::Vertex d;
    return v.position == d.position && v.color == d.color && v.texCoords == d.texCoords;
}

} // namespace

TEST(QuadFrame, PositionsTurnAboutTheFeet)
{
    struct Case {
        const char* what;
        float insetX, insetY, offsetX, offsetY, angle;
        Corners want;
    };
    // The pivot of a turned quad: its horizontal middle, an eighth of its height above its
    // bottom. (0, 0, 80, 80) moved by (10, 20) turns about (50, 90).
    const std::vector<Case> cases = {
        {"offset", 0, 0, 10, 20, 0, {{{10, 20}, {90, 20}, {90, 100}, {10, 100}}}},
        {"half a turn", 0, 0, 10, 20, 180, {{{90, 160}, {10, 160}, {10, 80}, {90, 80}}}},
        {"insets", 8, 4, 0, 0, 0, {{{8, 4}, {72, 4}, {72, 76}, {8, 76}}}},
        // A quarter turn clockwise about (40, 70): (x, y) -> (40 - (y - 70), 70 + (x - 40)).
        {"quarter turn", 0, 0, 0, 0, 90, {{{110, 30}, {110, 110}, {30, 110}, {30, 30}}}},
    };
    for (const Case& c : cases) {
        std::array<sf::Vertex, 4> quad;
        quad[0].color = sf::Color(1, 2, 3, 4);
        quad[2].texCoords = sf::Vector2f(5, 6);
        SetQuadPosition(quad.data(), 0, 0, 80, 80, c.insetX, c.insetY, c.offsetX, c.offsetY,
                        c.angle);
        ExpectNear(Positions(quad.data()), c.want, c.what);
        // Colours and texture coordinates are not the position's to touch.
        EXPECT_EQ(quad[0].color, sf::Color(1, 2, 3, 4)) << c.what;
        EXPECT_EQ(quad[2].texCoords, sf::Vector2f(5, 6)) << c.what;
    }
}

TEST(QuadFrame, TextureCellsAndAlpha)
{
    struct Case {
        int cell, atlasWidth;
        Corners want;
    };
    const std::vector<Case> cases = {
        {13, 400, {{{240, 160}, {320, 160}, {320, 240}, {240, 240}}}}, // 5 a row: row 2, col 3
        {7, 640, {{{560, 0}, {640, 0}, {640, 80}, {560, 80}}}},        // 8 a row
        {49, 3840, {{{80, 80}, {160, 80}, {160, 160}, {80, 160}}}},    // 48 a row
        {0, 79, {{{0, 0}, {0, 0}, {0, 0}, {0, 0}}}}, // narrower than a cell: nothing to cut
    };
    for (const Case& c : cases) {
        std::array<sf::Vertex, 4> quad;
        quad[1].position = sf::Vector2f(9, 9);
        SetQuadTexIndex(quad.data(), c.cell, c.atlasWidth);
        ExpectNear(TexCoords(quad.data()), c.want, "cell");
        EXPECT_EQ(quad[1].position, sf::Vector2f(9, 9));
    }
    EXPECT_EQ(CellsPerRow(3840), 48);
    EXPECT_EQ(CellsPerRow(3696, 176), 21);
    EXPECT_EQ(CellsPerRow(0), 0);

    std::array<sf::Vertex, 4> quad;
    for (sf::Vertex& v : quad)
        v.color = sf::Color(10, 20, 30, 255);
    quad[3].position = sf::Vector2f(1, 2);
    SetQuadAlpha(quad.data(), 63);
    for (const sf::Vertex& v : quad)
        EXPECT_EQ(v.color, sf::Color(10, 20, 30, 63));
    EXPECT_EQ(quad[3].position, sf::Vector2f(1, 2));
}

TEST(QuadFrame, SlotsAreRecycledOldestFirst)
{
    testing_support::TempWorkDir dir; // the log
    StdVertex slots;
    EXPECT_EQ(slots.AddQuad(1), 0);
    EXPECT_EQ(slots.vertices.getVertexCount(), 4u);
    EXPECT_EQ(slots.AddQuad(2), 4);
    EXPECT_EQ(slots.AddQuad(3), 8);
    // A recorded id keeps its quad and takes no other.
    EXPECT_EQ(slots.AddQuad(2), 4);
    EXPECT_EQ(slots.vertices.getVertexCount(), 12u);

    for (int i = 0; i < 4; ++i)
        slots.vertices[4 + static_cast<std::size_t>(i)].position = sf::Vector2f(3, 3);
    slots.ClearQuad(2); // the id keeps its slot, the quad draws nothing
    EXPECT_TRUE(slots.HasQuad(2));
    for (std::size_t i = 4; i < 8; ++i)
        EXPECT_TRUE(IsDefault(slots.vertices[i]));

    slots.vertices[0].position = sf::Vector2f(7, 7);
    slots.ReleaseQuad(1);
    slots.ReleaseQuad(3);
    EXPECT_FALSE(slots.HasQuad(1));
    EXPECT_TRUE(IsDefault(slots.vertices[0]));
    EXPECT_EQ(slots.AddQuad(4), 0);
    EXPECT_EQ(slots.AddQuad(5), 8);
    EXPECT_EQ(slots.vertices.getVertexCount(), 12u);

    // Clearing or releasing an id without a quad changes nothing and says nothing.
    slots.ClearQuad(99);
    slots.ReleaseQuad(99);
    EXPECT_EQ(slots.vertices.getVertexCount(), 12u);
    EXPECT_EQ(dir.ReadFile("log.txt"), "");

    EXPECT_EQ(slots.GetQuad(4), &slots.vertices[0]);
    EXPECT_EQ(slots.GetQuad(99), nullptr);
    const std::string log = dir.ReadFile("log.txt");
    EXPECT_EQ(testing_support::CountLines(log, "WARNING: StdVertex getquadwithID not in list: 99"),
              1);
    EXPECT_EQ(testing_support::CountLines(log, "WARNING"), 1);
}

// Room made ahead keeps the quads there are and adds none; the quads added into it then move
// none of the vertices.
TEST(QuadFrame, RoomMadeAheadTakesTheQuadsAddedWithoutAMove)
{
    StdVertex slots;
    slots.AddQuad(1);
    slots.vertices[0].position = sf::Vector2f(5, 5);
    slots.Reserve(1000);
    EXPECT_EQ(slots.vertices.getVertexCount(), 4u);
    EXPECT_EQ(slots.vertices[0].position, sf::Vector2f(5, 5));
    const sf::Vertex* first = &slots.vertices[0];
    for (int id = 2; id <= 1001; ++id)
        EXPECT_EQ(slots.AddQuad(id), 4 * (id - 1));
    EXPECT_EQ(&slots.vertices[0], first);
    EXPECT_EQ(slots.vertices[0].position, sf::Vector2f(5, 5));
}
