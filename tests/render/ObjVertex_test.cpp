// The object renderer: which cell of its sheet a quad shows, where an object's frame puts it, and
// the progress bars over it. Geometry from a sheet's size: no graphics context.

#include "render/ObjVertex.h"

#include "core/HexGeometry.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using testing_support::TestWorld;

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

// The renderer keeps a pointer to its sheet's name index.
const std::map<std::string, int> kNoNames;

// An object that reports itself inside a building, as a sheltered creature does.
struct Sheltered : VGO {
    bool IsInBuilding() const override { return true; }
};

} // namespace

TEST(ObjVertex, FacingsCutTheCellFromTheSheetSize)
{
    struct Case {
        const char* what;
        sf::Vector2u sheet;
        int tileWidth, tileHeight;
        std::string image;
        int facing;
        Corners want;
    };
    const std::map<std::string, int> index = {{"Thing", 49}, {"Hall", 22}};
    // 3840 / 80 = 48 cells a row: cell 49 is row 1, column 1. 3696 / 176 = 21: cell 22 likewise.
    const std::vector<Case> cases = {
        {"as drawn",
         {3840, 400},
         80,
         80,
         "Thing",
         0,
         {{{80, 80}, {160, 80}, {160, 160}, {80, 160}}}},
        {"upside down",
         {3840, 400},
         80,
         80,
         "Thing",
         1,
         {{{80, 160}, {160, 160}, {160, 80}, {80, 80}}}},
        {"mirrored",
         {3840, 400},
         80,
         80,
         "Thing",
         2,
         {{{160, 80}, {80, 80}, {80, 160}, {160, 160}}}},
        {"half a turn",
         {3840, 400},
         80,
         80,
         "Thing",
         3,
         {{{160, 160}, {80, 160}, {80, 80}, {160, 80}}}},
        {"oversize",
         {3696, 624},
         176,
         208,
         "Hall",
         0,
         {{{176, 208}, {352, 208}, {352, 416}, {176, 416}}}},
        {"a name not in the index draws cell 0",
         {3840, 400},
         80,
         80,
         "Nowhere",
         0,
         {{{0, 0}, {80, 0}, {80, 80}, {0, 80}}}},
    };
    for (const Case& c : cases) {
        ObjVertex quads;
        quads.InitGeometry(c.sheet, index, c.tileWidth, c.tileHeight);
        quads.AddQuad(5);
        quads.SetQuadImage(5, c.image, c.facing);
        EXPECT_EQ(TexCoords(quads.GetQuad(5)), c.want) << c.what;
        // Another facing leaves the texture as it was.
        quads.SetQuadImage(5, "Thing", 4);
        EXPECT_EQ(TexCoords(quads.GetQuad(5)), c.want) << c.what;
    }
}

TEST(ObjVertex, ProgressBarsShrinkTowardsTheirMiddle)
{
    ObjVertex quads;
    quads.InitGeometry({3840, 400}, kNoNames, 80, 80);
    quads.AddProgressBar(3);
    quads.UpdateProgressBar(3, 0, 0, 80, 80, 0.25f);
    EXPECT_EQ(Positions(quads.GetBarFront(3)), (Corners{{{30, 0}, {50, 0}, {50, 80}, {30, 80}}}));
    EXPECT_EQ(Positions(quads.GetBarBack(3)), (Corners{{{0, 0}, {80, 0}, {80, 80}, {0, 80}}}));
    quads.UpdateProgressBar(3, 0, 0, 80, 80, 1.f);
    EXPECT_EQ(Positions(quads.GetBarFront(3)), Positions(quads.GetBarBack(3)));
}

