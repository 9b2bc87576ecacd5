#include "world/map/LocalMap.h"

#include "core/RandGen.h"
#include "shell/ArtManager.h"

#include <algorithm>

namespace {

// The tile number of a terrain sprite; a name the sheet lacks draws tile 0. Looked up without
// inserting: the index is shared with the main thread's drawing.
int TerrainTileIndex(const ArtManager* art, const std::string& name)
{
    if (art == nullptr)
        return 0;
    auto it = art->m_terrainAtlasIndex.find(name);
    return it != art->m_terrainAtlasIndex.end() ? it->second : 0;
}

} // namespace

void LocalMap::RefreshGroundTile(int x, int y)
{
    if (!IsInMap(x, y))
        return;
    const int width = Width();
    const int ground = m_groundLayer.GetGroundID(x, y);
    const int index =
        TerrainTileIndex(m_enginePtrs.m_artManager, m_groundLayer.GetGroundImage(ground));
    if (std::size_t(x + y * width) < m_groundTileIds.size()) {
        m_groundTileIds[x + y * width] = index;
    }

    // Ground that may turn takes any of four orientations, other ground is only mirrored; the
    // first draw is made either way.
    RandUnit& base = m_enginePtrs.m_randGen->m_baseRand;
    const int r1 = base.Next();
    const int orientation = m_groundLayer.CanRotate(ground) ? base.Next() % 4 : (r1 % 2) * 2;
    m_groundTiles.SetTile(x, y, index, width, orientation);

    const int height = m_groundLayer.GetHeight(x, y);
    const int shade = height <= 6 ? std::max(0, 15 * height + 150) : 255;
    m_groundTiles.SetTileShade(x, y, shade, width);
}

void LocalMap::SetCellScale(float scale)
{
    std::lock_guard<std::recursive_mutex> lock(MapCell::DesignationLock());
    m_cellScale = scale;
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width() && x < int(m_cells.size()); ++x) {
            if (y < int(m_cells[x].size()))
                m_cells[x][y].SetSpriteScale(scale);
        }
    }
}

float LocalMap::GetCellScale() const
{
    std::lock_guard<std::recursive_mutex> lock(MapCell::DesignationLock());
    return m_cellScale;
}
