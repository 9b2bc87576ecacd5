#pragma once

#include "shell/EnginePtrs.h"

#include <SFML/Graphics/Texture.hpp>

#include <memory>

#include <mutex>
#include <vector>

namespace sf {
class Image;
}

// One image per hex cell of the whole map, cut into chunks. For now the layer keeps what the map
// asks of each cell (tile, orientation, shade, alpha) and the chunk layout; drawing the chunks
// comes with the renderer.
class TileLayer {
public:
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }

    // The texture from the image (an empty image, as in a run without art, makes none: no window,
    // no graphics context) and (width / chunk width) x (height / chunk height) chunks. Returns
    // whether the texture was made.
    bool Init(const sf::Image& image, int mapWidth, int mapHeight, int chunkWidth, int chunkHeight);

    void SetTile(int column, int row, int cellIndex, int mapWidth, int orientation);
    void SetTileShade(int column, int row, int value, int mapWidth);
    void SetTileAlpha(int column, int row, int alpha, int mapWidth);

    struct Tile {
        int cellIndex = 0;
        int orientation = 0;
        int shade = 255;
        int alpha = 255;
    };
    // The cell's tile as last set (a default tile off the layer).
    Tile GetTile(int column, int row, int mapWidth) const;

    int GetChunkCount() const { return m_chunksAcross * m_chunksDown; }
    int GetChunksAcross() const { return m_chunksAcross; }
    int GetChunksDown() const { return m_chunksDown; }
    int GetInitCalls() const { return m_initCalls; }

private:
    Tile* FindTile(int column, int row, int mapWidth);

    int m_chunkWidth = 0;
    int m_chunkHeight = 0;
    int m_chunksAcross = 0;
    int m_chunksDown = 0;
    int m_initCalls = 0;
    // Made only from a non-empty image: constructing a texture needs a graphics context, which
    // a headless run has not.
    std::unique_ptr<sf::Texture> m_texture;
    std::vector<Tile> m_tiles; // column + row x width
    EnginePtrs m_enginePtrs;
    // Tiles change on the logic thread and are drawn on the main thread.
    mutable std::mutex m_tileMutex;
};
