// Where the body renderer puts a creature's eleven quads: on its tile, moved, shrunk and turned by
// its current frame. From a sheet's size: no graphics context.

#include "render/BodyVertex.h"

#include "core/HexGeometry.h"
#include "support/LogLines.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using testing_support::CountLines;
using testing_support::TestWorld;

namespace {

struct Rect {
    float left, top, right, bottom; // a mirrored quad has left > right
    int alpha;                      // -1: not set by a rebuild
};

// The quads at zero frame offset, inset and rotation on the tile whose corner is (0, 0).
const std::vector<Rect> kAtRest = {
    {20, 0, 60, 40, 63},   // head
    {18, 18, 62, 62, 63},  // torso
    {-4, 20, 36, 60, 63},  // right hand
    {44, 24, 84, 64, 63},  // left hand
    {26, 58, 46, 78, 63},  // right leg
    {34, 58, 54, 78, 63},  // left leg
    {32, 16, 88, 72, 192}, // held in the right hand
    {48, 16, -8, 72, 192}, // held in the left hand, mirrored
    {20, 20, 60, 60, -1},  // tattoo
    {0, 0, 80, 80, -1},    // cover
    {0, 0, 80, 80, -1},    // hair
};

std::array<sf::Vector2f, 4> Corners(const Rect& r, sf::Vector2f move)
{
    return {{{r.left + move.x, r.top + move.y},
             {r.right + move.x, r.top + move.y},
             {r.right + move.x, r.bottom + move.y},
             {r.left + move.x, r.bottom + move.y}}};
}

// The corners turned clockwise by the angle about the quad's feet: its horizontal middle, an
// eighth of its height above its bottom.
std::array<sf::Vector2f, 4> Turned(std::array<sf::Vector2f, 4> c, float degrees)
{
    const sf::Vector2f pivot((c[0].x + c[1].x) / 2, c[2].y - (c[2].y - c[0].y) / 8);
    const double a = degrees * std::acos(-1.0) / 180.0;
    for (sf::Vector2f& p : c) {
        const double dx = p.x - pivot.x, dy = p.y - pivot.y;
        p = sf::Vector2f(static_cast<float>(pivot.x + dx * std::cos(a) - dy * std::sin(a)),
                         static_cast<float>(pivot.y + dx * std::sin(a) + dy * std::cos(a)));
    }
    return c;
}

void ExpectQuad(const QuadCorners& quad, const std::array<sf::Vector2f, 4>& want, int layer)
{
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(quad[i].position.x, want[i].x, 1e-3) << "layer " << layer << " corner " << i;
        EXPECT_NEAR(quad[i].position.y, want[i].y, 1e-3) << "layer " << layer << " corner " << i;
    }
}

struct BodyWorld : TestWorld {
    BodyWorld() : TestWorld(ObjectsStart())
    {
        Bodies().InitGeometry({3840, 400});
        ClearLog();
    }
    BodyVertex& Bodies() { return Gom().m_bodyVertex; }
};

} // namespace

