// Map effects: frame lists played tick by tick on one quad each, the eleven builders, and their
// records in the map file. The effects tick headless; only the art manager that names their
// sprites needs a graphics context.

#include "render/EffectVertex.h"

#include "core/RandGen.h"
#include "shell/ArtManager.h"
#include "support/ArchiveText.h"
#include "support/LogLines.h"
#include "support/TestWorld.h"

#include <SFML/Graphics/Image.hpp>
#include <boost/archive/archive_exception.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>

using testing_support::CountLines;
using testing_support::SaveToText;
using testing_support::TestWorld;

namespace {

// The position in this list decides the sprite number, since EffectKit numbers the names from 1:
// "Bloody" is 1, "Cloud0" is 2, "Ice" is 10. An image used by a test but missing here would show
// as sprite 0.
const std::vector<std::string> kSprites = {
    "Bloody",      "Cloud0",       "Cloud1",       "Cloud2",    "Cloud3",     "DecayEffect",
    "EffectSleep", "EffectSleep1", "EffectSleep2", "Ice",       "Lightning0", "Lightning1",
    "Lightning2",  "Lightning3",   "RainDrop4",    "RainDrop5", "RainDrop6",  "RainDrop7",
    "Snow100",     "Snow20",       "Snow40",       "Snow60",    "Snow70",     "Snow80",
    "Snow85",      "Snow90",       "Snow95",       "Snow98",    "WaterDrip"};

// A world whose art knows the effect sprites; its renderers start without a texture, as in any
// headless run.
struct EffectKit {
    TestWorld world{TestWorld::MapStart(4, 4)};
    EffectKit()
    {
        world.UseArt(kSprites);
        // Numbered here: the kit's art has no sheet image to cut tiles from.
        for (std::size_t i = 0; i < kSprites.size(); ++i) {
            // Both sheets get the same numbers, so ShownName also reads a renderer of sheet 1
            // correctly until a test changes one index. Starting at 1 keeps 0 free for a name that
            // is not found.
            Art().m_objectAtlasIndex[kSprites[i]] = static_cast<int>(i) + 1;
            Art().m_terrainAtlasIndex[kSprites[i]] = static_cast<int>(i) + 1;
        }
        // A fixed seed makes the fight cloud's random draws repeat from run to run in the tests
        // that do not seed for themselves.
        world.Rand().Seed(99);
    }
    ArtManager& Art() const { return *world.Ptrs().m_artManager; }
    // A renderer of the sheet, ready as the map makes it.
    std::unique_ptr<EffectVertex> Renderer(int sheet) const
    {
        auto effects = std::make_unique<EffectVertex>();
        // The pointers go in before Init. The empty image stands for a run without art, so what a
        // quad shows is read as a sprite number and not as pixels.
        effects->InitPtrs(world.Ptrs());
        effects->Init(sf::Image(), sheet);
        return effects;
    }
    int Sprite(const std::string& name) const { return Art().m_objectAtlasIndex.at(name); }
    // Looks the sprite number up backwards in the object index, so that a failing test prints an
    // image's name. A negative number means that the quad has no sprite yet, and a number outside
    // the index is printed as it is.
    std::string ShownName(const EffectVertex& effects, int id) const
    {
        const int shown = effects.GetShownSprite(id);
        for (const auto& [name, sprite] : Art().m_objectAtlasIndex) {
            if (sprite == shown)
                return name;
        }
        return shown < 0 ? "(none)" : "(sprite " + std::to_string(shown) + ")";
    }
};

using Builder = std::function<void(EffectVertex&, sf::Vector2f)>;

// A frame without inset, rotation or offset, so its quad fills the 80 pixel cell at (80, 160). An
// empty name makes a frame that leaves the image as it is.
Animate Frame(const std::string& image, int countdown)
{
    Animate frame(sf::Vector2f(80.f, 160.f), sf::Vector2f(), 0.f, sf::Vector2f());
    frame.m_setImage = !image.empty();
    frame.m_image = image;
    frame.m_countdown = countdown;
    return frame;
}

} // namespace

