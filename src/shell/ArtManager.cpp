#include "shell/ArtManager.h"

#include "core/Log.h"
#include "core/XMLStore.h"
#include "shell/OptionsFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// A number the way a stream reads it: leading blanks, a sign, digits, the rest ignored.
bool ReadNumber(const std::string& text, int& out)
{
    std::istringstream in(text);
    return static_cast<bool>(in >> out);
}

// The end of the x offset: the first blank or "px" from `from` on (blank tested first).
std::size_t FindXEnd(const std::string& line, std::size_t from, bool& endedByPx)
{
    for (std::size_t i = from; i < line.size(); ++i) {
        if (line[i] == ' ') {
            endedByPx = false;
            return i;
        }
        if (line.compare(i, 2, "px") == 0) {
            endedByPx = true;
            return i;
        }
    }
    return std::string::npos;
}

// The end of the y offset: the first ";" or "px" from `from` on (";" tested first).
std::size_t FindYEnd(const std::string& line, std::size_t from)
{
    for (std::size_t i = from; i < line.size(); ++i)
        if (line[i] == ';' || line.compare(i, 2, "px") == 0)
            return i;
    return std::string::npos;
}

// "<property> <value>px;": the text from the property's start + skip up to the first "px;".
bool ReadLength(const std::string& line, const char* property, std::size_t skip, int& out)
{
    const std::size_t at = line.find(property);
    const std::size_t end = line.find("px;");
    if (at == std::string::npos || end == std::string::npos || end < at + skip)
        return false;
    return ReadNumber(line.substr(at + skip, end - at - skip), out);
}

// The part of the rectangle that lies on the sheet, as the texture loader would clip it.
sf::IntRect ClipToSheet(int left, int top, int width, int height, const sf::Image& sheet)
{
    const int l = std::max(left, 0), t = std::max(top, 0);
    const int r = std::min(left + width, int(sheet.getSize().x));
    const int b = std::min(top + height, int(sheet.getSize().y));
    if (r <= l || b <= t)
        return sf::IntRect(0, 0, 0, 0);
    return sf::IntRect(l, t, r - l, b - t);
}

} // namespace

ArtManager::ArtManager()
{
    LoadArt();
}

void ArtManager::LoadArt()
{
    LoadSheet("art/UI.dat", "art/UI.css", 11, m_uiImage, m_uiTextures);
    const SpriteRects terrain =
        LoadSheet("art/terrain.dat", "art/terrain.css", 16, m_terrainImage, m_terrainTextures);
    const SpriteRects objects =
        LoadSheet("art/objects.dat", "art/objects.css", 16, m_objectImage, m_objectTextures);

    BuildAtlas(m_terrainImage, terrain, m_terrainAtlas, m_terrainAtlasIndex, false);
    BuildAtlas(m_objectImage, objects, m_objectAtlas, m_objectAtlasIndex, false);
    BuildAtlas(m_objectImage, objects, m_largeObjectAtlas, m_largeObjectAtlasIndex, true);

    // Each sheet answers unknown names with its "Error" texture. Inserting it now, when the sheet
    // has none, keeps the dictionaries unchanged once both threads look textures up.
    for (Textures* t : {&m_uiTextures, &m_terrainTextures, &m_objectTextures})
        t->emplace("Error", sf::Texture());

    m_textSize = 24;
    m_largeTextSize = 34;
}

ArtManager::SpriteRects ArtManager::LoadSheet(const std::string& imagePath,
                                              const std::string& cssPath, int prefixLength,
                                              sf::Image& sheet, Textures& textures)
{
    if (!sheet.loadFromFile(imagePath))
        Log("ERROR: Cannot load art sheet", imagePath);
    SpriteRects rects = ParseSpriteCss(cssPath, sheet, prefixLength);
    for (const auto& [name, rect] : rects) {
        sf::Texture& texture = textures[name];
        // A rectangle of size 0 would make the loader take the whole sheet; it stays empty.
        if (rect.width > 0 && rect.height > 0)
            texture.loadFromImage(sheet, rect);
    }
    return rects;
}

