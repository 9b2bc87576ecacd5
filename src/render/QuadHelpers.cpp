/*
 * Edits quads stored as runs of four vertices, copies them out, and picks those that overlap a
 * view's area. StdVertex hands out such runs by id: AddQuad must give an id its slot before
 * GetQuad can find it, and released slots go through the free list back to AddQuad. Pointers from
 * GetQuad lead into the vertex array, so adding or reserving quads can invalidate them.
 */
#include "render/QuadHelpers.h"

#include "core/Log.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Transform.hpp>

#include <algorithm>

void SetQuadPosition(sf::Vertex* quad, float left, float top, float right, float bottom,
                     float insetX, float insetY, float offsetX, float offsetY, float angle)
{
    // Insets pull opposite sides together while the offset shifts both: left 0, right 80, inset 10
    // and offset 5 give 15 to 75.
    const float l = left + insetX + offsetX;
    const float r = right - insetX + offsetX;
    const float t = top + insetY + offsetY;
    const float b = bottom - insetY + offsetY;
    quad[0].position = sf::Vector2f(l, t);
    quad[1].position = sf::Vector2f(r, t);
    quad[2].position = sf::Vector2f(r, b);
    quad[3].position = sf::Vector2f(l, b);
    if (angle == 0.f)
        return;
    sf::Transform turn;
    // For a quad from y 0 to 80, the pivot lies at 80 - 80 * 0.5 * 0.25 = 70.
    turn.rotate(angle, r - (r - l) * 0.5f, b - (b - t) * 0.5f * 0.25f);
    for (int i = 0; i < 4; ++i)
        quad[i].position = turn.transformPoint(quad[i].position);
}

void SetQuadAlpha(sf::Vertex* quad, sf::Uint8 alpha)
{
    for (int i = 0; i < 4; ++i)
        quad[i].color.a = alpha;
}

int CellsPerRow(int atlasWidth, int cellWidth)
{
    // Integer division drops a partial last cell: 200 pixels hold two cells of 80.
    return cellWidth > 0 && atlasWidth > 0 ? atlasWidth / cellWidth : 0;
}

void SetQuadTexIndex(sf::Vertex* quad, int cellIndex, int atlasWidth)
{
    const int perRow = CellsPerRow(atlasWidth);
    if (perRow <= 0)
        return;
    // On an 800-pixel atlas, cell 23 is column 3 of row 2, so u is 240 and v is 160.
    const float u = 80.f * static_cast<float>(cellIndex % perRow);
    const float v = 80.f * static_cast<float>(cellIndex / perRow);
    quad[0].texCoords = sf::Vector2f(u, v);
    quad[1].texCoords = sf::Vector2f(u + 80.f, v);
    quad[2].texCoords = sf::Vector2f(u + 80.f, v + 80.f);
    quad[3].texCoords = sf::Vector2f(u, v + 80.f);
}

void AppendQuad(sf::VertexArray& vertices)
{
    for (int i = 0; i < 4; ++i)
        vertices.append(sf::Vertex());
}

QuadCorners CopyQuad(const sf::VertexArray& vertices, int first)
{
    QuadCorners quad;
    // Negative values must be rejected before the cast, which would wrap them to huge indices.
    if (first >= 0 && static_cast<std::size_t>(first) + 4 <= vertices.getVertexCount()) {
        for (std::size_t i = 0; i < 4; ++i)
            quad[i] = vertices[static_cast<std::size_t>(first) + i];
    }
    return quad;
}

int StdVertex::AddQuad(int id)
{
    // One search: the insert goes where the search ended.
    const auto at = quadIndex.lower_bound(id);
    if (at != quadIndex.end() && at->first == id)
        return at->second;
    int first = 0;
    if (!freeList.empty()) {
        first = freeList.front();
        freeList.pop_front();
    } else {
        // Must be read before the append: the old vertex count is the new quad's first index.
        first = static_cast<int>(vertices.getVertexCount());
        AppendQuad(vertices);
    }
    quadIndex.emplace_hint(at, id, first);
    return first;
}

void StdVertex::Reserve(std::size_t more)
{
    // The vertex array has no reserve of its own; its vector keeps the room when it shrinks.
    const std::size_t count = vertices.getVertexCount();
    vertices.resize(count + 4 * more);
    vertices.resize(count);
}

sf::Vertex* StdVertex::GetQuad(int id)
{
    auto found = quadIndex.find(id);
    if (found == quadIndex.end()) {
        Log("WARNING: StdVertex getquadwithID not in list", id);
        return nullptr;
    }
    return &vertices[static_cast<std::size_t>(found->second)];
}

void StdVertex::ClearQuad(int id)
{
    auto found = quadIndex.find(id);
    if (found == quadIndex.end())
        return;
    for (int i = 0; i < 4; ++i)
        vertices[static_cast<std::size_t>(found->second + i)] = sf::Vertex();
}

void StdVertex::ReleaseQuad(int id)
{
    auto found = quadIndex.find(id);
    if (found == quadIndex.end())
        return;
    // Four default vertices share one point, so the slot stays in the array without covering any
    // pixels.
    for (int i = 0; i < 4; ++i)
        vertices[static_cast<std::size_t>(found->second + i)] = sf::Vertex();
    // The slot index must be saved before the erase, which invalidates the iterator.
    freeList.push_back(found->second);
    quadIndex.erase(found);
}

sf::FloatRect ViewArea(const sf::RenderTarget& target, const sf::Transform& transform)
{
    // The square from -1 to 1 is the whole view in normalized coordinates. With a rotated view,
    // transformRect returns the bounding box, so the area can exceed what is visible.
    const sf::FloatRect world =
        target.getView().getInverseTransform().transformRect(sf::FloatRect(-1.f, -1.f, 2.f, 2.f));
    return transform.getInverse().transformRect(world);
}

void AppendQuadsIn(const sf::VertexArray& quads, const sf::FloatRect& area, sf::VertexArray& inArea)
{
    // Rounds down to whole quads: 10 vertices give 8, and the stray two are ignored.
    const std::size_t count = quads.getVertexCount() / 4 * 4;
    for (std::size_t first = 0; first < count; first += 4) {
        float left = quads[first].position.x;
        float right = left;
        float top = quads[first].position.y;
        float bottom = top;
        // A turned quad can have any corner outermost, so all four go into the bounds.
        for (std::size_t i = first + 1; i < first + 4; ++i) {
            left = std::min(left, quads[i].position.x);
            right = std::max(right, quads[i].position.x);
            top = std::min(top, quads[i].position.y);
            bottom = std::max(bottom, quads[i].position.y);
        }
        // Strict comparisons leave out quads that merely touch the area's edge.
        if (right > area.left && left < area.left + area.width && bottom > area.top &&
            top < area.top + area.height) {
            for (std::size_t i = first; i < first + 4; ++i)
                inArea.append(quads[i]);
        }
    }
}
