/*
 * Keeps a hex map's tiles as textured quads grouped in chunks, and draws the chunks that meet a
 * view. Setters change a tile under the lock, rewrite its quad where needed and mark its chunk
 * changed. A draw first takes a snapshot, which copies the shown quads of changed chunks under
 * that lock, and then works from the copies alone. In a cached layer the copy is rendered into the
 * chunk's own texture when stale, and that texture is laid over the target. The geometry must be
 * set up before tiles are set, since setup resets them all.
 */
#include "render/TileLayer.h"

#include "core/HexGeometry.h"
#include "core/Log.h"
#include "render/QuadHelpers.h"
#include "render/ShaderM.h"
#include "render/SheetTexture.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/View.hpp>

#include <algorithm>

namespace {

// Rounds up, so leftover cells get a chunk of their own: 100 cells in chunks of 32 give (100 + 31)
// / 32 = 4. A size of zero or less gives no chunks.
int ChunksFor(int cells, int chunk)
{
    return chunk > 0 && cells > 0 ? (cells + chunk - 1) / chunk : 0;
}

} // namespace

bool TileLayer::Init(const sf::Image& image, int mapWidth, int mapHeight, int chunkWidth,
                     int chunkHeight, bool cached)
{
    // Takes and releases the lock itself; the mutex is not recursive, so Init may lock only after
    // this returns. The texture is built between the two, without holding up the other thread.
    InitGeometry(image.getSize(), mapWidth, mapHeight, chunkWidth, chunkHeight, cached);
    std::unique_ptr<sf::Texture> texture = MakeSheetTexture(image);
    std::lock_guard<std::mutex> lock(m_tileMutex);
    m_texture = std::move(texture);
    return m_texture != nullptr;
}

void TileLayer::InitGeometry(sf::Vector2u sheetSize, int mapWidth, int mapHeight, int chunkWidth,
                             int chunkHeight, bool cached)
{
    std::lock_guard<std::mutex> lock(m_tileMutex);
    ++m_initCalls;
    m_sheetWidth = static_cast<int>(sheetSize.x);
    m_cached = cached;
    m_mapWidth = std::max(0, mapWidth);
    m_mapHeight = std::max(0, mapHeight);
    m_chunkWidth = chunkWidth;
    m_chunkHeight = chunkHeight;
    m_chunksAcross = ChunksFor(m_mapWidth, chunkWidth);
    m_chunksDown = ChunksFor(m_mapHeight, chunkHeight);
    m_tiles.assign(static_cast<std::size_t>(m_mapWidth) * static_cast<std::size_t>(m_mapHeight),
                   Tile());
    // Clearing before the resize replaces each old chunk, so none keeps an earlier layout's
    // texture or flags; new ones start changed and stale.
    m_chunks.clear();
    m_chunks.resize(static_cast<std::size_t>(m_chunksAcross * m_chunksDown));
    for (int cy = 0; cy < m_chunksDown; ++cy) {
        for (int cx = 0; cx < m_chunksAcross; ++cx) {
            // The last chunk is cut to the cells left: with 100 columns in chunks of 32, chunk 3
            // gets min(32, 100 - 96) = 4. Its box is then 48 * 3 + 80 = 224 pixels wide, as tiles
            // 80 wide stand 48 apart. Locate must use the same cut width.
            const int columns = std::min(chunkWidth, m_mapWidth - cx * chunkWidth);
            const int rows = std::min(chunkHeight, m_mapHeight - cy * chunkHeight);
            Chunk& chunk = m_chunks[cx + cy * m_chunksAcross];
            chunk.quads.resize(static_cast<std::size_t>(4 * columns * rows));
            // The odd columns sit half a row lower.
            chunk.box =
                sf::IntRect(48 * cx * chunkWidth, 64 * cy * chunkHeight,
                            48 * (columns - 1) + kTileSize, 64 * (rows - 1) + 32 + kTileSize);
        }
    }
    // The setters skip values equal to the stored ones, so a cell left at its defaults would never
    // get a quad unless it were written here.
    for (int row = 0; row < m_mapHeight; ++row) {
        for (int column = 0; column < m_mapWidth; ++column) {
            TextureQuad(column, row, Tile());
            ColourQuad(column, row, Tile());
        }
    }
}

TileLayer::Tile* TileLayer::FindTile(int column, int row, int mapWidth)
{
    // The caller's width must be the layer's: a cell is never looked up under another layout.
    if (column < 0 || row < 0 || column >= m_mapWidth || row >= m_mapHeight ||
        mapWidth != m_mapWidth) {
        return nullptr;
    }
    return &m_tiles[static_cast<std::size_t>(column + row * m_mapWidth)];
}

