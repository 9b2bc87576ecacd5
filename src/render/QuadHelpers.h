#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <array>
#include <list>
#include <map>

namespace sf {
class RenderTarget;
class Transform;
} // namespace sf

// Writing one quad of a Quads vertex array: four vertices, top-left, top-right, bottom-right,
// bottom-left. The helpers take the first vertex and check nothing; the caller holds the array's
// class lock and passes a valid quad.

// Places the quad on the rectangle, shrunk by the insets on each side and moved by the offset,
// then turns it by the angle (degrees, clockwise on screen) about a pivot at its horizontal
// middle, an eighth of its height above its bottom: upright sprites turn about their feet.
void SetQuadPosition(sf::Vertex* quad, float left, float top, float right, float bottom,
                     float insetX, float insetY, float offsetX, float offsetY, float angle);
// Sets the alpha of the four vertices; their red, green and blue stay.
void SetQuadAlpha(sf::Vertex* quad, sf::Uint8 alpha);
// The texture coordinates of one 80 x 80 cell of an atlas that many pixels wide; nothing on an
// atlas narrower than one cell (a run without art).
void SetQuadTexIndex(sf::Vertex* quad, int cellIndex, int atlasWidth);
// Cells of that width in one row of an atlas that many pixels wide (0 without an atlas). The
// width comes from the sheet image, so a renderer knows its cells before, or without, a texture.
int CellsPerRow(int atlasWidth, int cellWidth = 80);
void AppendQuad(sf::VertexArray& vertices);
// A copy of the quad that starts at that vertex (four default vertices when the array ends
// before it): what the renderers hand out to the panels and tests.
using QuadCorners = std::array<sf::Vertex, 4>;
QuadCorners CopyQuad(const sf::VertexArray& vertices, int first);

// What the target's view shows, as a rectangle in the coordinates of vertices drawn under the
// transform.
sf::FloatRect ViewArea(const sf::RenderTarget& target, const sf::Transform& transform);
// Appends the quads that reach into the area to `inArea`, in their order: a frame need not hand
// the others to the graphics driver, which would only clip them away.
void AppendQuadsIn(const sf::VertexArray& quads, const sf::FloatRect& area,
                   sf::VertexArray& inArea);

// One quad slot per id inside one vertex array. Released slots are reset and reused oldest
// first, so the first-vertex index of an id never changes while it holds its slot.
struct StdVertex {
    std::map<int, int> quadIndex; // id -> first vertex of its quad
    std::list<int> freeList;      // first vertices of released quads, oldest release first
    sf::VertexArray vertices{sf::Quads};

    bool HasQuad(int id) const { return quadIndex.count(id) != 0; }
    // The id's slot: a recycled one, else four new vertices. An id with a slot keeps it.
    int AddQuad(int id);
    // Room for `more` quads beyond the vertices there are, so that adding them copies nothing.
    void Reserve(std::size_t more);
    // The id's quad, or null after a warning.
    sf::Vertex* GetQuad(int id);
    // Resets the quad; the id keeps its slot.
    void ClearQuad(int id);
    // Resets the quad and frees the slot.
    void ReleaseQuad(int id);
};