ArtManager::SpriteRects ArtManager::ParseSpriteCss(const std::string& path, const sf::Image& sheet,
                                                   int prefixLength)
{
    SpriteRects rects;
    std::ifstream in(path);
    if (!in) {
        Log("ERROR: Cannot open sprite file", path);
        return rects;
    }
    auto malformed = [&path](int line, const std::string& why) {
        Log("ERROR: Bad sprite rule skipped", path + ":" + std::to_string(line) + ": " + why);
    };

    const std::size_t prefix = std::size_t(prefixLength);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.find("@media screen") != std::string::npos) {
            Log("Breaking, end of file");
            break;
        }
        if (line.find("/*") == 3)
            continue;
        const std::size_t brace = line.find('{');
        if (brace == std::string::npos || brace == 0)
            continue;

        // Line 1: the name runs from ".sprite-" + prefix to just before the blank before "{".
        const int ruleLine = lineNo;
        const std::size_t start = line.find(".sprite-");
        if (start == std::string::npos || start + prefix + 1 > brace) {
            malformed(ruleLine, "no sprite name");
            continue;
        }
        const std::string name = line.substr(start + prefix, brace - 1 - (start + prefix));

        std::string position, widthLine, heightLine;
        if (!std::getline(in, position)) {
            malformed(ruleLine, "the file ends inside the rule");
            break;
        }
        ++lineNo;
        if (position.find("background-image") != std::string::npos)
            continue;
        const std::size_t p = position.find("position:");
        if (p == std::string::npos)
            continue;
        if (!std::getline(in, widthLine) || !std::getline(in, heightLine)) {
            malformed(ruleLine, "the file ends inside the rule");
            break;
        }
        lineNo += 2;

        // Line 2: one character after "position:" is passed over, then x ends at a blank or
        // "px", and y starts after that separator (and "px") and ends at ";" or "px".
        bool xEndedByPx = false;
        const std::size_t xEnd = FindXEnd(position, p + 11, xEndedByPx);
        const std::size_t yStart = xEnd == std::string::npos ? xEnd : xEnd + (xEndedByPx ? 3 : 1);
        const std::size_t yEnd =
            yStart == std::string::npos ? yStart : FindYEnd(position, yStart + 1);
        int x = 0, y = 0, width = 0, height = 0;
        if (yEnd == std::string::npos || !ReadNumber(position.substr(p + 10, xEnd - (p + 10)), x) ||
            !ReadNumber(position.substr(yStart, yEnd - yStart), y)) {
            malformed(ruleLine, "no position");
            continue;
        }
        if (!ReadLength(widthLine, "width:", 7, width) ||
            !ReadLength(heightLine, "height:", 8, height)) {
            malformed(ruleLine, "no width or height");
            continue;
        }
        if (width <= 0 || height <= 0 || name.empty()) {
            malformed(ruleLine, "empty rectangle or name");
            continue;
        }
        if (name == "sprite")
            continue;
        rects.emplace(name, ClipToSheet(-x, -y, width, height, sheet));
    }
    return rects;
}

void ArtManager::BuildAtlas(const sf::Image& sheet, const SpriteRects& sprites, sf::Image& atlas,
                            AtlasIndex& index, bool large)
{
    const int w = large ? 176 : 80;
    const int h = large ? 208 : 80;
    const int rowWidth = large ? 3696 : 3840;
    const int n = int(sprites.size());

    index.clear();
    atlas = sf::Image();
    if (n == 0)
        return;
    // Sized by every sprite, also those that take no tile; when the tiles exactly fill their
    // rows this leaves one spare row, which the map's users of the atlas expect.
    atlas.create(std::min(w * n, rowWidth), (w * n / rowWidth + 1) * h, sf::Color(0, 0, 0, 255));

    int x = 0, y = 0, k = 0;
    for (const auto& [name, rect] : sprites) {
        if (rect.width != w || rect.height != h)
            continue;
        atlas.copy(sheet, x, y, rect, false);
        index[name] = k++;
        x += w;
        if (x >= rowWidth) {
            x = 0;
            y += h;
        }
    }
}

void ArtManager::Init(const XMLStore* store)
{
    LoadFonts(store ? store->m_optionsSheet : nullptr);
}

void ArtManager::LoadFonts(const XMLDoc* options)
{
    sf::Font* fonts[] = {&m_font1, &m_font2, &m_font3};
    for (int i = 0; i < 3; ++i) {
        const std::string key = "font" + std::to_string(i + 1);
        if (!fonts[i]->loadFromFile(ReadOptionText(options, "font", key))) {
            Log("ALERT: Cannot load " + key);
            continue;
        }
        // The large size of the first font is drawn at once in many places; rendering its
        // glyphs now keeps the first frames from stalling.
        if (i == 0)
            for (sf::Uint32 c = 32; c <= 254; ++c) {
                m_font1.getGlyph(c, unsigned(m_largeTextSize), false);
                m_font1.getGlyph(c, unsigned(m_largeTextSize), true);
            }
    }
}

const sf::Font& ArtManager::GetFont(const std::string& key) const
{
    if (key == "FONT1")
        return m_font1;
    if (key == "FONT2")
        return m_font2;
    if (key == "FONT3")
        return m_font3;
    Log("ALERT: Font not defined");
    return m_font1;
}

const sf::Texture& ArtManager::Lookup(const Textures& textures, const std::string& name)
{
    auto it = textures.find(name);
    return it != textures.end() ? it->second : textures.at("Error");
}

const sf::Texture& ArtManager::GetUITexture(const std::string& name) const
{
    return Lookup(m_uiTextures, name);
}

const sf::Texture& ArtManager::GetTerrainTexture(const std::string& name) const
{
    return Lookup(m_terrainTextures, name);
}

const sf::Texture& ArtManager::GetObjectTexture(const std::string& name) const
{
    return Lookup(m_objectTextures, name);
}

bool ArtManager::HasUITexture(const std::string& name) const
{
    return m_uiTextures.count(name) > 0;
}

bool ArtManager::HasTerrainTexture(const std::string& name) const
{
    return m_terrainTextures.count(name) > 0;
}

bool ArtManager::HasObjectTexture(const std::string& name) const
{
    return m_objectTextures.count(name) > 0;
}