TileLayer::Chunk& TileLayer::ChunkOf(int column, int row)
{
    return m_chunks[column / m_chunkWidth + row / m_chunkHeight * m_chunksAcross];
}

// Needs a cell on the layer. With 100 columns and chunks of 32 x 32, cell (97, 33) lies in chunk
// column 3, row 1, so index 3 + 1 * 4 = 7. That chunk is 4 columns wide, the cell is its number 1
// + 1 * 4 = 5, and its quad starts at vertex 20.
std::pair<std::size_t, int> TileLayer::Locate(int column, int row) const
{
    const int cx = column / m_chunkWidth;
    const int cy = row / m_chunkHeight;
    const int columns = std::min(m_chunkWidth, m_mapWidth - cx * m_chunkWidth);
    const int local = (column - cx * m_chunkWidth) + (row - cy * m_chunkHeight) * columns;
    return {static_cast<std::size_t>(cx + cy * m_chunksAcross), 4 * local};
}

sf::Vertex* TileLayer::QuadOf(int column, int row)
{
    const auto [chunkIndex, first] = Locate(column, row);
    Chunk& chunk = m_chunks[chunkIndex];
    // Asking for the quad counts as changing it, which is why GetQuad goes through Locate instead.
    // Without the mark the next snapshot would keep the old copy.
    chunk.changed = true;
    return &chunk.quads[static_cast<std::size_t>(first)];
}

void TileLayer::TextureQuad(int column, int row, const Tile& tile)
{
    const float size = static_cast<float>(kTileSize);
    // With 10 cells per row, index 23 is column 3 of row 2, so left is 240 and top 160. A sheet
    // with no full cell per row falls back to the corner (0, 0) instead of dividing by zero.
    const int perRow = CellsPerRow(m_sheetWidth, kTileSize);
    const float left = perRow > 0 ? static_cast<float>((tile.cellIndex % perRow) * kTileSize) : 0.f;
    const float top = perRow > 0 ? static_cast<float>((tile.cellIndex / perRow) * kTileSize) : 0.f;
    // Corners of the texture in quad order (top-left, top-right, bottom-right, bottom-left).
    sf::Vector2f uv[4] = {
        {left, top}, {left + size, top}, {left + size, top + size}, {left, top + size}};
    // 0 as drawn, 1 mirrored top to bottom, 2 mirrored left to right, 3 half a turn (both).
    const bool known = tile.orientation >= 0 && tile.orientation <= 3;
    const bool mirrorX = tile.orientation == 2 || tile.orientation == 3;
    const bool mirrorY = tile.orientation == 1 || tile.orientation == 3;
    // Only the texture corners trade places; the vertices keep their order. With both swaps the
    // quad's top-left corner shows the image's bottom-right, which is the half turn.
    if (mirrorX) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    if (mirrorY) {
        std::swap(uv[0], uv[3]);
        std::swap(uv[1], uv[2]);
    }
    // The image holds the hexagon in the top-left 64 x 64 of its box; mirrored, it would land
    // in the far corner, so the quad moves back by the difference to keep it on its cell.
    const float spare = size - static_cast<float>(kHexSize);
    const sf::Vector2f corner =
        TileToPixel(column, row) - sf::Vector2f(mirrorX ? spare : 0.f, mirrorY ? spare : 0.f);
    sf::Vertex* quad = QuadOf(column, row);
    const sf::Vector2f offsets[4] = {{0.f, 0.f}, {size, 0.f}, {size, size}, {0.f, size}};
    for (int i = 0; i < 4; ++i) {
        quad[i].position = corner + offsets[i];
        // Another orientation keeps the texture the quad had.
        if (known)
            quad[i].texCoords = uv[i];
    }
}

void TileLayer::ColourQuad(int column, int row, const Tile& tile)
{
    // Clamped before narrowing, since 300 cast straight to eight bits would wrap to 44. Equal red,
    // green and blue darken the tile without tinting it.
    const sf::Uint8 grey = static_cast<sf::Uint8>(std::clamp(tile.shade, 0, 255));
    const sf::Uint8 alpha = static_cast<sf::Uint8>(std::clamp(tile.alpha, 0, 255));
    sf::Vertex* quad = QuadOf(column, row);
    for (int i = 0; i < 4; ++i)
        quad[i].color = sf::Color(grey, grey, grey, alpha);
}

