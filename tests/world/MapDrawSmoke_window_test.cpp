/*
 * Draws a generated map into a real window and checks the result by counters and by the pixels
 * read back. Each test builds its own fixture, which links the runtime folders, loads art and
 * shaders and generates the world before the first frame. A frame goes to the back buffer as
 * ground, water, then cells, and showing it is left to the caller, so a picture can be taken
 * first. The second test draws the same way but looks only at how often each kind of border was
 * drawn.
 */
#include "WaterKit.h"

#include "shell/ArtManager.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/View.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <tuple>

using namespace water_test;

namespace {

// A generated 64 x 32 map with river and coast, drawn with the generated art sheets and the
// game's shaders into a window that shows it whole.
struct Smoke {
    // Taken before the world is built, so the picture is saved where the test was started and not
    // in the world's own folder.
    std::string outDir = std::filesystem::current_path().string();
    // Declared before the world, which holds only a raw pointer to it: members are destroyed in
    // reverse order, so the art outlives its user.
    std::unique_ptr<ArtManager> art;
    std::unique_ptr<testing_support::TestWorld> world =
        std::make_unique<testing_support::TestWorld>(
            testing_support::TestWorld::SheetsStart(GameDataDir()));
    sf::RenderWindow window{sf::VideoMode(800, 540), "map smoke", sf::Style::None};
    sf::IntRect viewRect;

    Smoke()
    {
        world->dir.LinkRuntime("art");
        world->dir.LinkRuntime("shaders");
        art = std::make_unique<ArtManager>();
        world->SetArt(art.get());
        world->Shaders().Load(true);
        world->Generate(Settings(64, 32, "Default", 20240611, true, true));
        world->SetUpWeather();
        // The whole map: 48 x 63 + 80 by 64 x 31 + 32 + 80 pixels.
        viewRect = sf::IntRect(0, 0, 48 * 63 + 80, 64 * 31 + 112);
        // Fits 3104 x 2096 map pixels into 800 x 540, a scale of about 0.258 both ways, so nothing
        // is stretched.
        window.setView(sf::View(sf::FloatRect(viewRect)));
    }

    void Frame()
    {
        LocalMap& map = world->Map();
        window.clear(sf::Color::Black);
        map.DrawGround(window, viewRect);
        map.DrawWater(window, viewRect);
        map.DrawCells(window, 0, 64, 0, 32);
    }

    sf::Image Capture()
    {
        sf::Texture texture;
        texture.create(window.getSize().x, window.getSize().y);
        texture.update(window);
        return texture.copyToImage();
    }
};

} // namespace

TEST(MapDrawSmoke, DrawsAGeneratedMapWithItsShaders)
{
    Smoke smoke;
    ASSERT_NE(smoke.world->Shaders().GetLightShader(), nullptr) << smoke.world->Log();
    ASSERT_NE(smoke.world->Shaders().GetWaterShader(), nullptr) << smoke.world->Log();
    // A light, some snow and a raindrop take part too.
    smoke.world->Map().AddLight(20, 10);
    smoke.world->Map().m_weather.AddColdEffect(5, 5);
    smoke.world->Map().m_objectEffects.AddRainDrop(sf::Vector2f(400.f, 300.f));

    smoke.Frame();
    EXPECT_EQ(smoke.world->Map().m_groundTiles.GetChunksDrawn(), 4);
    EXPECT_EQ(smoke.world->Map().m_waterTiles.GetChunksDrawn(), 4);
    // Read before display(), since the back buffer's content is not defined after the swap.
    const sf::Image image = smoke.Capture();
    smoke.window.display();
    EXPECT_TRUE(image.saveToFile(smoke.outDir + "/map_smoke.png"));

    // Ground of several kinds and heights, and water: many colours, some of them blue.
    std::set<std::tuple<int, int, int>> colours;
    int blue = 0;
    for (unsigned y = 0; y < image.getSize().y; y += 3) {
        for (unsigned x = 0; x < image.getSize().x; x += 3) {
            const sf::Color c = image.getPixel(x, y);
            // Sixteen steps a channel, so near shades count as one: 100 and 110 both give 6.
            colours.emplace(c.r / 16, c.g / 16, c.b / 16);
            // (40, 80, 90) counts as blue, (80, 85, 95) does not, as 95 is not over 100.
            blue += c.b > c.r + 20 && c.b > c.g ? 1 : 0;
        }
    }
    EXPECT_GT(colours.size(), 20u);
    EXPECT_GT(blue, 100);
    EXPECT_EQ(CountLines(smoke.world->Log(), "could not load shader"), 0);

    // A narrow view draws only the chunks it meets.
    smoke.viewRect = sf::IntRect(100, 100, 400, 300);
    // The rectangle picks the chunks and the window's view places them, so both must change
    // together.
    smoke.window.setView(sf::View(sf::FloatRect(smoke.viewRect)));
    smoke.Frame();
    EXPECT_EQ(smoke.world->Map().m_groundTiles.GetChunksDrawn(), 1);
}

TEST(MapDrawSmoke, BordersOnlyWithTheDisplayFlags)
{
    Smoke smoke;
    UserTribe& tribe = *smoke.world->Gom().m_tribeM.m_userTribe;
    const BorderVertex& borders = smoke.world->Map().m_borders;
    struct Case {
        bool stockpiles, workAreas, influence;
    };
    // All off, each flag alone, then all on: a flag that switched another's border would show. The
    // counters keep running, hence the difference over one frame.
    for (const Case& c :
         {Case{false, false, false}, Case{true, false, false}, Case{false, true, false},
          Case{false, false, true}, Case{true, true, true}}) {
        tribe.SetStockpilesDisplayed(c.stockpiles);
        tribe.SetWorkAreasDisplayed(c.workAreas);
        tribe.SetInfluenceDisplayed(c.influence);
        const BorderVertex::DrawCounts before = borders.GetDrawCounts();
        smoke.Frame();
        const BorderVertex::DrawCounts after = borders.GetDrawCounts();
        EXPECT_EQ(after.stockpiles - before.stockpiles, c.stockpiles ? 1 : 0);
        EXPECT_EQ(after.workAreas - before.workAreas, c.workAreas ? 1 : 0);
        EXPECT_EQ(after.influence - before.influence, c.influence ? 1 : 0);
    }
}
