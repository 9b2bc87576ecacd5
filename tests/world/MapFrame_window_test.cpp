// The map's frame against the plain way of drawing it: every ground and water tile of the view
// straight into the frame, dry cells' clear tiles included, through a light shader that sums all
// eight slots, free ones included. The frame the game draws (ground from its chunk textures,
// no water on dry cells, a shader for the lights in view only, none in full daylight, no quads
// outside the view) must come out the same, to within rounding where a chunk texture stands
// between a tile and the frame. Both frames are saved as PNG files in the test's folder to look
// at.

#include "support/TestWorld.h"

#include "support/ShippedArt.h"

#include "core/HexGeometry.h"
#include "render/TileLayer.h"
#include "shell/ArtManager.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/Window/Context.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace testing_support;

namespace {

// The light as a fragment shader that knows nothing of counts: every slot is summed, a free one
// sits where no fragment comes near. `boost` is the water's extra brightness.
std::string PlainLightSource(const std::string& boost)
{
    return "#version 110\n"
           "uniform sampler2D texture;\n"
           "uniform float timeOfDay;\n"
           "uniform vec3 pos[8];\n"
           "uniform vec3 magnitude;\n"
           "uniform float flux;\n"
           "void main()\n"
           "{\n"
           "    vec4 pixel = texture2D(texture, gl_TexCoord[0].xy) * gl_Color;\n"
           "    float daylight = 0.35 + 0.65 * clamp(timeOfDay + 0.5, 0.0, 1.0);\n"
           "    float light = daylight;\n"
           "    float reach = 0.46875 * magnitude.y * (1.0 + flux);\n"
           "    for (int i = 0; i < 8; ++i) {\n"
           "        float d = distance(gl_FragCoord.xy, pos[i].xy * magnitude.xy);\n"
           "        light += max(0.0, 1.0 - d / reach) * (1.0 - daylight)" +
           boost +
           ";\n"
           "    }\n"
           "    gl_FragColor = vec4(pixel.rgb * min(light, 1.0), pixel.a);\n"
           "}\n";
}

std::string ReadText(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A generated 64 x 32 map with river and coast, goods on many cells, and an 800 x 540 view of
// part of it, drawn off screen with the generated art and the game's shaders.
class FrameWorld {
public:
    FrameWorld()
    {
        art = UseShippedArt(world);
        world.Generate(Settings(64, 32, "Default", 20240611, true, true));
        world.SetUpWeather();
        world.Gom().BuildCatalogue();
        world.Gom().InitGraphics();
        const char* kinds[][2] = {{"Wood", "Twig"}, {"Berries", "Red"}, {"Chunk", "Stone"}};
        for (int i = 0; i < 300; ++i)
            world.Create(kinds[i % 3][0], kinds[i % 3][1], (i * 7) % 64, (i * 5) % 32);
        for (int tick = 0; tick < 60; ++tick) {
            world.Gom().AnimateSprites();
            world.Gom().UpdateObjects();
            world.Gom().ProcessRemovals();
            world.Clock().Tick();
        }
        world.Gom().UpdateRegion(0, 64, 0, 32);
        frame.create(800, 540);
    }

    void SetDayFraction(float fraction)
    {
        testing_support::SetDayFraction(world.Clock(), fraction);
    }

    // The game's ground and water of the view.
    sf::Image GameFrame(sf::FloatRect view)
    {
        frame.setView(sf::View(view));
        frame.clear(sf::Color::Black);
        world.Map().DrawGround(frame, sf::IntRect(view));
        world.Map().DrawWater(frame, sf::IntRect(view));
        frame.display();
        return frame.getTexture().copyToImage();
    }

    // The same, every tile of both layers drawn straight through the plain shaders.
    sf::Image PlainFrame(sf::FloatRect view)
    {
        const int width = world.Width();
        const int height = world.Height();
        TileLayer ground;
        TileLayer water;
        for (TileLayer* layer : {&ground, &water})
            layer->Init(art->m_terrainAtlas, width, height, 32, 16);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                for (auto [from, to] : {std::pair(&world.Map().m_groundTiles, &ground),
                                        std::pair(&world.Map().m_waterTiles, &water)}) {
                    const TileLayer::Tile tile = from->GetTile(x, y, width);
                    to->SetTile(x, y, tile.cellIndex, width, tile.orientation);
                    to->SetTileShade(x, y, tile.shade, width);
                    to->SetTileAlpha(x, y, tile.alpha, width);
                }
            }
        }
        frame.setView(sf::View(view));
        SetPlainUniforms();
        frame.clear(sf::Color::Black);
        ground.DrawWithGivenShader(frame, sf::IntRect(view), &plainLight);
        water.DrawWithGivenShader(frame, sf::IntRect(view), &plainWater);
        frame.display();
        return frame.getTexture().copyToImage();
    }

private:
    // The game draws with its window's context active; this one stands in for it and outlives
    // every texture below.
    sf::Context m_context;

public:
    std::unique_ptr<ArtManager> art; // outlives the world that draws with it
    TestWorld world{TestWorld::GameMapStart(0, 0, "Default")};
    sf::RenderTexture frame;
    sf::Shader plainLight;
    sf::Shader plainWater;

private:
    void SetPlainUniforms()
    {
        EXPECT_TRUE(plainLight.loadFromMemory(PlainLightSource(""), sf::Shader::Fragment));
        EXPECT_TRUE(
            plainWater.loadFromMemory(ReadText("shaders/wave.vert"), PlainLightSource(" * 1.2")));
        const sf::View& view = frame.getView();
        const float zoom = view.getSize().x / static_cast<float>(frame.getSize().x);
        const sf::Vector2f corner = view.getCenter() - view.getSize() * 0.5f;
        // Every slot: a free one, or one off the map, far from every fragment.
        std::array<sf::Glsl::Vec3, 8> lights;
        lights.fill(sf::Glsl::Vec3(-99.f, -99.f, 0.f));
        const std::vector<sf::Vector2i> slots = world.Shaders().GetLightSlots();
        for (std::size_t i = 0; i < slots.size() && i < lights.size(); ++i) {
            if (world.Map().IsInMap(slots[i].x, slots[i].y))
                lights[i] = ShaderM::LightPosition(slots[i], corner, frame.getSize(), zoom);
        }
        const float fraction = world.Clock().GetDayFraction();
        for (sf::Shader* shader : {&plainLight, &plainWater}) {
            shader->setUniform("texture", sf::Shader::CurrentTexture);
            shader->setUniform("timeOfDay", ShaderM::TimeOfDay(fraction));
            shader->setUniformArray("pos", lights.data(), lights.size());
            shader->setUniform("magnitude", ShaderM::Magnitude(zoom));
            shader->setUniform("flux", ShaderM::Flux(fraction));
        }
        plainWater.setUniform("wave_phase", fraction * 100.f);
        plainWater.setUniform("wave_amplitude", sf::Glsl::Vec2(3.f, 3.f));
    }
};