TEST(ObjVertex, BarSlotsAreReusedWithTheirBacks)
{
    ObjVertex quads;
    quads.InitGeometry({3840, 400}, kNoNames, 80, 80);
    for (int id : {1, 2, 3})
        quads.AddProgressBar(id);
    EXPECT_EQ(quads.GetBarFrontVertexCount(), 12u);
    EXPECT_EQ(quads.GetBarBackVertexCount(), 12u);

    // Work that starts again and again, as a long task's does, takes no new vertices.
    for (int round = 0; round < 50; ++round) {
        quads.RemoveProgressBar(2);
        quads.AddProgressBar(2);
        quads.RemoveProgressBar(1);
        quads.AddProgressBar(100 + round); // another object's work in the freed slot
        quads.UpdateProgressBar(100 + round, 0, 0, 80, 80, 0.5f);
        // The reused slot's back is the one at its index, placed with its front.
        EXPECT_EQ(Positions(quads.GetBarBack(100 + round)),
                  (Corners{{{0, 0}, {80, 0}, {80, 80}, {0, 80}}}));
        quads.RemoveProgressBar(100 + round);
        quads.AddProgressBar(1);
    }
    EXPECT_EQ(quads.GetBarFrontVertexCount(), 12u);
    EXPECT_EQ(quads.GetBarBackVertexCount(), 12u);

    // A fourth bar at one time grows both arrays by one quad.
    quads.AddProgressBar(4);
    EXPECT_EQ(quads.GetBarFrontVertexCount(), 16u);
    EXPECT_EQ(quads.GetBarBackVertexCount(), 16u);
    // A removed bar leaves nothing to draw in either array.
    quads.UpdateProgressBar(4, 0, 0, 80, 80, 0.5f);
    quads.RemoveProgressBar(4);
    for (const sf::Vertex& v : quads.GetBarBack(4))
        EXPECT_EQ(v.position, sf::Vector2f());
}

TEST(ObjVertex, QuadsFollowTheObjectsFrame)
{
    TestWorld world(TestWorld::ObjectsStart());
    ObjVertex& quads = world.Gom().m_objVertex;
    quads.InitGeometry({3840, 400}, kNoNames, 80, 80);
    auto stone = world.Place(ObjType::eTrinket, 3, 2);
    auto sheltered = world.Place<Sheltered>(ObjType::eTrinket, 5, 2);
    quads.AddQuad(stone->m_id);
    quads.AddQuad(sheltered->m_id);

    // Offset (4, -6), inset (10, 5), turned 89.99 degrees: placed at a whole 89.
    Animate frame(sf::Vector2f(), sf::Vector2f(4.f, -6.f), 89.99f, sf::Vector2f(10.f, 5.f));
    stone->PushAnimate(frame, 0);
    quads.PlaceQuad(stone->m_id);
    const sf::Vector2f tile = TileToPixel(3, 2);
    const float l = tile.x + 4 + 10, r = tile.x + 4 + 70, t = tile.y - 6 + 5, b = tile.y - 6 + 75;
    const sf::Vector2f pivot((l + r) / 2, b - (b - t) / 8);
    const double a = 89.0 * std::acos(-1.0) / 180.0;
    const Corners unturned = {{{l, t}, {r, t}, {r, b}, {l, b}}};
    const Corners placed = Positions(quads.GetQuad(stone->m_id));
    for (int i = 0; i < 4; ++i) {
        const double dx = unturned[i].x - pivot.x, dy = unturned[i].y - pivot.y;
        EXPECT_NEAR(placed[i].x, pivot.x + dx * std::cos(a) - dy * std::sin(a), 1e-2) << i;
        EXPECT_NEAR(placed[i].y, pivot.y + dx * std::sin(a) + dy * std::cos(a), 1e-2) << i;
    }

    // Inside a building the quad collapses to the middle of its box and draws nothing.
    sheltered->PushAnimate(frame, 0);
    quads.PlaceQuad(sheltered->m_id);
    const sf::Vector2f middle = TileToPixel(5, 2) + sf::Vector2f(44.f, 34.f);
    for (const sf::Vertex& v : quads.GetQuad(sheltered->m_id)) {
        EXPECT_NEAR(v.position.x, middle.x, 1e-3);
        EXPECT_NEAR(v.position.y, middle.y, 1e-3);
    }

    // An id without a quad is left alone, and no other quad moves.
    const QuadCorners before = quads.GetQuad(stone->m_id);
    quads.RemoveQuad(sheltered->m_id);
    quads.PlaceQuad(sheltered->m_id);
    quads.RemoveQuad(999);
    EXPECT_EQ(Positions(quads.GetQuad(stone->m_id)), Positions(before));
    EXPECT_EQ(Positions(quads.GetQuad(sheltered->m_id)), Corners());
}

