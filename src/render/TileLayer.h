#pragma once

#include "core/EnginePtrs.h"
#include "render/QuadHelpers.h"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <memory>

#include <mutex>
#include <utility>
#include <vector>

namespace sf {
class Image;
class RenderTarget;
class Shader;
} // namespace sf

// One image per hex cell of the whole map, cut into chunks of quads so that a frame draws only
// the chunks in view, and of those only the tiles shown. The map sets each cell's tile,
// orientation, shade, alpha and whether it shows on the logic thread; the main thread draws. One
// lock per layer guards both (a leaf of the global order); a draw holds it only while it copies
// the changed chunks in view.
//
// A cached layer draws each chunk once into a texture of its own and then, frame after frame,
// only that texture: every pixel of the chunk is lit once instead of once per tile over it. A
// chunk is drawn again only after one of its tiles changed. The texture holds the chunk's tiles
// blended over clear pixels, so its colours come out premultiplied by their alpha and it is laid
// over the frame with the matching blend: the frame is the one the tiles would have made (to
// within rounding, and exactly where they are opaque), and the light, which scales every colour
// by the same factor at a pixel, may as well scale the sum.
class TileLayer {
public:
    static constexpr int kTileSize = 80;
    static constexpr int kHexSize = 64; // the hexagon's square at the tile image's top left

    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }

    // The texture from the image (an empty image, as in a run without art, makes none: no window,
    // no graphics context) and the chunks. A map that is no whole number of chunks gets a last,
    // partly filled chunk in each direction, so that every cell is drawn. Returns whether the
    // texture was made; a layer without it keeps its tiles but draws nothing.
    bool Init(const sf::Image& image, int mapWidth, int mapHeight, int chunkWidth, int chunkHeight,
              bool cached = false);
    // The same without the texture: the chunks and the cells of a sheet of that size, so that
    // tiles are placed and cut alike with or without a graphics context.
    void InitGeometry(sf::Vector2u sheetSize, int mapWidth, int mapHeight, int chunkWidth,
                      int chunkHeight, bool cached = false);

    // Orientation 0..3: as drawn, mirrored top to bottom, mirrored left to right, turned half a
    // turn; each keeps the flat-topped hexagon on its cell (a mirrored quad moves back by the
    // 16 pixels its image has beside the hexagon on that axis). Another value keeps the tile's
    // texture as it was.
    void SetTile(int column, int row, int cellIndex, int mapWidth, int orientation);
    void SetTileShade(int column, int row, int value, int mapWidth);
    void SetTileAlpha(int column, int row, int alpha, int mapWidth);
    // A tile not shown has no quad in the frame.
    void SetTileShown(int column, int row, bool shown, int mapWidth);

    struct Tile {
        int cellIndex = 0;
        int orientation = 0;
        int shade = 255;
        int alpha = 255;
        bool shown = true;
    };
    // The cell's tile as last set (a default tile off the layer).
    Tile GetTile(int column, int row, int mapWidth) const;
    // The cell's quad as it stands (default vertices off the layer).
    QuadCorners GetQuad(int column, int row, int mapWidth) const;
    // The draw snapshot (main thread): the chunks a draw of the view rectangle takes, in index
    // order, those that overlap it with a positive area (one that only touches its edge is left
    // out). Under the lock, each of them whose tiles changed since it was last taken copies its
    // shown quads; the draw then makes its graphics calls without the lock.
    std::vector<int> SnapshotChunks(const sf::IntRect& view);

    // The chunks that meet the view rectangle (world pixels), with the light shader the frame
    // needs (none in full daylight).
    void DrawWithShader(sf::RenderTarget& target, const sf::IntRect& view);
    // The same with the given shader, blended over what is drawn (null draws without one).
    void DrawWithGivenShader(sf::RenderTarget& target, const sf::IntRect& view,
                             const sf::Shader* shader);

    int GetChunkCount() const { return m_chunksAcross * m_chunksDown; }
    int GetChunksAcross() const { return m_chunksAcross; }
    int GetChunksDown() const { return m_chunksDown; }
    int GetInitCalls() const { return m_initCalls; }
    // Main thread, of its draws: chunks drawn by the last draw call.
    int GetChunksDrawn() const;
    // Tiles drawn by the last draw call (of a cached layer, into a chunk's texture).
    int GetTilesDrawn() const;
    // Chunks of a cached layer drawn into their textures so far.
    int GetChunkRedraws() const;

private:
    struct Chunk {
        sf::VertexArray quads{sf::Quads}; // one per cell, rows of the chunk one after another
        sf::IntRect box;     // world pixels: the first cell's corner to the last's far corner
        bool changed = true; // a tile changed since the shown quads were copied
        // The main thread's alone: the copy of the shown tiles' quads, in the same order, and
        // what it draws from them.
        sf::VertexArray shown{sf::Quads};
        std::unique_ptr<sf::RenderTexture> texture; // of a cached layer, once drawn
        bool stale = true;                          // the texture is older than the copy
    };

    Tile* FindTile(int column, int row, int mapWidth);
    Chunk& ChunkOf(int column, int row);
    // The chunk of the cell and the first vertex of its quad there.
    std::pair<std::size_t, int> Locate(int column, int row) const;
    // The cell's quad in its chunk; the caller holds the lock and has found the tile.
    sf::Vertex* QuadOf(int column, int row);
    void TextureQuad(int column, int row, const Tile& tile);
    void ColourQuad(int column, int row, const Tile& tile);
    void Draw(sf::RenderTarget& target, const sf::IntRect& view, const sf::Shader* shader);
    void GatherShown(Chunk& chunk, int cx, int cy);
    // Draws the chunk's shown tiles into its texture; false when no texture could be made.
    bool DrawIntoTexture(Chunk& chunk);

    int m_mapWidth = 0;
    int m_mapHeight = 0;
    int m_sheetWidth = 0; // of the image, in texture pixels
    int m_chunkWidth = 0;
    int m_chunkHeight = 0;
    int m_chunksAcross = 0;
    int m_chunksDown = 0;
    int m_initCalls = 0;
    int m_chunksDrawn = 0;
    int m_tilesDrawn = 0;
    int m_chunkRedraws = 0;
    bool m_cached = false;
    // Made only from a non-empty image: constructing a texture needs a graphics context, which
    // a headless run has not.
    std::unique_ptr<sf::Texture> m_texture;
    std::vector<Tile> m_tiles;   // column + row x width
    std::vector<Chunk> m_chunks; // chunk column + chunk row x chunks across
    EnginePtrs m_enginePtrs;
    // Tiles change on the logic thread and are drawn on the main thread.
    mutable std::mutex m_tileMutex;
};
