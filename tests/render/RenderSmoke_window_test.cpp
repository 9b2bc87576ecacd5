// The world as the game draws it, through the map's own passes with the generated art and the
// shipped shaders, at noon and at night: a generated 64 x 32 map with an oversize building,
// goods, a dressed member holding a knife, a progress bar and two fires. Saved as
// render_smoke_noon.png and render_smoke_night.png in the test's folder to look at.

#include "support/TestWorld.h"

#include "support/ShippedArt.h"

#include "core/HexGeometry.h"
#include "creatures/CreatureFactory.h"
#include "creatures/Human.h"
#include "objects/items/Wearable.h"
#include "render/ShaderM.h"
#include "shell/ArtManager.h"
#include "tribes/TribeData.h"
#include "tribes/UserTribe.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/Window/Context.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace testing_support;

namespace {

const sf::Vector2i kMember(8, 4);
const sf::Vector2i kFires[] = {{12, 2}, {20, 3}}; // six cells below each is still in view

class SmokeWorld {
public:
    SmokeWorld()
    {
        art = UseShippedArt(world);
        world.Generate(Settings(64, 32, "Default", 20240611));
        world.SetUpWeather();
        world.Gom().BuildCatalogue();
        world.Gom().InitGraphics();
        world.Achievements().SetSteamActive(true);
        world.Gom().InitTribes(TribeData());
        frame.create(1280, 720);
    }

    void SetDayFraction(float fraction)
    {
        testing_support::SetDayFraction(world.Clock(), fraction);
    }

    // One frame of the map's passes over the view (world pixels), by default its top-left
    // corner at zoom 1.
    sf::Image Frame(sf::FloatRect view = sf::FloatRect(0.f, 0.f, 1280.f, 720.f))
    {
        world.Gom().UpdateRegion(0, world.Width(), 0, world.Height());
        frame.setView(sf::View(view));
        frame.clear(sf::Color::Black);
        world.Map().DrawView(frame, sf::IntRect(view), {0, world.Width()}, {0, world.Height()},
                             nullptr);
        frame.display();
        return frame.getTexture().copyToImage();
    }

private:
    sf::Context m_context; // stands in for the game's window; outlives every texture

public:
    std::unique_ptr<ArtManager> art; // outlives the world that draws with it
    TestWorld world{TestWorld::GameMapStart(0, 0, "Default")};
    sf::RenderTexture frame;
};

double Luminance(const sf::Image& image, sf::IntRect area)
{
    double sum = 0.0;
    int pixels = 0;
    for (int y = area.top; y < area.top + area.height; ++y) {
        for (int x = area.left; x < area.left + area.width; ++x) {
            const sf::Color c = image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            sum += 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
            ++pixels;
        }
    }
    return pixels > 0 ? sum / pixels : 0.0;
}

// The middle 40 x 40 of a cell's hexagon.
sf::IntRect CellMiddle(sf::Vector2i cell)
{
    const sf::Vector2f corner = TileToPixel(cell.x, cell.y);
    return sf::IntRect(static_cast<int>(corner.x) + 12, static_cast<int>(corner.y) + 12, 40, 40);
}

// An oversize building, goods, a progress bar, two fires (with their light) and a member
// wearing a hat and a tunic with a knife in hand, all past their pop-in; null on a failure.
boost::shared_ptr<Human> Furnish(TestWorld& world)
{
    if (!world.Create("Hut", "Longhouse", 16, 9))
        return nullptr;
    const char* goods[][2] = {{"Wood", "Twig"}, {"Berries", "Red"}, {"Chunk", "Stone"}};
    for (int i = 0; i < 12; ++i)
        world.Create(goods[i % 3][0], goods[i % 3][1], 2 + (i * 5) % 22, 2 + (i * 3) % 10);
    boost::shared_ptr<VGO> busy = world.Create("Trinket", "Bead", 4, 9);
    if (!busy)
        return nullptr;
    busy->SetProgressBar("ProgressGreen");
    busy->SetProgress(50.f);
    for (const sf::Vector2i& fire : kFires) {
        if (!world.Create("Fire", "Camp", fire.x, fire.y))
            return nullptr;
    }
    // Past the pop-in of the new objects.
    for (int tick = 0; tick < 41; ++tick)
        world.Gom().UpdateObjects();

    boost::shared_ptr<Human> member =
        Human::Create(ObjInitParams(kMember.x, kMember.y, "Homo", "Human", world.Ptrs()),
                      FamilyParams{nullptr, 20, true});
    if (!member)
        return nullptr;
    const char* clothes[][2] = {{"Hat", "Fur"}, {"Tunic", "Hide"}};
    for (const auto& clothing : clothes) {
        boost::shared_ptr<VGO> worn = world.Create(clothing[0], clothing[1], kMember.x, kMember.y);
        if (!worn)
            return nullptr;
        world.Cell(kMember.x, kMember.y).UnaddObject(worn->m_id);
        if (!member->m_body.Wear(worn))
            return nullptr;
    }
    boost::shared_ptr<VGO> knife =
        world.Create("Knife", "Stone", kMember.x, kMember.y, member->m_id);
    if (!knife)
        return nullptr;
    member->m_body.SetRightHand(knife->m_id);
    world.Gom().m_bodyVertex.ShowBody(member->m_id);

    return member;
}

} // namespace