struct Difference {
    int overOne = 0; // pixels whose largest channel difference is over one unit
    int overTwo = 0;
};

Difference Compare(const sf::Image& a, const sf::Image& b)
{
    Difference difference;
    for (unsigned y = 0; y < a.getSize().y; ++y) {
        for (unsigned x = 0; x < a.getSize().x; ++x) {
            const sf::Color p = a.getPixel(x, y);
            const sf::Color q = b.getPixel(x, y);
            const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b),
                                    std::abs(p.a - q.a)});
            difference.overOne += d > 1 ? 1 : 0;
            difference.overTwo += d > 2 ? 1 : 0;
        }
    }
    return difference;
}

// Within one unit, save two kinds of pixel. A chunk's texture holds a tile's shaded colour
// rounded to a byte before the light scales it, so where the light is not full a second unit of
// rounding may come in (a few pixels in ten thousand). And the plain drawing now and then takes
// a pixel on a tile's very edge from the atlas tile beside it: single pixels, a handful a frame.
void ExpectSameFrame(const sf::Image& game, const sf::Image& plain, const std::string& name)
{
    const Difference difference = Compare(game, plain);
    const int pixels = static_cast<int>(game.getSize().x * game.getSize().y);
    EXPECT_LE(difference.overOne, pixels / 1000) << name;
    EXPECT_LE(difference.overTwo, 16) << name;
}

} // namespace