TEST(BodyVertex, QuadsSitOnTheCreaturesFrame)
{
    BodyWorld world;
    auto member = world.Place(ObjType::eHuman, 0, 0);
    const int id = member->m_id;
    world.Bodies().AddBody(id);
    EXPECT_FALSE(world.Bodies().IsBodyShown(id));
    for (int layer = 0; layer < 11; ++layer)
        ExpectQuad(world.Bodies().GetBodyQuad(id, layer), {}, layer); // no area yet
    world.Bodies().SetBodyPartColour(id, 8, sf::Color(1, 2, 3, 4));
    world.Bodies().SetBodyPartColour(id, 10, sf::Color(5, 6, 7, 8));

    world.Bodies().RebuildBody(id);
    for (int layer = 0; layer < 11; ++layer) {
        const QuadCorners quad = world.Bodies().GetBodyQuad(id, layer);
        ExpectQuad(quad, Corners(kAtRest[layer], {}), layer);
        if (kAtRest[layer].alpha >= 0) {
            EXPECT_EQ(quad[0].color.a, kAtRest[layer].alpha) << layer;
        }
    }
    // The tattoo's and the hair's tints stay as their setters left them.
    EXPECT_EQ(world.Bodies().GetBodyPartColour(id, 8), sf::Color(1, 2, 3, 4));
    EXPECT_EQ(world.Bodies().GetBodyPartColour(id, 10), sf::Color(5, 6, 7, 8));
    EXPECT_EQ(world.Log(), "");

    // A frame inset of (10, 10) shrinks every quad but the two held objects.
    member->PushAnimate(Animate({}, {}, 0.f, {10.f, 10.f}), 0);
    world.Bodies().RebuildBody(id);
    for (int layer = 0; layer < 11; ++layer) {
        Rect r = kAtRest[layer];
        if (layer != 6 && layer != 7)
            r = {r.left + 10, r.top + 10, r.right - 10, r.bottom - 10, r.alpha};
        ExpectQuad(world.Bodies().GetBodyQuad(id, layer), Corners(r, {}), layer);
    }
}

TEST(BodyVertex, QuadsMoveAndTurnWithTheFrame)
{
    BodyWorld world;
    auto member = world.Place(ObjType::eHuman, 3, 2);
    world.Bodies().AddBody(member->m_id);
    // On tile (3, 2), moved by (5, -3) and turned 90.5 degrees, not rounded.
    member->PushAnimate(Animate({}, {5.f, -3.f}, 90.5f, {}), 0);
    world.Bodies().RebuildBody(member->m_id);
    const sf::Vector2f move = TileToPixel(3, 2) + sf::Vector2f(5.f, -3.f);
    for (int layer = 0; layer < 11; ++layer) {
        ExpectQuad(world.Bodies().GetBodyQuad(member->m_id, layer),
                   Turned(Corners(kAtRest[layer], move), 90.5f), layer);
    }
}

TEST(BodyVertex, TheDrawTakesOnlyThePicturedLayersOfShownBodies)
{
    BodyWorld world;
    auto member = world.Place(ObjType::eHuman, 0, 0);
    const int id = member->m_id;
    BodyVertex& bodies = world.Bodies();
    bodies.AddBody(id);
    bodies.SetBodyPartTexture(id, 1, "Tunic");
    bodies.SetBodyPartTexture(id, 2, "Empty");
    bodies.SetBodyPartTexture(id, 9, "Cloak");
    bodies.RebuildBody(id);
    const sf::FloatRect tile(0.f, 0.f, 80.f, 80.f);
    EXPECT_EQ(bodies.CopyBodiesInView(tile).getVertexCount(), 0u); // hidden

    bodies.ShowBody(id);
    const sf::VertexArray& drawn = bodies.CopyBodiesInView(tile);
    ASSERT_EQ(drawn.getVertexCount(), 8u);
    for (const auto& [layer, first] : {std::pair(1, 0), std::pair(9, 4)}) {
        const QuadCorners quad = bodies.GetBodyQuad(id, layer);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(drawn[first + i].position, quad[i].position) << "layer " << layer;
    }
    EXPECT_EQ(bodies.CopyBodiesInView(sf::FloatRect(500.f, 500.f, 80.f, 80.f)).getVertexCount(),
              0u);
}

TEST(BodyVertex, RebuildingAnUnknownBodyNamesIt)
{
    BodyWorld world;
    auto stranger = world.Place(ObjType::eHuman, 1, 1);
    world.Bodies().RebuildBody(stranger->m_id); // registered, no body entry
    world.Bodies().RebuildBody(9999);           // neither
    const std::string log = world.Log();
    EXPECT_EQ(
        CountLines(log, "WARNING: BodyVertex not in array: " + std::to_string(stranger->m_id)), 1);
    EXPECT_EQ(CountLines(log, "Obj name"), 1);
    EXPECT_EQ(CountLines(log, "WARNING: BodyVertex not in array: 9999"), 1);
    EXPECT_FALSE(world.Bodies().HasBody(stranger->m_id));
}
