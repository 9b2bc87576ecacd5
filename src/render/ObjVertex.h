#pragma once

#include "core/EnginePtrs.h"
#include "render/QuadHelpers.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Transformable.hpp>
#include <SFML/Graphics/VertexArray.hpp>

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

    // The texture from the image (none from an empty one: a run without art has no graphics
    // context), the sprite-name index and the tile size. False, with the log line, when no
    // texture could be made.
    bool Init(const sf::Image& image, const std::map<std::string, int>& nameToIndex, int tileWidth,
              int tileHeight);

    int GetTileWidth() const { return m_tileWidth; }
    int GetTileHeight() const { return m_tileHeight; }

    // Object quads; an id without a quad is left alone.
    // Adds a quad for the id when it has none.
    void EnsureQuad(int id);
    void RemoveQuad(int id);
    bool HasQuad(int id) const;
    // The tile of the image, turned by the facing (0 as drawn, 1 upside down, 2 mirrored,
    // 3 half a turn).
    void SetQuadImage(int id, const std::string& image, int facing);
    // Places the quad from the object's current frame, and its progress bar over it.
    void PlaceQuad(int id);
    // The same for an object in hand (its own quad refresh spares the lookup).
    void PlaceQuad(VGO& object);
    void SetQuadColour(int id, const sf::Color& colour);
    // The image the id's quad was last given ("" for none).
    std::string GetQuadImage(int id) const;
    // The tint of the id's quad (white without one).
    sf::Color GetQuadColour(int id) const;

    // Progress bars: a "ProgressBack" quad under a bar that shrinks towards its middle.
    void AddProgressBar(int id);
    bool HasProgressBar(int id) const;
    void SetProgressBarTexture(int id, const std::string& image);
    void UpdateProgressBar(int id, float left, float top, float right, float bottom,
                           float fraction);
    void RemoveProgressBar(int id);
    void DrawProgressBars(sf::RenderTarget& target, sf::RenderStates states) const;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

private:
    int TileOf(const std::string& image) const;
    int TextureWidth() const;

    StdVertex m_objects;
    std::map<int, std::string> m_quadImages; // id -> image its quad shows
    StdVertex m_barFronts; // the bar slots; the backs sit at the same vertex index
    sf::VertexArray m_barBacks{sf::Quads};
    mutable sf::VertexArray m_inView{sf::Quads}; // the quads a draw hands on, under the lock
    // Made only from a non-empty image: constructing a texture needs a graphics context, which
    // a headless run has not.
    std::unique_ptr<sf::Texture> m_texture;
    const std::map<std::string, int>* m_nameToIndex = nullptr;
    int m_tileWidth = 0;
    int m_tileHeight = 0;
    EnginePtrs m_enginePtrs;
};
