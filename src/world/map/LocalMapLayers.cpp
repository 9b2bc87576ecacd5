#include "core/Counter.h"
#include "shell/ArtManager.h"
#include "world/map/LocalMap.h"

namespace {

// The tile number of a terrain sprite; a name the sheet lacks draws tile 0. Looked up without
// inserting: the index is shared with the main thread's drawing.
int TerrainTile(const ArtManager* art, const char* name)
{
    if (art == nullptr)
        return 0;
    auto it = art->m_terrainAtlasIndex.find(name);
    return it != art->m_terrainAtlasIndex.end() ? it->second : 0;
}

} // namespace

void LocalMap::UpdateLayers()
{
    const Counter* clock = m_enginePtrs.m_counter;
    m_waterLayer.UpdateWater();
    if (clock->IsEvery(clock->GetWaterUpdateFrequency(), 2))
        m_groundLayer.UpdateGround();
    if (clock->IsEvery(30, 4))
        m_waterLayer.ThawSome();
    m_waterLayer.UpdateSaturation();
    m_waterLayer.UpdateFlow();
}

void LocalMap::RefreshWaterTile(int x, int y)
{
    if (!IsInMap(x, y))
        return;
    const int width = Width();
    const int water = m_waterLayer.GetWater(x, y);
    const int tile = TerrainTile(m_enginePtrs.m_artManager, water > 0 ? "Water" : "Empty");
    if (std::size_t(x + y * width) < m_waterTileIds.size())
        m_waterTileIds[x + y * width] = tile;
    m_waterTiles.SetTile(x, y, tile, width, 0);
    const int alpha = water <= 0 ? 255 : (m_waterLayer.IsDeepWater(x, y) ? 127 : 63);
    m_waterTiles.SetTileAlpha(x, y, alpha, width);
    // The clear tile would draw nothing, at the cost of a shaded quad.
    m_waterTiles.SetTileShown(x, y, water > 0, width);
}
