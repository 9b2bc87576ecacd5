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
#include "shell/ArtManager.h"
#include "tribes/TribeData.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/Window/Context.hpp>
#include <gtest/gtest.h>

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

    // One frame of the map's passes over its top-left corner.
    sf::Image Frame()
    {
        world.Gom().UpdateRegion(0, 30, 0, 14);
        const sf::IntRect view(0, 0, 1280, 720);
        frame.setView(sf::View(sf::FloatRect(view)));
        frame.clear(sf::Color::Black);
        world.Map().DrawView(frame, view, {0, 30}, {0, 14}, nullptr);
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

} // namespace

TEST(RenderSmoke, NoonAndNightWithLightsBuildingsAndDressedMembers)
{
    const std::string outDir = std::filesystem::current_path().string();
    SmokeWorld smoke;
    TestWorld& world = smoke.world;
    ASSERT_NE(world.Shaders().GetLightShader(), nullptr) << world.Log();

    ASSERT_TRUE(world.Create("Hut", "Longhouse", 16, 9));
    const char* goods[][2] = {{"Wood", "Twig"}, {"Berries", "Red"}, {"Chunk", "Stone"}};
    for (int i = 0; i < 12; ++i)
        world.Create(goods[i % 3][0], goods[i % 3][1], 2 + (i * 5) % 22, 2 + (i * 3) % 10);
    boost::shared_ptr<VGO> busy = world.Create("Trinket", "Bead", 4, 9);
    ASSERT_TRUE(busy);
    busy->SetProgressBar("ProgressGreen");
    busy->SetProgress(50.f);
    for (const sf::Vector2i& fire : kFires)
        ASSERT_TRUE(world.Create("Fire", "Camp", fire.x, fire.y));
    // Past the pop-in of the new objects.
    for (int tick = 0; tick < 41; ++tick)
        world.Gom().UpdateObjects();

    boost::shared_ptr<Human> member =
        Human::Create(ObjInitParams(kMember.x, kMember.y, "Homo", "Human", world.Ptrs()),
                      FamilyParams{nullptr, 20, true});
    ASSERT_TRUE(member);
    const char* clothes[][2] = {{"Hat", "Fur"}, {"Tunic", "Hide"}};
    for (const auto& clothing : clothes) {
        boost::shared_ptr<VGO> worn = world.Create(clothing[0], clothing[1], kMember.x, kMember.y);
        ASSERT_TRUE(worn);
        world.Cell(kMember.x, kMember.y).UnaddObject(worn->m_id);
        EXPECT_TRUE(member->m_body.Wear(worn));
    }
    boost::shared_ptr<VGO> knife =
        world.Create("Knife", "Stone", kMember.x, kMember.y, member->m_id);
    ASSERT_TRUE(knife);
    member->m_body.SetRightHand(knife->m_id);
    world.Gom().m_bodyVertex.ShowBody(member->m_id);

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
