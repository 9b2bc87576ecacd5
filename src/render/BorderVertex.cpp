/*
 * Builds the outline strips of three kinds of tribe area and draws them with the light shader.
 * Each rebuild copies cell lists from the tribe, turns them into a new vertex array and swaps that
 * in; each draw takes a shared pointer to the current array and counts the draw. Because a
 * finished array is not changed again, a draw can go on reading its own while a rebuild replaces
 * it.
 */
#include "render/BorderVertex.h"

#include "core/Archive.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "objects/manager/GOM.h"
#include "render/QuadHelpers.h"
#include "render/ShaderM.h"
#include "render/SheetTexture.h"
#include "shell/ArtManager.h"
#include "tribes/TribeM.h"
#include "world/map/LocalMap.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <cmath>
#include <mutex>

namespace {
// The tribe changes the borders on either thread; they are drawn on the main thread. A leaf.
std::recursive_mutex borderVertexMutex;

const float kStripDepth = 8.f;
} // namespace

std::array<float, 4> BorderEdgeSegment(int side)
{
    // Traced on a hexagon filling the whole box, then scaled onto the drawn one.
    static const float kSegments[6][4] = {{3, 41, 20, 9},   {24, 7, 55, 7},   {59, 9, 76, 41},
                                          {76, 44, 59, 76}, {55, 78, 24, 78}, {20, 76, 3, 44}};
    // Side 1 runs from (24, 7) to (55, 7) in the table, which becomes (19.2, 5.6) to (44, 5.6) in
    // the cell's box.
    const float scale = 64.f / 80.f;
    std::array<float, 4> segment{0, 0, 0, 0};
    if (side < 0 || side >= 6)
        return segment;
    for (std::size_t i = 0; i < 4; ++i)
        segment[i] = kSegments[side][i] * scale;
    return segment;
}

bool BorderVertex::Init(const sf::Image& image)
{
    std::lock_guard<std::recursive_mutex> lock(borderVertexMutex);
    m_atlasWidth = static_cast<int>(image.getSize().x);
    m_texture = LoadTilesetTexture(image);
    // An image of zero width counts as success without a texture, as a headless run needs; a
    // missing texture is a failure only when the image had a width.
    if (!m_texture && m_atlasWidth > 0)
        return false;
    return true;
}

// The copied pointer keeps the strips alive after the lock is gone, even if a rebuild swaps in
// others meanwhile. The count goes up for empty strips too.
BorderVertex::Strips BorderVertex::Snapshot(const Strips& border, int& drawCount) const
{
    std::lock_guard<std::recursive_mutex> lock(borderVertexMutex);
    ++drawCount;
    return border;
}

void BorderVertex::DrawStrips(const Strips& strips, sf::RenderTarget& target,
                              sf::RenderStates states) const
{
    states.transform *= getTransform();
    states.texture = m_texture.get();
    DrawLitQuads(m_enginePtrs.m_shaderM, target, *strips, states);
}

void BorderVertex::DrawWorkAreas(sf::RenderTarget& target, sf::RenderStates states) const
{
    DrawStrips(Snapshot(m_workAreas, m_drawCounts.workAreas), target, states);
}

void BorderVertex::DrawStockpiles(sf::RenderTarget& target, sf::RenderStates states) const
{
    DrawStrips(Snapshot(m_stockpiles, m_drawCounts.stockpiles), target, states);
}

void BorderVertex::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    DrawStrips(Snapshot(m_influence, m_drawCounts.influence), target, states);
}

BorderVertex::DrawCounts BorderVertex::GetDrawCounts() const
{
    std::lock_guard<std::recursive_mutex> lock(borderVertexMutex);
    return m_drawCounts;
}

// Without a map the size is zero, and Build then treats each neighbour as outside, so each listed
// cell gets all six strips.
sf::Vector2i BorderVertex::MapSize() const
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    return map != nullptr ? map->m_mapData.m_size : sf::Vector2i(0, 0);
}

// With no player's tribe the old strips stay as they are.
void BorderVertex::RebuildInfluence()
{
    GOM* gom = m_enginePtrs.m_gom;
    if (gom == nullptr || !gom->m_tribeM.m_userTribe)
        return;
    Outline outline;
    {
        TribeM::Guard tribes(TribeM::GetMutex());
        const UserTribe& tribe = *gom->m_tribeM.m_userTribe;
        // The two lists differ here: strips are made only for the border cells, but a neighbour
        // anywhere in the influence area suppresses the strip between them.
        outline.cells = tribe.GetBorderCellList();
        outline.inside = tribe.GetInfluenceCells();
        outline.image = gom->m_tribeData.GetInfluenceOverlay();
    }
    Replace(m_influence, Build(outline));
}

