#pragma once

#include "core/EnginePtrs.h"

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <SFML/Graphics/Transformable.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace sf {
class Image;
}

// The edge of a hex cell on side 0 (north-west) to 5 (south-west), clockwise, in pixels inside
// the cell's 80 x 80 box, where the hexagon fills the top-left 64 x 64: first point x, y, then
// second point x, y. Zeros for any other side.
std::array<float, 4> BorderEdgeSegment(int side);

// The borders of the player's tribe: influence, stockpiles and work areas. Derived data, rebuilt
// by the tribe after a load; only a format number is saved. Drawing it draws the influence
// border; the other two have their own draw calls. The tribe builds the borders with its areas.
//
// Each border is a strip 8 pixels deep on the inner side of every edge between an area cell and
// a cell outside the area (or the map), textured with the border image of the tribe's settings.
// A rebuild copies the tribe's cell lists under the tribes lock, builds the new strips unlocked
// and takes its own leaf lock only to swap them in; a draw takes the current strips under it and
// draws after, so a frame never sees a half-built border.
class BorderVertex : public sf::Drawable, public sf::Transformable {
public:
    enum Kind { eInfluence, eStockpiles, eWorkAreas };

    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // False, with the log line, when no texture could be made (an empty image makes none).
    bool Init(const sf::Image& image);

    void DrawWorkAreas(sf::RenderTarget& target, sf::RenderStates states) const;
    void DrawStockpiles(sf::RenderTarget& target, sf::RenderStates states) const;

    // How often each border was drawn (the borders are empty until the tribe builds them).
    struct DrawCounts {
        int influence = 0;
        int workAreas = 0;
        int stockpiles = 0;
    };
    DrawCounts GetDrawCounts() const;

    // From the player's tribe of the object manager: the influence border along its border
    // cells (influence above 1) against the cells above 0; the stockpile and work-area borders
    // along their cells.
    void RebuildInfluence();
    void RebuildStockpiles();
    void RebuildWorkAreas();
    // A copy of one border's vertices.
    sf::VertexArray GetVertices(Kind kind) const;

    template <class Archive> void serialize(Archive& ar, unsigned);

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

private:
    // The cells that get strips, the cells that count as inside, and the image.
    struct Outline {
        std::vector<sf::Vector2i> cells;
        std::vector<sf::Vector2i> inside;
        std::string image;
    };
    using Strips = std::shared_ptr<const sf::VertexArray>;
    Strips Build(const Outline& outline) const;
    // Swaps the strips in under the lock.
    void Replace(Strips& border, Strips strips);
    // The strips to draw, counted, under the lock.
    Strips Snapshot(const Strips& border, int& drawCount) const;
    void DrawStrips(const Strips& strips, sf::RenderTarget& target, sf::RenderStates states) const;
    sf::Vector2i MapSize() const;

    // Never changed once built: a rebuild swaps in new ones.
    Strips m_influence = std::make_shared<const sf::VertexArray>(sf::Quads);
    Strips m_workAreas = std::make_shared<const sf::VertexArray>(sf::Quads);
    Strips m_stockpiles = std::make_shared<const sf::VertexArray>(sf::Quads);
    mutable DrawCounts m_drawCounts;
    // Made only from a non-empty image: constructing a texture needs a graphics context, which
    // a headless run has not.
    std::unique_ptr<sf::Texture> m_texture;
    int m_atlasWidth = 0; // of the terrain atlas, for the texture cells
    EnginePtrs m_enginePtrs;
};