// No Update runs here, so the test sees the quad just as the builder leaves it. The drop's inset
// of 20 gives the corners: 80 + 20 = 100 and 160 + 20 = 180 at the top left, 80 + 80 - 20 = 140
// and 160 + 80 - 20 = 220 at the bottom right.
TEST(EffectTiming, TheFirstEffectGetsIdOneAndQuadZeroAndShowsItsFrontAtOnce)
{
    EffectKit kit;
    std::unique_ptr<EffectVertex> effects = kit.Renderer(0);
    effects->AddRainDrop(sf::Vector2f(80.f, 160.f));
    EXPECT_EQ(effects->GetEffectCounter(), 1);
    ASSERT_EQ(effects->GetVertexCount(), 4u);
    const std::array<sf::Vertex, 4> quad = effects->GetQuad(1);
    // A 40 x 40 drop in the cell's middle.
    EXPECT_EQ(quad[0].position, sf::Vector2f(100.f, 180.f));
    EXPECT_EQ(quad[2].position, sf::Vector2f(140.f, 220.f));
    EXPECT_EQ(kit.ShownName(*effects, 1), "RainDrop4");
}

TEST(EffectTiming, EachBuilderShowsItsImagesAtTheirTicksAndEndsOnTime)
{
    struct Case {
        const char* name;
        Builder build;
        std::map<int, std::string> shown; // tick -> image
        int removedAt;                    // 0: still there at the last tick listed
    };
    // A frame with countdown n takes n + 1 ticks and shows its image at the last of them; the
    // effect goes one tick after its last frame. The rain's countdowns 1, 1, 1, 1, 0, 0, 0 put its
    // frames at ticks 2, 4, 6, 8, 9, 10 and 11, so it is gone at 12. At tick 0 the front frame's
    // image shows ahead of its time, which is why "RainDrop4" holds from 0 to 3.
    const Case cases[] = {
        {"rain",
         [](EffectVertex& e, sf::Vector2f p) { e.AddRainDrop(p); },
         {{0, "RainDrop4"},
          {3, "RainDrop4"},
          {4, "RainDrop5"},
          {5, "RainDrop5"},
          {6, "RainDrop6"},
          {8, "RainDrop7"},
          {9, "RainDrop6"},
          {10, "RainDrop5"},
          {11, "RainDrop4"}},
         12},
        {"snow in",
         [](EffectVertex& e, sf::Vector2f p) { e.AddSnowIn(p); },
         {{0, "Snow20"},
          {4, "Snow40"},
          {8, "Snow70"},
          {17, "Snow95"},
          {18, "Snow98"},
          {100000, "Snow98"}},
         0},
        {"snow out",
         [](EffectVertex& e, sf::Vector2f p) { e.AddSnowOut(p); },
         {{0, "Snow100"}, {4, "Snow98"}, {20, "Snow20"}},
         21},
        {"ice forming",
         [](EffectVertex& e, sf::Vector2f p) { e.AddIceFade(p); },
         {{0, "Ice"}, {100000, "Ice"}},
         0},
        {"ice melting", [](EffectVertex& e, sf::Vector2f p) { e.AddIce(p); }, {{0, "Ice"}}, 21},
        {"sleep",
         [](EffectVertex& e, sf::Vector2f p) { e.AddSleepEffect(p); },
         {{0, "EffectSleep"},
          {5, "EffectSleep"},
          {10, "EffectSleep1"},
          {15, "EffectSleep2"},
          {200, "EffectSleep1"}},
         201},
        {"lightning",
         [](EffectVertex& e, sf::Vector2f p) { e.AddLightning(p); },
         {{0, "Lightning0"}, {6, "Lightning1"}, {48, "Lightning3"}},
         49},
        {"decay", [](EffectVertex& e, sf::Vector2f p) { e.AddDecayEffect(p); }, {}, 41},
        {"drip", [](EffectVertex& e, sf::Vector2f p) { e.AddWaterDrip(p); }, {}, 41},
        {"blood", [](EffectVertex& e, sf::Vector2f p) { e.AddBloodyEffect(p); }, {}, 2451},
        // The first frame names no image: a new quad keeps its texture for two ticks.
        {"fight cloud",
         [](EffectVertex& e, sf::Vector2f p) { e.AddFightCloud(p); },
         {{0, "(none)"}, {1, "(none)"}, {2, "Cloud0"}, {8, "Cloud0"}, {9, "Cloud1"}},
         64},
    };
    EffectKit kit;
    for (const Case& c : cases) {
        std::unique_ptr<EffectVertex> effects = kit.Renderer(0);
        c.build(*effects, sf::Vector2f(80.f, 160.f));
        // A case with an empty image list must have a removal tick, because rbegin() of an empty
        // map may not be read. A standing effect runs up to its last listed tick instead.
        const int last = c.removedAt > 0 ? c.removedAt : c.shown.rbegin()->first;
        for (int tick = 0; tick <= last; ++tick) {
            // Tick 0 is the state straight after the builder, before any Update.
            if (tick > 0)
                effects->Update();
            const bool gone = c.removedAt > 0 && tick >= c.removedAt;
            // Counting at each tick catches an effect that ends too early as well as one that ends
            // late. The assertion stops the test before the image of a missing effect is asked
            // for.
            ASSERT_EQ(effects->GetEffectCount(), gone ? 0 : 1) << c.name << " tick " << tick;
            auto want = c.shown.find(tick);
            if (want != c.shown.end()) {
                EXPECT_EQ(kit.ShownName(*effects, 1), want->second) << c.name << " tick " << tick;
            }
        }
        EXPECT_EQ(effects->GetVertexCount(), c.removedAt > 0 ? 0u : 4u) << c.name;
    }
}

