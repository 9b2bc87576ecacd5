#pragma once

#include "core/XMLReaders.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <map>
#include <string>

class XMLStore;

// Every picture and font the game draws. The constructor loads the three sprite sheets
// ("art/UI.dat", "art/terrain.dat", "art/objects.dat", each with the rectangles of its ".css"
// file), cuts one texture per named rectangle and builds the tile atlases of the map; Init loads
// the three fonts named in the options. After that nothing changes: every sheet has its "Error"
// texture from the start, so lookups from both threads need no lock.
//
// A font fills its glyph cache whenever a text's geometry is computed, so texts are measured and
// drawn on the main thread or under uiMutex.
class ArtManager {
public:
    using SpriteRects = std::map<std::string, sf::IntRect>;
    using AtlasIndex = std::map<std::string, int>;

    ArtManager();
    ArtManager(const ArtManager&) = delete;
    ArtManager& operator=(const ArtManager&) = delete;

    // Loads the fonts; the font objects exist (empty) from construction and keep their addresses.
    void Init(const XMLStore* store);

    // "FONT1", "FONT2" or "FONT3"; any other key logs "ALERT: Font not defined" and gives FONT1.
    const sf::Font& GetFont(const std::string& key) const;
    int GetTextSize() const { return m_textSize; }
    int GetLargeTextSize() const { return m_largeTextSize; }

    // The texture of that name, or the sheet's "Error" texture (silently).
    const sf::Texture& GetUITexture(const std::string& name) const;
    const sf::Texture& GetTerrainTexture(const std::string& name) const;
    const sf::Texture& GetObjectTexture(const std::string& name) const;
    bool HasUITexture(const std::string& name) const;
    bool HasTerrainTexture(const std::string& name) const;
    bool HasObjectTexture(const std::string& name) const;

    // The named rectangles of a sprite file, each clipped to the sheet (a rectangle wholly
    // outside it comes out empty). A rule takes four lines: ".sprite-<P - 8 characters><name> {",
    // "background-position: -<x>px -<y>px;", "width: <w>px;", "height: <h>px;". The first rule
    // of a name wins; reading stops at a line holding "@media screen". A malformed rule is
    // skipped with one log line naming the file and line.
    static SpriteRects ParseSpriteCss(const std::string& path, const sf::Image& sheet,
                                      int prefixLength);

    // Lays the sprites of exactly one tile's size (80 x 80, or 176 x 208 when large) side by side
    // in name order, 48 (or 21) to a row, copying their pixels from the sheet. Tile k lies at
    // column k mod tilesPerRow, row k div tilesPerRow. Sprites of other sizes take no tile, but
    // count towards the image's size, which is (W * n at most one row) x (W * n / row + 1) * H.
    static void BuildAtlas(const sf::Image& sheet, const SpriteRects& sprites, sf::Image& atlas,
                           AtlasIndex& index, bool large);

    // Read directly by the map, its overlays and the object vertex arrays.
    AtlasIndex m_terrainAtlasIndex;
    sf::Image m_terrainAtlas;
    AtlasIndex m_objectAtlasIndex;
    sf::Image m_objectAtlas;
    AtlasIndex m_largeObjectAtlasIndex;
    sf::Image m_largeObjectAtlas;

private:
    using Textures = std::map<std::string, sf::Texture>;

    void LoadArt();
    static SpriteRects LoadSheet(const std::string& imagePath, const std::string& cssPath,
                                 int prefixLength, sf::Image& sheet, Textures& textures);
    void LoadFonts(const XMLDoc* options);
    static const sf::Texture& Lookup(const Textures& textures, const std::string& name);

    sf::Image m_uiImage;
    Textures m_uiTextures;
    sf::Image m_terrainImage;
    Textures m_terrainTextures;
    sf::Image m_objectImage;
    Textures m_objectTextures;
    int m_textSize = 24;
    int m_largeTextSize = 34;
    sf::Font m_font1;
    sf::Font m_font2;
    sf::Font m_font3;
};
