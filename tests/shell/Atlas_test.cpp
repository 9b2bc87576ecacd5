/*
 * Checks ArtManager::BuildAtlas on sheets made in memory, without reading art files. MakeSheet
 * sets sprites of the given sizes side by side, each in its own colour; BuildAtlas copies those of
 * the exact tile size into an atlas and numbers them. The tests then read back the atlas size, the
 * index and single pixels, whose colour tells which sprite landed there.
 */
#include "shell/ArtManager.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// A sheet with the sprites in one row, each filled with a colour of its own (alpha included),
// so that a tile shows which sprite it was copied from.
struct Sheet {
    sf::Image image;
    ArtManager::SpriteRects rects;
};

// Sprite 47, for example, is (57, 153, 141, 147). The alpha is partial, so a copy that blended
// instead of replacing would change the colour.
sf::Color ColourOf(int i)
{
    return sf::Color(sf::Uint8(10 + i), sf::Uint8(200 - i), sf::Uint8(3 * i), sf::Uint8(100 + i));
}

Sheet MakeSheet(const std::vector<sf::Vector2i>& sizes)
{
    Sheet s;
    // The height starts at 1 and the width is raised to at least 1 below, so an empty list still
    // gives a valid 1 x 1 image.
    int width = 0, height = 1;
    for (const sf::Vector2i& size : sizes) {
        width += size.x;
        height = std::max(height, size.y);
    }
    s.image.create(std::max(width, 1), height, sf::Color::Transparent);
    int x = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        char name[32];
        // The zero padding keeps name order equal to sprite order: "s02" sorts before "s10", where
        // "s2" would not.
        std::snprintf(name, sizeof name, "s%02zu", i);
        s.rects[name] = sf::IntRect(x, 0, sizes[i].x, sizes[i].y);
        for (int py = 0; py < sizes[i].y; ++py)
            for (int px = 0; px < sizes[i].x; ++px)
                s.image.setPixel(x + px, py, ColourOf(int(i)));
        x += sizes[i].x;
    }
    return s;
}

// The number and the colour part ways once a sprite is skipped: with s01 too tall, s02 is tile 1
// but still has colour 2.
struct Tile {
    const char* name;
    int number;
    unsigned x, y; // top-left pixel in the atlas
    int colour;    // sprite index whose colour fills it
};

struct Case {
    const char* what;
    std::vector<sf::Vector2i> sizes;
    bool large;
    unsigned width, height;
    std::size_t tiles;
    std::vector<Tile> check;
};

std::vector<sf::Vector2i> Same(int n, sf::Vector2i size)
{
    return std::vector<sf::Vector2i>(std::size_t(n), size);
}

} // namespace

TEST(Atlas, LayoutOfTiles)
{
    const sf::Vector2i small(80, 80), large(176, 208), tall(80, 81);
    std::vector<sf::Vector2i> withTall = Same(3, small);
    withTall[1] = tall;
    // The atlas is sized from all sprites on the sheet, not from the tiles taken: three sprites
    // give 3 x 80 = 240 pixels even when one is left out, and two small ones give 2 x 176 = 352
    // with no large tile at all. Small rows hold 48 tiles (3840 pixels) and large rows 21 (3696),
    // so large sprite 21 opens the second row at y 208.
    const Case cases[] = {
        {"48 fill a row and leave a spare row",
         Same(48, small),
         false,
         3840,
         160,
         48,
         {{"s00", 0, 0, 0, 0}, {"s47", 47, 3760, 0, 47}}},
        {"50 start the second row",
         Same(50, small),
         false,
         3840,
         160,
         50,
         {{"s48", 48, 0, 80, 48}, {"s49", 49, 80, 80, 49}}},
        {"3 in one row", Same(3, small), false, 240, 80, 3, {{"s02", 2, 160, 0, 2}}},
        {"none", {}, false, 0, 0, 0, {}},
        {"80 x 81 takes no tile and leaves no gap",
         withTall,
         false,
         240,
         80,
         2,
         {{"s00", 0, 0, 0, 0}, {"s02", 1, 80, 0, 2}}},
        {"large tiles", Same(22, large), true, 3696, 416, 22, {{"s21", 21, 0, 208, 21}}},
        {"small sprites take no large tile", Same(2, small), true, 352, 208, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Sheet sheet = MakeSheet(c.sizes);
        sf::Image atlas;
        // The leftover entry must be gone afterwards, or the count of tiles comes out one too
        // high.
        ArtManager::AtlasIndex index{{"stale", 9}};
        ArtManager::BuildAtlas(sheet.image, sheet.rects, atlas, index, c.large);
        EXPECT_EQ(atlas.getSize(), sf::Vector2u(c.width, c.height));
        EXPECT_EQ(index.size(), c.tiles);
        for (const Tile& t : c.check) {
            // Stops the test here if the name is absent, since at() below would throw.
            ASSERT_EQ(index.count(t.name), 1u) << t.name;
            EXPECT_EQ(index.at(t.name), t.number) << t.name;
            // Copied unchanged, alpha included, into the whole tile.
            const unsigned w = c.large ? 176 : 80, h = c.large ? 208 : 80;
            EXPECT_EQ(atlas.getPixel(t.x, t.y), ColourOf(t.colour)) << t.name;
            EXPECT_EQ(atlas.getPixel(t.x + w - 1, t.y + h - 1), ColourOf(t.colour)) << t.name;
        }
    }
}

TEST(Atlas, UnusedSpaceIsOpaqueBlack)
{
    const Sheet sheet = MakeSheet(Same(48, sf::Vector2i(80, 80)));
    sf::Image atlas;
    ArtManager::AtlasIndex index;
    ArtManager::BuildAtlas(sheet.image, sheet.rects, atlas, index, false);
    // The 48 sprites fill the first row, so y 120 lies in the spare second row, which spans 80 to
    // 159.
    EXPECT_EQ(atlas.getPixel(100, 120), sf::Color(0, 0, 0, 255));
}