// Follows four neighbouring effects through a removal by hand, removals by time and a damaged
// frame. Ids keep counting up while quads move, so an id says nothing about where its quad lies in
// the vertex array.
TEST(EffectTiming, IdsQuadsAndRemovalKeepThePackedArray)
{
    EffectKit kit;
    std::unique_ptr<EffectVertex> effects = kit.Renderer(1);
    const sf::Vector2f at(80.f, 160.f);
    // Consecutive ids that RemoveEffect accepts.
    const int snow = effects->AddSnowIn(at);
    // The effects stand 80 pixels apart, so a quad that was swapped for another one would show up
    // by its position.
    const int gone = effects->AddSnowOut(at + sf::Vector2f(80.f, 0.f));
    const int ice = effects->AddIceFade(at + sf::Vector2f(160.f, 0.f));
    const int melt = effects->AddIce(at + sf::Vector2f(240.f, 0.f));
    EXPECT_EQ(std::vector<int>({snow, gone, ice, melt}), std::vector<int>({1, 2, 3, 4}));
    // Kept from before the removal, because the melting ice holds the last quad and is the one
    // that moves into the freed slot.
    const std::array<sf::Vertex, 4> meltQuad = effects->GetQuad(melt);

    // A freed slot takes the last quad: four vertices fewer, the moved quad unchanged.
    effects->RemoveEffect(snow);
    EXPECT_EQ(effects->GetVertexCount(), 12u);
    EXPECT_EQ(effects->GetQuad(melt)[0].position, meltQuad[0].position);
    // Asking for the frames of a removed id gives an empty list.
    EXPECT_EQ(effects->GetFrames(snow).size(), 0u);

    // Removing an ended id changes nothing; the next effect takes the next id.
    for (int tick = 0; tick < 21; ++tick)
        effects->Update();
    // The snow going out and the melting ice each have ten frames of two ticks, so both are gone
    // at tick 21. The forming ice remains because its last frame has a countdown of ten million.
    EXPECT_EQ(effects->GetEffectCount(), 1); // the ice that stands
    const std::array<sf::Vertex, 4> iceQuad = effects->GetQuad(ice);
    effects->RemoveEffect(melt);
    effects->RemoveEffect(snow);
    // The two ids removed just above ended earlier, one by hand and one by time. Had either call
    // freed a slot again, the standing ice would have lost its quad.
    EXPECT_EQ(effects->GetVertexCount(), 4u);
    EXPECT_EQ(effects->GetQuad(ice)[1].position, iceQuad[1].position);
    EXPECT_EQ(effects->AddSnowIn(at), 5);
    EXPECT_EQ(effects->GetVertexCount(), 8u);

    // A damaged negative countdown cannot pin an effect: its frame goes at the next tick.
    effects->AddEffect({Frame("Snow20", -7), Frame("Snow40", 0)});
    // The first tick uses up the frame with countdown -7 just as it would one with 0. The second
    // uses up the last frame but leaves the effect counted, and the third removes it, leaving the
    // ice and the new snow.
    effects->Update();
    EXPECT_EQ(effects->GetFrames(6).size(), 1u);
    effects->Update();
    EXPECT_EQ(effects->GetEffectCount(), 3);
    effects->Update();
    EXPECT_EQ(effects->GetEffectCount(), 2);
}

TEST(EffectTiming, EachSheetTexturesFromItsOwnIndex)
{
    EffectKit kit;
    // The two sheets' indexes differ.
    kit.Art().m_terrainAtlasIndex["Ice"] = 77;
    struct Case {
        int sheet;
        const char* image;
        int sprite;
        int errors;
    };
    // Sheet 0 reads the object index and sheet 1 the terrain index. A name missing from a known
    // sheet gives sprite 0 without this error, while a sheet number that has no index gives sprite
    // 0 and one error.
    const Case cases[] = {
        {0, "Ice", kit.Sprite("Ice"), 0},
        {1, "Ice", 77, 0},
        {0, "NoSuchSprite", 0, 0},
        {2, "Ice", 0, 1},
    };
    for (const Case& c : cases) {
        kit.world.ClearLog();
        std::unique_ptr<EffectVertex> effects = kit.Renderer(c.sheet);
        effects->AddEffect({Frame(c.image, 3)});
        // The front frame's image is set when the effect is added, so no tick is needed before
        // reading it.
        EXPECT_EQ(effects->GetShownSprite(1), c.sprite) << c.sheet << " " << c.image;
        EXPECT_EQ(CountLines(kit.world.Log(), "ERROR: toNumMap not set: 2"), c.errors);
    }
}

