#pragma once

#include "core/EnginePtrs.h"
#include "render/QuadHelpers.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Transformable.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <array>
#include <map>
#include <memory>
#include <string>

namespace sf {
class Image;
class RenderTarget;
} // namespace sf
class VGO;

// An array of object quads drawn from one tile sheet, one quad per object id, and the two-layer
// progress bars over them. Quads change on the logic thread and are drawn on the main thread;
// one class lock (a leaf of the global lock order) covers every change and draw.
class ObjVertex : public sf::Drawable, public sf::Transformable {
public:
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }

    // The geometry of the image's size (InitGeometry), then the texture from the image. An
    // empty image (a run without art, which has no graphics context) makes none and is no
    // failure; an image that makes no texture is logged and returns false, and the renderer
    // keeps its geometry and slots and draws nothing.
    bool Init(const sf::Image& image, const std::map<std::string, int>& nameToIndex, int tileWidth,
              int tileHeight);
    // The sheet's width, its sprite-name index and the tile size: everything but the texture,
    // so texture cells are cut the same with or without a graphics context.
    void InitGeometry(sf::Vector2u sheetSize, const std::map<std::string, int>& nameToIndex,
                      int tileWidth, int tileHeight);

    int GetTileWidth() const { return m_tileWidth; }
    int GetTileHeight() const { return m_tileHeight; }

    // Object quads; an id without a quad is left alone.
    // Adds a quad for the id when it has none.
    void AddQuad(int id);
    // Room for `more` quads beyond those there are, for a load that adds thousands.
    void ReserveQuads(std::size_t more);
    void RemoveQuad(int id);
    bool HasQuad(int id) const;
    // The tile of the image, turned by the facing (0 as drawn, 1 upside down, 2 mirrored,
    // 3 half a turn).
    void SetQuadImage(int id, const std::string& image, int facing);
    // Places the quad from the object's current frame, and its progress bar over it.
    void PlaceQuad(int id);
    // The same for an object in hand (its own quad refresh spares the lookup).
    void PlaceQuad(VGO& object);
    // SetQuadImage with the image and facing, PlaceQuad and SetQuadColour in one hold of the
    // lock, everything worked out before it: the draw snapshot takes the lock every frame.
    void RefreshQuad(VGO& object, const std::string& image, int facing, const sf::Color& colour);
    void SetQuadColour(int id, const sf::Color& colour);
    // The image the id's quad was last given ("" for none).
    std::string GetQuadImage(int id) const;
    // The tint of the id's quad (white without one).
    sf::Color GetQuadColour(int id) const;
    // The id's quad as it stands (four default vertices without one).
    QuadCorners GetQuad(int id) const;

    // Progress bars: a "ProgressBack" quad under a bar that shrinks towards its middle.
    void AddProgressBar(int id);
    bool HasProgressBar(int id) const;
    void SetProgressBarTexture(int id, const std::string& image);
    void UpdateProgressBar(int id, float left, float top, float right, float bottom,
                           float fraction);
    void RemoveProgressBar(int id);
    // The id's bar quads as they stand (default vertices without a bar).
    QuadCorners GetBarFront(int id) const;
    QuadCorners GetBarBack(int id) const;
    // Vertices of the two bar arrays: slots are reused, so they grow only with the most bars
    // shown at one time, and the backs keep the fronts' size.
    std::size_t GetBarFrontVertexCount() const;
    std::size_t GetBarBackVertexCount() const;
    void DrawProgressBars(sf::RenderTarget& target, sf::RenderStates states) const;

    // Draw snapshots (main thread): the quads that reach into the area, in the array that the
    // draw then hands to the graphics driver. The object quads are copied whole under the lock
    // and picked without it, so the logic thread waits for a plain copy, never for the picking
    // or the driver.
    const sf::VertexArray& CopyQuadsInView(const sf::FloatRect& area) const;
    // The same of the progress bars: the backs, then the fronts over them.
    const sf::VertexArray& CopyBarsInView(const sf::FloatRect& area) const;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

private:
    using TexCorners = std::array<sf::Vector2f, 4>;
    // Where the object's current frame puts its quad and bar; applies the frame's image change.
    struct Placing {
        QuadCorners quad; // the positions
        sf::Vector2f topLeft;
        sf::Vector2f bottomRight;
        float fraction = 0.f; // of the progress bar
    };

    int TileOf(const std::string& image) const;
    // The texture corners of the image's cell turned by the facing; false without a sheet or
    // for another facing, which keep the quad's texture.
    bool CornersOf(const std::string& image, int facing, TexCorners& corners) const;
    static void SetTexCorners(sf::Vertex* quad, const TexCorners& corners);
    static Placing FramePlacing(VGO& object);
    // With the lock held: the id's quad, its image noted; none without a quad.
    sf::Vertex* ImageQuadLocked(int id, const std::string& image);
    void PlaceBarLocked(int id, const Placing& placing);

    StdVertex m_objects;
    std::map<int, std::string> m_quadImages; // id -> image its quad shows
    StdVertex m_barFronts; // the bar slots; the backs sit at the same vertex index
    sf::VertexArray m_barBacks{sf::Quads};
    mutable sf::VertexArray m_copied{sf::Quads}; // the object quads as the lock saw them
    mutable sf::VertexArray m_inView{sf::Quads}; // the draw snapshot, main thread only
    // Made only from a non-empty image: constructing a texture needs a graphics context, which
    // a headless run has not.
    std::unique_ptr<sf::Texture> m_texture;
    const std::map<std::string, int>* m_nameToIndex = nullptr;
    int m_tileWidth = 0;
    int m_tileHeight = 0;
    int m_sheetWidth = 0; // of the image, in texture pixels
    EnginePtrs m_enginePtrs;
};