void TileLayer::SetTile(int column, int row, int cellIndex, int mapWidth, int orientation)
{
    std::lock_guard<std::mutex> lock(m_tileMutex);
    Tile* tile = FindTile(column, row, mapWidth);
    // Done before the comparison, so a repeated negative index matches the stored 0 and counts as
    // no change.
    cellIndex = std::max(0, cellIndex);
    // An unchanged tile must not mark its chunk, or a cached layer would render that chunk's
    // texture again for nothing.
    if (tile != nullptr && (tile->cellIndex != cellIndex || tile->orientation != orientation)) {
        tile->cellIndex = cellIndex;
        tile->orientation = orientation;
        TextureQuad(column, row, *tile);
    }
}

void TileLayer::SetTileShade(int column, int row, int value, int mapWidth)
{
    std::lock_guard<std::mutex> lock(m_tileMutex);
    Tile* tile = FindTile(column, row, mapWidth);
    // The raw value is stored and compared; clamping happens only when the quad is coloured.
    if (tile != nullptr && tile->shade != value) {
        tile->shade = value;
        ColourQuad(column, row, *tile);
    }
}

void TileLayer::SetTileAlpha(int column, int row, int alpha, int mapWidth)
{
    std::lock_guard<std::mutex> lock(m_tileMutex);
    Tile* tile = FindTile(column, row, mapWidth);
    if (tile != nullptr && tile->alpha != alpha) {
        tile->alpha = alpha;
        ColourQuad(column, row, *tile);
    }
}

void TileLayer::SetTileShown(int column, int row, bool shown, int mapWidth)
{
    std::lock_guard<std::mutex> lock(m_tileMutex);
    Tile* tile = FindTile(column, row, mapWidth);
    if (tile != nullptr && tile->shown != shown) {
        tile->shown = shown;
        // The quad itself stays as it is. Hiding only makes the next snapshot leave it out, so a
        // tile shown again needs no rebuilding.
        ChunkOf(column, row).changed = true;
    }
}

TileLayer::Tile TileLayer::GetTile(int column, int row, int mapWidth) const
{
    std::lock_guard<std::mutex> lock(m_tileMutex);
    if (column < 0 || row < 0 || column >= m_mapWidth || row >= m_mapHeight ||
        mapWidth != m_mapWidth) {
        return Tile();
    }
    return m_tiles[static_cast<std::size_t>(column + row * m_mapWidth)];
}

QuadCorners TileLayer::GetQuad(int column, int row, int mapWidth) const
{
    std::lock_guard<std::mutex> lock(m_tileMutex);
    if (column < 0 || row < 0 || column >= m_mapWidth || row >= m_mapHeight ||
        mapWidth != m_mapWidth) {
        return QuadCorners();
    }
    const auto [chunkIndex, first] = Locate(column, row);
    // Returned by value, so the caller can read it after the lock is gone.
    return CopyQuad(m_chunks[chunkIndex].quads, first);
}

std::vector<int> TileLayer::SnapshotChunks(const sf::IntRect& view)
{
    std::lock_guard<std::mutex> lock(m_tileMutex);
    std::vector<int> chunks;
    for (int cy = 0; cy < m_chunksDown; ++cy) {
        for (int cx = 0; cx < m_chunksAcross; ++cx) {
            Chunk& chunk = m_chunks[static_cast<std::size_t>(cx + cy * m_chunksAcross)];
            // A chunk out of view keeps its changed mark, so edits there add up and cost one copy
            // once it comes into view.
            if (!chunk.box.intersects(view))
                continue;
            if (chunk.changed) {
                GatherShown(chunk, cx, cy);
                chunk.changed = false;
                // The changed mark belongs to the copy and this one to the texture, which is
                // rendered later, outside the lock.
                chunk.stale = true;
            }
            chunks.push_back(cx + cy * m_chunksAcross);
        }
    }
    return chunks;
}

void TileLayer::DrawWithShader(sf::RenderTarget& target, const sf::IntRect& view)
{
    // Reads the shader through m_shaderM, so InitPtrs must have supplied it before this call.
    Draw(target, view, m_enginePtrs.m_shaderM->GetFrameLightShader());
}

void TileLayer::DrawWithGivenShader(sf::RenderTarget& target, const sf::IntRect& view,
                                    const sf::Shader* shader)
{
    Draw(target, view, shader);
}

// Runs under the caller's lock, as it reads tiles and quads that the setters write.
void TileLayer::GatherShown(Chunk& chunk, int cx, int cy)
{
    chunk.shown.clear();
    const int firstColumn = cx * m_chunkWidth;
    const int firstRow = cy * m_chunkHeight;
    const int endColumn = std::min(m_mapWidth, firstColumn + m_chunkWidth);
    const int endRow = std::min(m_mapHeight, firstRow + m_chunkHeight);
    std::size_t quad = 0;
    for (int row = firstRow; row < endRow; ++row) {
        // The quad offset advances in the loop header, so a hidden tile that is skipped still
        // moves it on and later cells stay matched to their vertices.
        for (int column = firstColumn; column < endColumn; ++column, quad += 4) {
            if (!m_tiles[static_cast<std::size_t>(column + row * m_mapWidth)].shown)
                continue;
            for (std::size_t i = 0; i < 4; ++i)
                chunk.shown.append(chunk.quads[quad + i]);
        }
    }
}

