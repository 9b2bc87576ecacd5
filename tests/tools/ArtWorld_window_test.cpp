// A small fixed world drawn with the generated sheets the way the map draws it: every ground
// type and water as cells of the map's tile layer (in all four orientations), and every plant,
// animal, resource and fire of the data as a sprite on its own cell. Only what must hold
// whatever the art looks like is checked: each cell shows its own tile over its whole
// hexagon, each sprite shows the picture of its own name, and nothing shows "Error".

#include "core/HexGeometry.h"
#include "render/TileLayer.h"
#include "shell/ArtManager.h"
#include "shell/Clicker.h"

#include "support/TempWorkDir.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/View.hpp>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

namespace {

const int kColumns = 16;
const int kRows = 14;

// The texts of the elements that `pick` accepts, anywhere in a data file.
std::vector<std::string>
DataNames(const std::string& file,
          const std::function<bool(const std::string& tag, const std::string& parent)>& pick)
{
    tinyxml2::XMLDocument doc;
    EXPECT_EQ(doc.LoadFile((std::string(DOZ_SOURCE_DIR) + "/data/" + file).c_str()),
              tinyxml2::XML_SUCCESS);
    std::vector<std::string> names;
    std::function<void(const tinyxml2::XMLElement*, const std::string&)> walk =
        [&](const tinyxml2::XMLElement* e, const std::string& parent) {
            for (; e; e = e->NextSiblingElement()) {
                const std::string tag = e->Name();
                if (e->GetText() && pick(tag, parent) &&
                    std::find(names.begin(), names.end(), e->GetText()) == names.end())
                    names.push_back(e->GetText());
                walk(e->FirstChildElement(), tag);
            }
        };
    walk(doc.RootElement(), "");
    return names;
}

bool SameColour(sf::Color a, sf::Color b)
{
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

// How far a point of the tile's box lies inside the hexagon (16,0) (48,0) (64,32) (48,64)
// (16,64) (0,32), in pixels along the axes; negative outside.
float HexDepth(float x, float y)
{
    return std::min({y, 64.f - y, (64.f - std::abs(2.f * x - 64.f) - std::abs(y - 32.f)) / 2.f});
}

struct ArtWorld {
    std::string outDir = std::filesystem::current_path().string();
    testing_support::TempWorkDir dir;
    std::unique_ptr<ArtManager> art;
    sf::RenderWindow window;
    sf::IntRect view;

    ArtWorld()
    {
        dir.LinkRuntime("art");
        art = std::make_unique<ArtManager>();
        const sf::Vector2f size = TileToPixel(kColumns, kRows) + sf::Vector2f(32.f, 48.f);
        window.create(sf::VideoMode(unsigned(size.x), unsigned(size.y)), "art world",
                      sf::Style::None);
        view = sf::IntRect(0, 0, int(size.x), int(size.y));
        window.setView(sf::View(sf::FloatRect(view)));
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

TEST(ArtWorld, EachCellAndSpriteShowsItsOwnPictureAndNoneTheError)
{
    ArtWorld world;
    ArtManager& art = *world.art;

    std::vector<std::string> grounds =
        DataNames("localmap.xml", [](const std::string& tag, const std::string&) {
            return tag == "groundImage" || tag == "altGroundImage";
        });
    grounds.push_back("Water");
    std::vector<std::string> things;
    for (const char* file : {"flora.xml", "animal.xml", "resources.xml"})
        for (const std::string& name :
             DataNames(file, [](const std::string&tag, const std::string&parent) {
                 return parent == "image" && tag != "allowRotation";
             }))
            things.push_back(name);
    ASSERT_GE(grounds.size(), 13u);
    ASSERT_GE(things.size(), 30u);
    ASSERT_LE(things.size(), std::size_t(kColumns / 2 * kRows / 2));

    // The ground: bands of each tile, the cells in turn in each orientation.
    TileLayer layer;
    ASSERT_TRUE(layer.Init(art.m_terrainAtlas, kColumns, kRows, kColumns, kRows));
    auto groundAt = [&](int column, int row) -> const std::string& {
        return grounds[(column / 2 + row * 3) % grounds.size()];
    };
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            ASSERT_EQ(art.m_terrainAtlasIndex.count(groundAt(column, row)), 1u);
            layer.SetTile(column, row, art.m_terrainAtlasIndex.at(groundAt(column, row)), kColumns,
                          (column + row) % 4);
        }
    world.window.clear(sf::Color::Black);
    layer.DrawWithGivenShader(world.window, world.view, nullptr);
    const sf::Image ground = world.Capture();

    // The things, each on its own cell, two apart so that no two boxes overlap.
    std::vector<sf::Sprite> sprites;
    for (std::size_t i = 0; i < things.size(); ++i) {
        sprites.emplace_back(art.GetObjectTexture(things[i]));
        SetSpriteOnHex(sprites.back(), 2 * int(i % (kColumns / 2)), 2 * int(i / (kColumns / 2)),
                       false, 0);
        world.window.draw(sprites.back());
    }
    const sf::Image frame = world.Capture();
    world.window.display();
    EXPECT_TRUE(frame.saveToFile(world.outDir + "/art_world.png"));

    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const int orientation = (column + row) % 4;
            SCOPED_TRACE(groundAt(column, row) + " at " + std::to_string(column) + "," +
                         std::to_string(row) + " turned " + std::to_string(orientation));
            const sf::Image tile = art.GetTerrainTexture(groundAt(column, row)).copyToImage();
            // 1 mirrored top to bottom, 2 left to right, 3 both (half a turn).
            const bool mirrorX = orientation == 2 || orientation == 3;
            const bool mirrorY = orientation == 1 || orientation == 3;
            const sf::Vector2f corner = TileToPixel(column, row);
            int wrong = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    if (HexDepth(x + 0.5f, y + 0.5f) < 1.5f)
                        continue;
                    const sf::Color drawn =
                        ground.getPixel(unsigned(corner.x) + x, unsigned(corner.y) + y);
                    const sf::Color own = tile.getPixel(mirrorX ? 63 - x : x, mirrorY ? 63 - y : y);
                    wrong += SameColour(drawn, own) ? 0 : 1;
                }
            EXPECT_EQ(wrong, 0);
        }

    const sf::Image error = art.GetObjectTexture("Error").copyToImage();
    for (std::size_t i = 0; i < things.size(); ++i) {
        SCOPED_TRACE(things[i]);
        ASSERT_TRUE(art.HasObjectTexture(things[i]));
        const sf::Image own = art.GetObjectTexture(things[i]).copyToImage();
        ASSERT_NE(own.getSize(), sf::Vector2u(0, 0));
        const sf::Vector2f corner = sprites[i].getPosition() - sprites[i].getOrigin();
        int solid = 0, wrong = 0, likeError = 0;
        for (unsigned y = 0; y < own.getSize().y; ++y)
            for (unsigned x = 0; x < own.getSize().x; ++x) {
                const sf::Color texel = own.getPixel(x, y);
                if (texel.a != 255)
                    continue;
                ++solid;
                wrong += SameColour(frame.getPixel(unsigned(corner.x) + x, unsigned(corner.y) + y),
                                    texel)
                             ? 0
                             : 1;
                likeError +=
                    texel == error.getPixel(x % error.getSize().x, y % error.getSize().y) ? 1 : 0;
            }
        EXPECT_GT(solid, 20);
        EXPECT_EQ(wrong, 0);
        EXPECT_LT(likeError, solid / 2);
    }

    // The error picture's magenta appears nowhere.
    int magenta = 0;
    for (unsigned y = 0; y < frame.getSize().y; ++y)
        for (unsigned x = 0; x < frame.getSize().x; ++x)
            magenta += SameColour(frame.getPixel(x, y), sf::Color(255, 0, 255)) ? 1 : 0;
    EXPECT_EQ(magenta, 0);
}
