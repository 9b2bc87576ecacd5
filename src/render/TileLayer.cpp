#include "render/TileLayer.h"

#include "render/SheetTexture.h"

#include <SFML/Graphics/Image.hpp>

#include <algorithm>

bool TileLayer::Init(const sf::Image& image, int mapWidth, int mapHeight, int chunkWidth,
                     int chunkHeight)
{
    std::lock_guard<std::mutex> lock(m_tileMutex);
    ++m_initCalls;
    m_chunkWidth = chunkWidth;
    m_chunkHeight = chunkHeight;
    m_chunksAcross = chunkWidth > 0 ? mapWidth / chunkWidth : 0;
    m_chunksDown = chunkHeight > 0 ? mapHeight / chunkHeight : 0;
    m_tiles.assign(static_cast<std::size_t>(std::max(0, mapWidth) * std::max(0, mapHeight)),
                   Tile());
    m_texture = MakeSheetTexture(image);
    return m_texture != nullptr;
}

TileLayer::Tile* TileLayer::FindTile(int column, int row, int mapWidth)
{
    const long index = long(column) + long(row) * mapWidth;
    if (column < 0 || row < 0 || column >= mapWidth || index >= long(m_tiles.size())) {
        return nullptr;
    }
    return &m_tiles[static_cast<std::size_t>(index)];
}

void TileLayer::SetTile(int column, int row, int cellIndex, int mapWidth, int orientation)
{
    std::lock_guard<std::mutex> lock(m_tileMutex);
    if (Tile* tile = FindTile(column, row, mapWidth)) {
        tile->cellIndex = cellIndex;
        tile->orientation = orientation;
    }
}

void TileLayer::SetTileShade(int column, int row, int value, int mapWidth)
{
    std::lock_guard<std::mutex> lock(m_tileMutex);
    if (Tile* tile = FindTile(column, row, mapWidth)) {
        tile->shade = value;
    }
}

void TileLayer::SetTileAlpha(int column, int row, int alpha, int mapWidth)
{
    std::lock_guard<std::mutex> lock(m_tileMutex);
    if (Tile* tile = FindTile(column, row, mapWidth)) {
        tile->alpha = alpha;
    }
}

TileLayer::Tile TileLayer::GetTile(int column, int row, int mapWidth) const
{
    std::lock_guard<std::mutex> lock(m_tileMutex);
    const long index = long(column) + long(row) * mapWidth;
    if (column < 0 || row < 0 || column >= mapWidth || index >= long(m_tiles.size())) {
        return Tile();
    }
    return m_tiles[static_cast<std::size_t>(index)];
}