bool TileLayer::DrawIntoTexture(Chunk& chunk)
{
    if (!chunk.texture) {
        chunk.texture = std::make_unique<sf::RenderTexture>();
        if (!chunk.texture->create(static_cast<unsigned>(chunk.box.width),
                                   static_cast<unsigned>(chunk.box.height))) {
            // The tiles are still drawn, straight into the frame as an uncached layer's are.
            Log("ERROR: Chunk texture not made, the layer draws its tiles every frame");
            chunk.texture.reset();
            // Turns caching off for the whole layer, so the creation is not tried again for other
            // chunks or in later frames.
            m_cached = false;
            return false;
        }
    }
    sf::RenderTexture& texture = *chunk.texture;
    // The quads hold world positions; a view equal to the chunk's box maps them onto the texture
    // from its top-left corner.
    texture.setView(sf::View(sf::FloatRect(chunk.box)));
    texture.clear(sf::Color::Transparent);
    texture.draw(chunk.shown, sf::RenderStates(m_texture.get()));
    // Finishes the rendering; SFML requires it before the texture is read.
    texture.display();
    chunk.stale = false;
    ++m_chunkRedraws;
    m_tilesDrawn += static_cast<int>(chunk.shown.getVertexCount() / 4);
    return true;
}

void TileLayer::Draw(sf::RenderTarget& target, const sf::IntRect& view, const sf::Shader* shader)
{
    // Reset before the early return, so a draw without a texture reports zero instead of the
    // previous counts.
    m_chunksDrawn = 0;
    m_tilesDrawn = 0;
    // Without its texture the quads would come out as plain white tiles over the map.
    if (!m_texture)
        return;
    sf::RenderStates states(m_texture.get());
    states.shader = shader;
    states.blendMode = sf::BlendAlpha;
    // A chunk's texture already holds its colours times their alpha.
    sf::RenderStates textureStates = states;
    textureStates.texture = nullptr;
    // Colour 200 at alpha 128 is stored as about 100. Ordinary alpha blending would multiply it by
    // alpha again, to about 50, and see-through tiles would come out too dark.
    textureStates.blendMode = sf::BlendMode(sf::BlendMode::One, sf::BlendMode::OneMinusSrcAlpha);
    // The copies and the chunk textures are this thread's: no lock from here on.
    const std::vector<int> chunks = SnapshotChunks(view);
    // The chunks' textures first: the lit draws below clip the graphics context they share.
    for (int index : chunks) {
        Chunk& chunk = m_chunks[static_cast<std::size_t>(index)];
        // A chunk with nothing shown stays stale and is rendered once it has tiles again.
        if (m_cached && chunk.stale && chunk.shown.getVertexCount() > 0)
            DrawIntoTexture(chunk);
    }
    ShaderM* shaders = m_enginePtrs.m_shaderM;
    for (int index : chunks) {
        Chunk& chunk = m_chunks[static_cast<std::size_t>(index)];
        if (chunk.shown.getVertexCount() == 0)
            continue;
        ++m_chunksDrawn;
        // Tested per chunk after the rendering pass, so if a texture could not be made, this same
        // frame already draws the quads directly.
        if (m_cached && !chunk.stale && chunk.texture) {
            sf::Sprite sprite(chunk.texture->getTexture());
            sprite.setPosition(static_cast<float>(chunk.box.left),
                               static_cast<float>(chunk.box.top));
            if (shaders != nullptr)
                shaders->DrawLit(target, sprite, sprite.getGlobalBounds(), textureStates);
            else
                target.draw(sprite, textureStates);
            continue;
        }
        DrawLitQuads(shaders, target, chunk.shown, states);
        m_tilesDrawn += static_cast<int>(chunk.shown.getVertexCount() / 4);
    }
}

int TileLayer::GetChunksDrawn() const
{
    return m_chunksDrawn;
}

// Zero for a cached layer whose chunks in view were all up to date.
int TileLayer::GetTilesDrawn() const
{
    return m_tilesDrawn;
}

// Adds up across draws; neither a draw nor a new setup resets it.
int TileLayer::GetChunkRedraws() const
{
    return m_chunkRedraws;
}