TEST(RenderSmoke, NoonAndNightWithLightsBuildingsAndDressedMembers)
{
    const std::string outDir = std::filesystem::current_path().string();
    SmokeWorld smoke;
    TestWorld& world = smoke.world;
    ASSERT_NE(world.Shaders().GetLightShader(), nullptr) << world.Log();

    const boost::shared_ptr<Human> member = Furnish(world);
    ASSERT_TRUE(member);

    smoke.SetDayFraction(0.25f);
    const sf::Image noon = smoke.Frame();
    smoke.SetDayFraction(0.75f);
    const sf::Image night = smoke.Frame();
    EXPECT_TRUE(noon.saveToFile(outDir + "/render_smoke_noon.png"));
    EXPECT_TRUE(night.saveToFile(outDir + "/render_smoke_night.png"));

    // Night is darker; beside a fire it is brighter than six cells off.
    const sf::IntRect whole(0, 0, 1280, 720);
    EXPECT_LE(Luminance(night, whole), 0.6 * Luminance(noon, whole));
    for (const sf::Vector2i& fire : kFires) {
        const sf::Vector2i beside(fire.x, fire.y + 1);
        const sf::Vector2i away(fire.x, fire.y + 6);
        EXPECT_GT(Luminance(night, CellMiddle(beside)), Luminance(night, CellMiddle(away)) + 10)
            << fire.x;
    }

    // What the member wears and holds shows over the plain sprite.
    world.Gom().m_bodyVertex.HideBody(member->m_id);
    smoke.SetDayFraction(0.25f);
    const sf::Image plain = smoke.Frame();
    const sf::Vector2f corner = TileToPixel(kMember.x, kMember.y);
    int changed = 0;
    for (unsigned y = 0; y < 80; ++y) {
        for (unsigned x = 0; x < 80; ++x) {
            const sf::Vector2u at(static_cast<unsigned>(corner.x) + x,
                                  static_cast<unsigned>(corner.y) + y);
            changed += noon.getPixel(at.x, at.y) != plain.getPixel(at.x, at.y) ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 200);

    const std::string log = world.Log();
    EXPECT_EQ(CountLines(log, "tileset"), 0) << log;
    EXPECT_EQ(CountLines(log, "shader"), 0) << log;
}

// The lit draws cut the frame into regions that each run the light loop over the lights reaching
// them alone. The frame must be the very one drawn with every light in reach of the target in
// each draw: ground, water, snow cover, borders, buildings, goods, bodies, bars and rain.
TEST(RenderSmoke, RegionLightingDrawsTheFrameOfEveryLight)
{
    SmokeWorld smoke;
    TestWorld& world = smoke.world;
    ASSERT_NE(world.Shaders().GetLightShader(), nullptr) << world.Log();
    ASSERT_TRUE(Furnish(world)) << world.Log();
    // Six more fires, spread over both views, so that regions differ in their lights.
    for (const sf::Vector2i fire :
         {sf::Vector2i(2, 12), sf::Vector2i(24, 7), sf::Vector2i(6, 3), sf::Vector2i(34, 18),
          sf::Vector2i(14, 16), sf::Vector2i(45, 5)})
        ASSERT_TRUE(world.Create("Fire", "Camp", fire.x, fire.y));
    UserTribe& tribe = *world.Gom().m_tribeM.m_userTribe;
    world.Gom().m_tribeData.SetInfluenceOverlay("BorderInfluence");
    world.Gom().m_tribeData.SetStockpileOverlay("BorderStockpile");
    tribe.ExpandInfluence(12, 8, 5, false);
    const int pile = tribe.CreateStockpile();
    for (int i = 0; i < 6; ++i)
        tribe.AddStockpileCell(10 + i % 3, 10 + i / 3, pile);
    world.Map().m_borders.RebuildInfluence();
    tribe.SetInfluenceDisplayed(true);
    tribe.SetStockpilesDisplayed(true);
    LocalMap& map = world.Map();
    // A pond by the fires: the water's own shader sways its tiles.
    for (const sf::Vector2i pond : {sf::Vector2i(18, 3), sf::Vector2i(19, 3), sf::Vector2i(18, 4),
                                    sf::Vector2i(20, 4), sf::Vector2i(19, 5)})
        map.m_waterLayer.AddWater(pond.x, pond.y, map.m_waterLayer.GetMaxWater() / 2);
    for (int y = 0; y < world.Height(); ++y) {
        for (int x = 0; x < world.Width(); ++x) {
            if (map.m_waterLayer.GetWater(x, y) == 0 && (x + 2 * y) % 3 != 0)
                map.m_groundEffects.AddSnowIn(TileToPixel(x, y));
            if ((x * 7 + y) % 4 == 0)
                map.m_objectEffects.AddRainDrop(TileToPixel(x, y));
        }
    }
    for (int tick = 0; tick < 5; ++tick)
        map.UpdateEffects();
    smoke.SetDayFraction(0.75f);

    ShaderM& shaders = world.Shaders();
    const sf::Vector2i cell = shaders.GetRegionCell();
    // At zoom 1, 2 off the cells' grid, and 4.25 (the whole map, vertices off the pixel grid).
    const sf::FloatRect views[] = {sf::FloatRect(0.f, 0.f, 1280.f, 720.f),
                                   sf::FloatRect(37.f, 23.f, 2560.f, 1440.f),
                                   sf::FloatRect(-101.f, -53.f, 5440.f, 3060.f)};
    for (const sf::FloatRect& view : views) {
        const sf::Image regions = smoke.Frame(view);
        // Not every region took every light, or the frame proves nothing.
        std::size_t fewest = ShaderM::kLightCount;
        for (const auto& region : shaders.GetRegions().GetRegions())
            fewest = std::min(fewest, region.lights.size());
        shaders.SetRegionCell(sf::Vector2i(0, 0));
        const sf::Image whole = smoke.Frame(view);
        shaders.SetRegionCell(cell);
        EXPECT_LE(fewest, 2u) << view.width;
        int differing = 0;
        for (unsigned y = 0; y < 720; ++y) {
            for (unsigned x = 0; x < 1280; ++x)
                differing += regions.getPixel(x, y) != whole.getPixel(x, y) ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << view.width;
        EXPECT_GT(map.m_waterTiles.GetTilesDrawn(), 0) << view.width;
    }
    EXPECT_EQ(CountLines(world.Log(), "shader"), 0) << world.Log();
}
