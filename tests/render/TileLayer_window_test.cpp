// What a tile layer leaves in a frame: its tiles from the sheet, or nothing at all when the
// sheet's texture could not be made.

#include "render/TileLayer.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

namespace {

int CoveredPixels(const sf::Image& frame)
{
    int covered = 0;
    for (unsigned y = 0; y < frame.getSize().y; ++y)
        for (unsigned x = 0; x < frame.getSize().x; ++x)
            covered += frame.getPixel(x, y).a > 0 ? 1 : 0;
    return covered;
}

} // namespace

TEST(TileLayer, ALayerWhoseTextureFailedDrawsNothing)
{
    sf::Image sheet;
    sheet.create(160, 80, sf::Color(90, 160, 60));
    struct Case {
        const char* what;
        bool textureMade;
        bool cached;
    };
    const Case cases[] = {
        {"a sheet, drawn straight", true, false},
        {"a sheet, through chunk textures", true, true},
        {"no texture, drawn straight", false, false},
        {"no texture, through chunk textures", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TileLayer layer;
        // An empty image makes no texture, as a sheet that failed to load does.
        EXPECT_EQ(layer.Init(c.textureMade ? sheet : sf::Image(), 64, 32, 32, 16, c.cached),
                  c.textureMade);
        for (int column = 0; column < 8; ++column)
            layer.SetTile(column, 0, 1, 64, 0);

        sf::RenderTexture frame;
        ASSERT_TRUE(frame.create(400, 200));
        frame.clear(sf::Color::Transparent);
        layer.DrawWithGivenShader(frame, sf::IntRect(0, 0, 400, 200), nullptr);
        frame.display();
        const int covered = CoveredPixels(frame.getTexture().copyToImage());
        if (c.textureMade) {
            EXPECT_GT(covered, 400 * 100);
            EXPECT_GT(layer.GetChunksDrawn(), 0);
        } else {
            EXPECT_EQ(covered, 0);
            EXPECT_EQ(layer.GetChunksDrawn(), 0);
            // The tiles are kept, as in a game without art.
            EXPECT_EQ(layer.GetTile(3, 0, 64).cellIndex, 1);
        }
    }
}