TEST(MapFrame, LitAndUnlitFramesMatchThePlainDrawing)
{
    const std::string outDir = std::filesystem::current_path().string(); // not the world's folder
    FrameWorld kit;
    // A view round a shore: a wet cell with a dry neighbour, water and dry cells both.
    LocalMap& map = kit.world.Map();
    sf::Vector2i shore(-1, -1);
    for (int x = 0; x < kit.world.Width() && shore.x < 0; ++x) {
        for (int y = 10; y < kit.world.Height() - 10 && shore.x < 0; ++y) {
            if (map.m_waterLayer.GetWater(x, y) <= 0)
                continue;
            for (const sf::Vector2i& next : map.GetNeighbourCells(x, y)) {
                if (map.m_waterLayer.GetWater(next.x, next.y) <= 0)
                    shore = sf::Vector2i(x, y);
            }
        }
    }
    ASSERT_GE(shore.x, 0);
    const sf::Vector2f middle = TileToPixel(shore.x, shore.y);
    // Its corner off the cells' grid.
    const sf::FloatRect view(std::max(3.f, middle.x - 397.f), std::max(5.f, middle.y - 265.f),
                             800.f, 540.f);
    // Lights in view, one beyond its reach and a freed slot between them.
    const sf::Vector2i near(std::min(shore.x + 2, 63), shore.y);
    for (const sf::Vector2i cell :
         {near, sf::Vector2i(63 - near.x / 2, 31), sf::Vector2i(near.x, near.y + 2),
          sf::Vector2i(near.x, near.y - 3), sf::Vector2i(std::max(0, near.x - 5), near.y + 1)})
        map.AddLight(cell.x, cell.y);
    map.RemoveLight(near.x, near.y + 2);

    struct Case {
        const char* name;
        float dayFraction;
    };
    for (const Case& c : {Case{"night", 0.75f}, Case{"nightfall", 0.55f}, Case{"day", 0.25f}}) {
        kit.SetDayFraction(c.dayFraction);
        const sf::Image game = kit.GameFrame(view);
        const sf::Image plain = kit.PlainFrame(view);
        game.saveToFile(outDir + "/map_frame_" + c.name + ".png");
        plain.saveToFile(outDir + "/map_frame_" + c.name + "_plain.png");
        ExpectSameFrame(game, plain, c.name);
    }
    // Only the chunks in view were drawn into textures, and drawing again redraws none.
    const int redraws = kit.world.Map().m_groundTiles.GetChunkRedraws();
    EXPECT_GE(redraws, 1);
    EXPECT_LE(redraws, 4);
    kit.GameFrame(view);
    EXPECT_EQ(kit.world.Map().m_groundTiles.GetChunkRedraws(), redraws);
    EXPECT_EQ(CountLines(kit.world.Log(), "ERROR"), 0) << kit.world.Log();
}

TEST(MapFrame, AChangedTileRedrawsItsChunkOnly)
{
    FrameWorld kit;
    // Cell (40, 20) lies at (1920, 1280); the view meets the chunks (1, 0) and (1, 1).
    const sf::FloatRect view(1600.f, 1000.f, 800.f, 540.f);
    kit.GameFrame(view);
    TileLayer& ground = kit.world.Map().m_groundTiles;
    const int redraws = ground.GetChunkRedraws();
    EXPECT_EQ(redraws, 2);
    // A new ground shade on one cell: its chunk is drawn again, and shows it.
    ground.SetTileShade(40, 20, 40, kit.world.Width());
    const sf::Image game = kit.GameFrame(view);
    EXPECT_EQ(ground.GetChunkRedraws(), redraws + 1);
    ExpectSameFrame(game, kit.PlainFrame(view), "changed");
}

TEST(MapFrame, DryCellsDrawNoWater)
{
    FrameWorld kit;
    const sf::FloatRect whole(0.f, 0.f, 48.f * 63 + 80, 64.f * 31 + 112);
    kit.GameFrame(whole);
    int wet = 0;
    for (int y = 0; y < kit.world.Height(); ++y) {
        for (int x = 0; x < kit.world.Width(); ++x)
            wet += kit.world.Map().m_waterLayer.GetWater(x, y) > 0 ? 1 : 0;
    }
    EXPECT_EQ(kit.world.Map().m_waterTiles.GetTilesDrawn(), wet);
}