// UpdateQuad's refresh in one hold of the lock gives each quad, bar and image exactly what the
// three calls in turn give: the image before the frame's change, then the frame's placing, then
// the colour.
TEST(ObjVertex, ARefreshInOneHoldEqualsTheThreeCallsInTurn)
{
    TestWorld world(TestWorld::ObjectsStart());
    const std::map<std::string, int> index = {{"Thing", 49}, {"Other", 3}};
    ObjVertex inTurn;
    ObjVertex oneHold;
    for (ObjVertex* quads : {&inTurn, &oneHold}) {
        quads->InitPtrs(world.Ptrs());
        quads->InitGeometry({3840, 400}, index, 80, 80);
    }
    auto turned = world.Place(ObjType::eTrinket, 3, 2);
    auto sheltered = world.Place<Sheltered>(ObjType::eTrinket, 5, 2);
    auto working = world.Place(ObjType::eTrinket, 7, 4);
    turned->m_sprite.FindObjectImage("Thing");
    turned->m_sprite.SetFacing(2);
    Animate changing(sf::Vector2f(), sf::Vector2f(4.f, -6.f), 30.f, sf::Vector2f(10.f, 5.f));
    changing.m_setImage = true;
    changing.m_image = "Other";
    turned->PushAnimate(changing, 0);
    sheltered->m_sprite.SetColor(sf::Color(10, 20, 30, 40));
    working->m_sprite.SetFacing(7); // no such facing: the texture stays
    working->m_progress = 40.f;
    const std::vector<boost::shared_ptr<VGO>> objects = {turned, sheltered, working};
    for (ObjVertex* quads : {&inTurn, &oneHold}) {
        for (const auto& object : objects)
            quads->AddQuad(object->m_id);
        quads->AddProgressBar(working->m_id);
    }

    for (const auto& object : objects) {
        const std::string image = object->m_sprite.GetImage();
        const int facing = object->m_sprite.GetFacing();
        const sf::Color colour = object->m_sprite.GetColor();
        inTurn.SetQuadImage(object->m_id, image, facing);
        inTurn.PlaceQuad(*object);
        inTurn.SetQuadColour(object->m_id, object->m_sprite.GetColor());
        oneHold.RefreshQuad(*object, image, facing, colour);
        const QuadCorners want = inTurn.GetQuad(object->m_id);
        const QuadCorners got = oneHold.GetQuad(object->m_id);
        EXPECT_EQ(Positions(got), Positions(want)) << object->m_id;
        EXPECT_EQ(TexCoords(got), TexCoords(want)) << object->m_id;
        EXPECT_EQ(oneHold.GetQuadColour(object->m_id), inTurn.GetQuadColour(object->m_id));
        EXPECT_EQ(oneHold.GetQuadImage(object->m_id), inTurn.GetQuadImage(object->m_id));
        EXPECT_EQ(Positions(oneHold.GetBarFront(object->m_id)),
                  Positions(inTurn.GetBarFront(object->m_id)));
        EXPECT_EQ(Positions(oneHold.GetBarBack(object->m_id)),
                  Positions(inTurn.GetBarBack(object->m_id)));
    }
    // The frame's image took over the sprite; the quad shows the image before it.
    EXPECT_EQ(turned->m_sprite.GetImage(), "Other");
    EXPECT_EQ(oneHold.GetQuadImage(turned->m_id), "Thing");
}