namespace {

// One frame as a builder should make it.
struct Row {
    std::string image; // every builder's frame names its image, but the fight cloud's
    int countdown;
    // One number for both axes: the test compares it with the x and the y of the frame's inset.
    float inset;
    sf::Vector2f offset;
};

// The images decide the number of rows. The other lists are read by the same index without a
// check, so they must be at least as long; longer ones are fine, as when forty zero offsets serve
// seven rain frames.
std::vector<Row> Rows(const std::vector<std::string>& images, const std::vector<int>& countdowns,
                      const std::vector<float>& insets, const std::vector<sf::Vector2f>& offsets)
{
    std::vector<Row> rows;
    for (std::size_t k = 0; k < images.size(); ++k)
        rows.push_back({images[k], countdowns[k], insets[k], offsets[k]});
    return rows;
}

// Callers that pass a braced list have to name the type, as in Repeat<std::string>({...}, 4),
// because it cannot be deduced from the braces.
template <class T> std::vector<T> Repeat(const std::vector<T>& part, int times)
{
    std::vector<T> all;
    for (int i = 0; i < times; ++i)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Each value is worked out from the start and not added up from the one before: Steps(40, -2, 10)
// runs 40, 38 and so on to 22. The end value 20 is not included.
std::vector<float> Steps(float from, float step, int count)
{
    std::vector<float> values;
    for (int k = 0; k < count; ++k)
        values.push_back(from + step * static_cast<float>(k));
    return values;
}

// The first list is taken by value, so the caller's own list stays unchanged when the second is
// appended.
template <class T> std::vector<T> Join(std::vector<T> a, const std::vector<T>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The first offset is zero, and y grows downwards on screen. A negative step therefore rises:
// Down(-2, 20) ends at -38, as the decay does.
std::vector<sf::Vector2f> Down(float step, int count)
{
    std::vector<sf::Vector2f> offsets;
    for (int k = 0; k < count; ++k)
        offsets.emplace_back(0.f, step * static_cast<float>(k));
    return offsets;
}

} // namespace

TEST(EffectBuilders, FrameListsFollowTheirTables)
{
    const sf::Vector2f none;
    // Forty zero offsets, enough for each table below except the blood's fifty frames, which joins
    // ten more on.
    const std::vector<sf::Vector2f> still(40, none);
    // The countdown of a last frame that is meant to stay. With it the snow and the ice remain on
    // the map for ten million ticks unless something removes them.
    const int standing = 10000000;
    struct Case {
        const char* name;
        Builder build;
        std::vector<Row> rows;
        float rotation;
    };
    // The fight cloud has no table here because its frames depend on random draws; the next test
    // works them out. The blood's insets fall from 40 to 4 over ten quick frames and then grow
    // from 0 to 39 over forty slow ones, and it is the one effect here that is turned, by 0.5.
    const Case cases[] = {
        {"rain", [](EffectVertex& e, sf::Vector2f p) { e.AddRainDrop(p); },
         Rows({"RainDrop4", "RainDrop5", "RainDrop6", "RainDrop7", "RainDrop6", "RainDrop5",
               "RainDrop4"},
              {1, 1, 1, 1, 0, 0, 0}, std::vector<float>(7, 20.f), still),
         0.f},
        {"snow in", [](EffectVertex& e, sf::Vector2f p) { e.AddSnowIn(p); },
         Rows({"Snow20", "Snow40", "Snow60", "Snow70", "Snow80", "Snow85", "Snow90", "Snow95",
               "Snow98", "Snow100"},
              {1, 1, 1, 1, 1, 1, 1, 1, 1, standing}, std::vector<float>(10, 0.f), still),
         0.f},
        {"snow out", [](EffectVertex& e, sf::Vector2f p) { e.AddSnowOut(p); },
         Rows({"Snow100", "Snow98", "Snow95", "Snow90", "Snow85", "Snow80", "Snow70", "Snow60",
               "Snow40", "Snow20"},
              std::vector<int>(10, 1), std::vector<float>(10, 0.f), still),
         0.f},
        {"ice forming", [](EffectVertex& e, sf::Vector2f p) { e.AddIceFade(p); },
         Rows(std::vector<std::string>(11, "Ice"), Join(std::vector<int>(10, 1), {standing}),
              {40, 36, 32, 28, 24, 20, 16, 12, 8, 4, 0}, still),
         0.f},
        {"ice melting", [](EffectVertex& e, sf::Vector2f p) { e.AddIce(p); },
         Rows(std::vector<std::string>(10, "Ice"), std::vector<int>(10, 1),
              {0, 4, 8, 12, 16, 20, 24, 28, 32, 36}, still),
         0.f},
        {"decay", [](EffectVertex& e, sf::Vector2f p) { e.AddDecayEffect(p); },
         Rows(std::vector<std::string>(20, "DecayEffect"), std::vector<int>(20, 1),
              Join(Steps(40.f, -2.f, 10), Steps(20.f, 2.f, 10)), Down(-2.f, 20)),
         0.f},
        {"drip", [](EffectVertex& e, sf::Vector2f p) { e.AddWaterDrip(p); },
         Rows(std::vector<std::string>(20, "WaterDrip"), std::vector<int>(20, 1),
              Join(Steps(40.f, -0.5f, 10), Steps(35.f, 0.5f, 10)), Down(2.f, 20)),
         0.f},
        {"lightning", [](EffectVertex& e, sf::Vector2f p) { e.AddLightning(p); },
         Rows(Repeat<std::string>({"Lightning0", "Lightning1", "Lightning2", "Lightning3"}, 4),
              std::vector<int>(16, 2), std::vector<float>(16, 0.f), still),
         0.f},
        {"sleep", [](EffectVertex& e, sf::Vector2f p) { e.AddSleepEffect(p); },
         Rows(Repeat<std::string>({"EffectSleep", "EffectSleep1", "EffectSleep2", "EffectSleep1"},
                                  10),
              std::vector<int>(40, 4),
              Join(Join(Steps(38.f, -2.f, 8), std::vector<float>(24, 24.f)), Steps(26.f, 2.f, 8)),
              std::vector<sf::Vector2f>(40, sf::Vector2f(30.f, -30.f))),
         0.f},
        {"blood", [](EffectVertex& e, sf::Vector2f p) { e.AddBloodyEffect(p); },
         Rows(std::vector<std::string>(50, "Bloody"),
              Join(std::vector<int>(10, 0), std::vector<int>(40, 60)),
              Join(Steps(40.f, -4.f, 10), Steps(0.f, 1.f, 40)), Join(still, Down(0.f, 10))),
         0.5f},
    };
    EffectKit kit;
    const sf::Vector2f at(240.f, 96.f);
    for (const Case& c : cases) {
        std::unique_ptr<EffectVertex> effects = kit.Renderer(0);
        c.build(*effects, at);
        // Read before any Update, since ticks take frames off the front of the list.
        const std::list<Animate> frames = effects->GetFrames(1);
        // This has to be an assertion: the loop moves through the rows in step with the frames,
        // and a longer frame list would run past their end.
        ASSERT_EQ(frames.size(), c.rows.size()) << c.name;
        auto row = c.rows.begin();
        for (const Animate& frame : frames) {
            const int k = static_cast<int>(row - c.rows.begin());
            EXPECT_TRUE(frame.m_setImage) << c.name << " " << k;
            EXPECT_EQ(frame.m_image, row->image) << c.name << " " << k;
            EXPECT_EQ(frame.m_countdown, row->countdown) << c.name << " " << k;
            EXPECT_EQ(frame.m_inset, sf::Vector2f(row->inset, row->inset)) << c.name << " " << k;
            EXPECT_EQ(frame.m_offset, row->offset) << c.name << " " << k;
            EXPECT_EQ(frame.m_pixelPos, at) << c.name;
            EXPECT_FLOAT_EQ(frame.m_rotation, c.rotation) << c.name;
            ++row;
        }
    }
}

// Rebuilds the cloud's path from a second generator with the same seed and compares it frame by
// frame. A change in the order or number of the builder's draws breaks this test, even if the
// cloud still looks right.
TEST(EffectBuilders, FightCloudsFollowTheirDrawsFrameByFrame)
{
    EffectKit kit;
    const sf::Vector2f at(240.f, 96.f);
    std::set<float> sides;
    for (int seed = 1; seed <= 6; ++seed) {
        // The draws, from a unit seeded alike: the side of the base unit, then two normals.
        RandGen oracle;
        oracle.Seed(seed);
        // An odd draw sends the cloud to the right and an even one to the left, at two pixels for
        // each unit of x.
        const float d = oracle.m_baseRand.Next() % 2 != 0 ? 2.f : -2.f;
        // The wobble must be drawn before the drift, because both come from the same generator and
        // swapping them would swap their values.
        const float wobble = oracle.m_objRand.Normal(1.f, 0.25f);
        const float drift = oracle.m_objRand.Normal(0.f, 2.f);
        sides.insert(d);

        std::vector<Row> rows;
        const char* clouds[] = {"Cloud0", "Cloud1", "Cloud2", "Cloud3"};
        int next = 0;
        sf::Vector2f offset;
        // 45 steps, of which the eight divisible by 6, from -66 to -24, add a frame with an image:
        // 53 frames. The ten that follow make 63. Over these steps x grows from about 0.33 to
        // about 29.67.
        for (int i = -67; i <= -23; ++i) {
            const float x = static_cast<float>(i / 1.5 + 45);
            const double c = 0.1 * i / 1.5;
            offset = sf::Vector2f(
                d * x, static_cast<float>(x * drift -
                                          std::abs(std::sin(0.2 * i / 1.5) * c * c * c) * wobble));
            // The image frame comes before the plain frame of the same step and shares its offset,
            // so the cloud stands still for one tick when its image changes. Eight images go twice
            // through the four clouds.
            if (i % 6 == 0)
                rows.push_back({clouds[next++ % 4], 0, 30.f, offset});
            rows.push_back({"", 0, 30.f, offset});
        }
        // The cloud stays at its last offset while the inset grows from 30 to 39, so it shrinks in
        // place.
        for (int k = 0; k < 10; ++k)
            rows.push_back({"", 0, 30.f + static_cast<float>(k), offset});

        std::unique_ptr<EffectVertex> effects = kit.Renderer(0);
        // Seeded after the renderer is made, directly before the builder, so that the first draws
        // from the seed are the cloud's own.
        kit.world.Rand().Seed(seed);
        const int base = kit.world.Rand().m_baseRand.GetCalls();
        const int objects = kit.world.Rand().m_objRand.GetCalls();
        effects->AddFightCloud(at);
        // The call counts show that the builder draws no more than the expected values. A spare
        // draw would not change this cloud but would shift whatever draws next.
        EXPECT_EQ(kit.world.Rand().m_baseRand.GetCalls(), base + 1);
        EXPECT_EQ(kit.world.Rand().m_objRand.GetCalls(), objects + 2);
        const std::list<Animate> frames = effects->GetFrames(1);
        ASSERT_EQ(frames.size(), 63u);
        ASSERT_EQ(rows.size(), 63u);
        auto row = rows.begin();
        for (const Animate& frame : frames) {
            EXPECT_EQ(frame.m_setImage, !row->image.empty());
            EXPECT_EQ(frame.m_image, row->image);
            EXPECT_EQ(frame.m_countdown, 0);
            EXPECT_EQ(frame.m_inset, sf::Vector2f(row->inset, row->inset));
            // The offsets are compared with a small tolerance because float and double steps may
            // round differently. The y value passes through a sine and a cube and gets the wider
            // one.
            EXPECT_NEAR(frame.m_offset.x, row->offset.x, 1e-4f) << seed;
            EXPECT_NEAR(frame.m_offset.y, row->offset.y, 1e-3f) << seed;
            EXPECT_FLOAT_EQ(frame.m_rotation, 0.f);
            ++row;
        }

        // The same draws make the same cloud.
        kit.world.Rand().Seed(seed);
        // The second cloud gets id 2 in the same renderer. Comparing the saved text covers all the
        // saved fields of the frames at once.
        effects->AddFightCloud(at);
        EXPECT_EQ(SaveToText(effects->GetFrames(2)), SaveToText(frames)) << seed;
    }
    EXPECT_EQ(sides.size(), 2u); // both directions among the seeds
}

namespace {

// Splits the archive's text at white space, so a single number can be replaced by its place. This
// suits records whose strings contain no spaces, like the image names used here.
std::vector<std::string> Tokens(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;)
        tokens.push_back(token);
    return tokens;
}

std::string Joined(const std::vector<std::string>& tokens)
{
    std::string text;
    for (const std::string& token : tokens)
        text += token + " ";
    return text;
}

// Where a renderer's record of one effect keeps its numbers, after the archive's header and the
// record's class information.
const std::size_t kFormat = 5;
// These places hold for a record with one effect. DamagedRecordsAreRefusedOrMended checks the
// values found there first, so a changed record layout fails at those checks and not in a
// confusing way later.
const std::size_t kQuadIndex = 15;
const std::size_t kFrameCount = 18;
const std::size_t kFirstFrame = 20;

} // namespace

// Runs a saved and loaded renderer beside the one it was saved from. By the save a quad has moved,
// the snow is between two images, and the cloud's image comes from a frame already used up.
TEST(EffectSave, RunningEffectsGoOnFromTheSaveAsInAStraightRun)
{
    EffectKit kit;
    std::unique_ptr<EffectVertex> straight = kit.Renderer(0);
    straight->AddRainDrop(sf::Vector2f(0.f, 0.f));
    straight->AddSnowIn(sf::Vector2f(48.f, 32.f));
    straight->AddFightCloud(sf::Vector2f(96.f, 0.f));
    straight->AddDecayEffect(sf::Vector2f(144.f, 32.f));
    straight->RemoveEffect(1); // the decay's quad takes the drop's place
    for (int tick = 0; tick < 5; ++tick)
        straight->Update();
    // The cloud shows its first image, which its front frame does not set.
    ASSERT_EQ(kit.ShownName(*straight, 3), "Cloud0");
    // Five ticks have used up the cloud's first five frames, among them the one that set "Cloud0".
    // The image can therefore not be found again from the frames that are left.
    ASSERT_FALSE(straight->GetFrames(3).front().m_setImage);

    const std::string saved = SaveToText(*straight);
    auto loaded = std::make_unique<EffectVertex>();
    loaded->InitPtrs(kit.world.Ptrs());
    testing_support::LoadFromText(saved, *loaded);
    // A run without art makes no texture and is no failure; the effects are rebuilt all the same.
    EXPECT_TRUE(loaded->Init(sf::Image(), 0));
    // Three effects are left, but the counter stays at 4, the highest id given out.
    EXPECT_EQ(loaded->GetEffectCounter(), 4);
    EXPECT_EQ(SaveToText(*loaded), saved);
    // At the load the cloud shows the image it showed (its front frame names none of its own);
    // a quad whose front frame has an image of its own shows that frame, one step early.
    EXPECT_EQ(kit.ShownName(*loaded, 3), "Cloud0");
    // One step on both sides before comparing images. At the save the snow still shows "Snow40",
    // set at tick 4, while the loaded one already shows "Snow60" from its front frame; at tick 6
    // both show "Snow60".
    loaded->Update();
    straight->Update();
    // The comparison covers ticks 6 to 35 of the straight run. The decay, the first to end, goes
    // at tick 41, so the three ids still have a quad throughout.
    for (int tick = 1; tick <= 30; ++tick) {
        for (int id = 2; id <= 4; ++id) {
            ASSERT_EQ(loaded->GetShownSprite(id), straight->GetShownSprite(id))
                << id << " " << tick;
            const auto a = loaded->GetQuad(id);
            const auto b = straight->GetQuad(id);
            for (std::size_t i = 0; i < 4; ++i)
                ASSERT_EQ(a[i].position, b[i].position) << id << " " << tick;
        }
        ASSERT_EQ(SaveToText(*loaded), SaveToText(*straight)) << tick;
        loaded->Update();
        straight->Update();
    }
    // Both give id 5, which shows that the counter came through the save.
    EXPECT_EQ(loaded->AddSnowIn(sf::Vector2f()), straight->AddSnowIn(sf::Vector2f()));
}

// An effect saved in the tick its frames ran out is saved as the next tick leaves it: gone, the
// last quad in its place. The loaded record saves the same text, and both go on alike.
TEST(EffectSave, AnEffectSpentAtTheSaveIsSavedAsTheNextTickLeavesIt)
{
    EffectKit kit;
    std::unique_ptr<EffectVertex> straight = kit.Renderer(0);
    straight->AddEffect({Frame("RainDrop5", 0)}); // spent by the first step
    straight->AddEffect({Frame("RainDrop6", 5), Frame("RainDrop7", 0)});
    straight->AddEffect({Frame("RainDrop4", 5), Frame("RainDrop5", 0)});
    straight->Update();
    ASSERT_TRUE(straight->GetFrames(1).empty());
    // The spent effect still counts until the next tick, so the save meets an effect with an empty
    // frame list.
    ASSERT_EQ(straight->GetEffectCount(), 3);

    const std::string saved = SaveToText(*straight);
    auto loaded = std::make_unique<EffectVertex>();
    loaded->InitPtrs(kit.world.Ptrs());
    testing_support::LoadFromText(saved, *loaded);
    loaded->Init(sf::Image(), 0);
    EXPECT_EQ(SaveToText(*loaded), saved);
    // The loaded renderer has two effects while the played one still has three. The next Update
    // removes the spent one there, and after it the two agree.
    EXPECT_EQ(loaded->GetEffectCount(), 2);
    straight->Update(); // the played game drops the spent effect now
    loaded->Update();
    EXPECT_EQ(SaveToText(*loaded), SaveToText(*straight));
    // The quads are compared as well, because the third effect's quad takes the first slot in both
    // renderers, but by different ways: at the save in one and at the tick in the other.
    for (int id = 2; id <= 3; ++id) {
        const auto a = loaded->GetQuad(id);
        const auto b = straight->GetQuad(id);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(a[i].position, b[i].position) << id;
    }
}

TEST(EffectSave, DamagedRecordsAreRefusedOrMended)
{
    EffectKit kit;
    std::unique_ptr<EffectVertex> one = kit.Renderer(0);
    one->AddEffect({Frame("RainDrop5", 3), Frame("RainDrop6", 0)});
    const std::vector<std::string> good = Tokens(SaveToText(*one));
    // These four checks make sure that the damage below hits the numbers it is meant for. The
    // first and third print the whole record when they fail.
    ASSERT_EQ(good[kFormat], "0") << Joined(good);
    ASSERT_EQ(good[kQuadIndex], "0");
    ASSERT_EQ(good[kFrameCount], "2") << Joined(good);
    ASSERT_EQ(good.back(), "1"); // the counter

    struct Case {
        const char* name;
        // Changes the tokens in place; it is given a copy, so each case starts from the good
        // record.
        std::function<void(std::vector<std::string>&)> damage;
        bool refused;
        int effects;
        int counter;
        std::vector<std::string> lines;
    };
    // A newer format is refused, and the other damage is mended. The two quad indexes lie close to
    // the ends of the int range, where adding to them or multiplying them could overflow; the
    // effect must still end up with one ordinary quad.
    const Case cases[] = {
        {"newer format", [](auto& t) { t[kFormat] = "1"; }, true, 0, 0, {"ERROR: Save format"}},
        {"no frames",
         [](auto& t) {
             // The frames have to go along with their count, or the loader would read their values
             // as what follows. The last token stays because it is the counter.
             t[kFrameCount] = "0";
             t.erase(t.begin() + kFirstFrame, t.end() - 1);
         },
         false,
         0,
         1,
         {"WARNING: Animate list empty, adding to remove from visualFX: 1", "Position in array: 0",
          "Removing: 1"}},
        {"low counter",
         [](auto& t) { t.back() = "0"; },
         false,
         1,
         1,
         {"WARNING: Effect counter below a saved effect's id, raised to: 1"}},
        {"wild quad index", [](auto& t) { t[kQuadIndex] = "-2147483648"; }, false, 1, 1, {}},
        {"huge quad index", [](auto& t) { t[kQuadIndex] = "2147483644"; }, false, 1, 1, {}},
    };
    for (const Case& c : cases) {
        kit.world.ClearLog();
        std::vector<std::string> tokens = good;
        c.damage(tokens);
        auto loaded = std::make_unique<EffectVertex>();
        loaded->InitPtrs(kit.world.Ptrs());
        bool refused = false;
        // Catches the archive's own exception and no other, so a load that fails in another way
        // fails the test.
        try {
            testing_support::LoadFromText(Joined(tokens), *loaded);
        } catch (const boost::archive::archive_exception&) {
            refused = true;
        }
        EXPECT_EQ(refused, c.refused) << c.name;
        for (const std::string& line : c.lines)
            EXPECT_EQ(CountLines(kit.world.Log(), line), 1) << c.name << ": " << line;
        // What a refused load leaves behind is not looked at, so the effect and counter numbers of
        // that case are not used.
        if (refused)
            continue;
        loaded->Init(sf::Image(), 0);
        EXPECT_EQ(loaded->GetEffectCount(), c.effects) << c.name;
        EXPECT_EQ(loaded->GetEffectCounter(), c.counter) << c.name;
        EXPECT_EQ(loaded->GetVertexCount(), 4u * c.effects) << c.name;
        if (c.effects == 1) {
            EXPECT_EQ(kit.ShownName(*loaded, 1), "RainDrop5") << c.name;
            // Without an inset the far corner is the full cell away: 80 + 80 = 160 and 160 + 80 =
            // 240.
            EXPECT_EQ(loaded->GetQuad(1)[2].position, sf::Vector2f(160.f, 240.f)) << c.name;
        }
        // A new effect takes a fresh id.
        EXPECT_EQ(loaded->AddSnowIn(sf::Vector2f()), c.counter + 1) << c.name;
    }
}