void BorderVertex::RebuildStockpiles()
{
    GOM* gom = m_enginePtrs.m_gom;
    if (gom == nullptr || !gom->m_tribeM.m_userTribe)
        return;
    Outline outline;
    {
        TribeM::Guard tribes(TribeM::GetMutex());
        outline.cells = gom->m_tribeM.m_userTribe->GetStockpileCells();
        // One list serves both purposes, so two adjoining stockpile cells get no strip between
        // them and the outline runs round the whole group.
        outline.inside = outline.cells;
        outline.image = gom->m_tribeData.GetStockpileOverlay();
    }
    Replace(m_stockpiles, Build(outline));
}

void BorderVertex::RebuildWorkAreas()
{
    GOM* gom = m_enginePtrs.m_gom;
    if (gom == nullptr || !gom->m_tribeM.m_userTribe)
        return;
    Outline outline;
    {
        TribeM::Guard tribes(TribeM::GetMutex());
        outline.cells = gom->m_tribeM.m_userTribe->GetWorkAreas();
        outline.inside = outline.cells;
        outline.image = gom->m_tribeData.GetWorkAreaOverlay();
    }
    Replace(m_workAreas, Build(outline));
}

// After the swap the parameter holds the old strips. It is destroyed after the lock, so freeing a
// large array does not keep a draw waiting.
void BorderVertex::Replace(Strips& border, Strips strips)
{
    std::lock_guard<std::recursive_mutex> lock(borderVertexMutex);
    border.swap(strips);
}

BorderVertex::Strips BorderVertex::Build(const Outline& outline) const
{
    const sf::Vector2i size = MapSize();
    // One byte per map cell, row by row, makes the neighbour test a single lookup: on a map 100
    // wide, cell (3, 2) is at 203.
    std::vector<char> inside(std::size_t(std::max(size.x, 0)) * std::size_t(std::max(size.y, 0)),
                             0);
    const auto inMap = [&](const sf::Vector2i& c) {
        return c.x >= 0 && c.y >= 0 && c.x < size.x && c.y < size.y;
    };
    // Cells off the map are dropped, as their index would fall outside the grid or on another
    // cell.
    for (const sf::Vector2i& cell : outline.inside)
        if (inMap(cell))
            inside[std::size_t(cell.x + cell.y * size.x)] = 1;
    // An image name the atlas does not hold falls back to cell 0.
    int image = 0;
    if (const ArtManager* art = m_enginePtrs.m_artManager) {
        const auto found = art->m_terrainAtlasIndex.find(outline.image);
        image = found != art->m_terrainAtlasIndex.end() ? found->second : 0;
    }
    auto vertices = std::make_shared<sf::VertexArray>(sf::Quads);
    for (const sf::Vector2i& cell : outline.cells) {
        const sf::Vector2f corner = TileToPixel(cell.x, cell.y);
        for (int side = 0; side < 6; ++side) {
            const sf::Vector2i next = Neighbour(cell, side);
            // A neighbour off the map counts as outside, so an area that touches the map's edge is
            // closed there too.
            if (inMap(next) && inside[std::size_t(next.x + next.y * size.x)] != 0)
                continue;
            const std::array<float, 4> s = BorderEdgeSegment(side);
            const sf::Vector2f p1 = corner + sf::Vector2f(s[0], s[1]);
            const sf::Vector2f p2 = corner + sf::Vector2f(s[2], s[3]);
            const sf::Vector2f d = p2 - p1;
            // For side 1, d is (24.8, 0) and the length 24.8, so inward becomes (0, 8): eight
            // pixels down, into the cell. The length cannot be zero, as the two points differ on
            // all six sides.
            const float length = std::sqrt(d.x * d.x + d.y * d.y);
            // The points run clockwise, so a quarter turn of the edge points into the cell.
            const sf::Vector2f inward(-d.y * kStripDepth / length, d.x * kStripDepth / length);
            // The count before appending is the index of the new quad's first vertex.
            const std::size_t first = vertices->getVertexCount();
            AppendQuad(*vertices);
            const sf::Vector2f points[4] = {p1, p2, p2 + inward, p1 + inward};
            for (std::size_t i = 0; i < 4; ++i) {
                (*vertices)[first + i].position = points[i];
                (*vertices)[first + i].color = sf::Color::White;
            }
            // The texture cell depends on the atlas width, so Init must run before the first
            // rebuild.
            SetQuadTexIndex(&(*vertices)[first], image, m_atlasWidth);
        }
    }
    return vertices;
}

sf::VertexArray BorderVertex::GetVertices(Kind kind) const
{
    std::lock_guard<std::recursive_mutex> lock(borderVertexMutex);
    return kind == eInfluence ? *m_influence : kind == eStockpiles ? *m_stockpiles : *m_workAreas;
}

template <class Archive> void BorderVertex::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
}

// The template's body is in this file, so each archive type in use is instantiated here; another
// type needs its own line or it will not link.
template void BorderVertex::serialize(boost::archive::text_oarchive&, unsigned);
template void BorderVertex::serialize(SaveIn&, unsigned);
