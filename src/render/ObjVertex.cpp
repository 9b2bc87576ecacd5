#include "render/ObjVertex.h"

#include "core/Log.h"
#include "render/SheetTexture.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <mutex>

namespace {
// Quads change on the logic thread and are drawn on the main thread. A leaf lock shared by
// every object quad array.
std::recursive_mutex objVertexMutex;
} // namespace

bool ObjVertex::Init(const sf::Image& image, const std::map<std::string, int>& nameToIndex,
                     int tileWidth, int tileHeight)
{
    std::lock_guard<std::recursive_mutex> lock(objVertexMutex);
    m_nameToIndex = &nameToIndex;
    m_tileWidth = tileWidth;
    m_tileHeight = tileHeight;
    m_vertices.setPrimitiveType(sf::Quads);
    m_texture = MakeSheetTexture(image);
    if (!m_texture) {
        Log("ERROR: Could not load tileset");
        return false;
    }
    return true;
}

void ObjVertex::EnsureQuad(int id)
{
    std::lock_guard<std::recursive_mutex> lock(objVertexMutex);
    if (m_quads.count(id) != 0)
        return;
    m_quads[id].slot = m_quadOwners.size();
    m_quadOwners.push_back(id);
    m_vertices.setPrimitiveType(sf::Quads);
    m_vertices.resize(m_quadOwners.size() * 4);
}

void ObjVertex::SetQuadImage(int id, const std::string& image, int orientation)
{
    std::lock_guard<std::recursive_mutex> lock(objVertexMutex);
    EnsureQuad(id);
    Quad& quad = m_quads[id];
    quad.image = image;
    int tile = 0;
    if (m_nameToIndex != nullptr) {
        auto it = m_nameToIndex->find(image);
        if (it != m_nameToIndex->end())
            tile = it->second;
    }
    // Tiles lie side by side in rows of the atlas: 48 of 80 pixels, 21 of 176.
    const int perRow = m_tileWidth > 0 ? std::max(1, (m_tileWidth == 80 ? 3840 : 3696) / m_tileWidth)
                                       : 1;
    const float w = static_cast<float>(m_tileWidth);
    const float h = static_cast<float>(m_tileHeight);
    const float left = static_cast<float>(tile % perRow) * w;
    const float top = static_cast<float>(tile / perRow) * h;
    sf::Vector2f uv[4] = {{left, top}, {left + w, top}, {left + w, top + h}, {left, top + h}};
    if (orientation == 1 || orientation == 2) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    if (orientation == 2 || orientation == 3) {
        std::swap(uv[0], uv[3]);
        std::swap(uv[1], uv[2]);
    }
    for (std::size_t i = 0; i < 4; ++i)
        m_vertices[quad.slot * 4 + i].texCoords = uv[i];
}

void ObjVertex::RemoveQuad(int id)
{
    std::lock_guard<std::recursive_mutex> lock(objVertexMutex);
    auto it = m_quads.find(id);
    if (it == m_quads.end())
        return;
    // The last quad fills the hole.
    const std::size_t slot = it->second.slot;
    const std::size_t last = m_quadOwners.size() - 1;
    if (slot != last) {
        for (std::size_t i = 0; i < 4; ++i)
            m_vertices[slot * 4 + i] = m_vertices[last * 4 + i];
        m_quadOwners[slot] = m_quadOwners[last];
        m_quads[m_quadOwners[slot]].slot = slot;
    }
    m_quadOwners.pop_back();
    m_vertices.resize(m_quadOwners.size() * 4);
    m_quads.erase(it);
}

bool ObjVertex::HasQuad(int id) const
{
    std::lock_guard<std::recursive_mutex> lock(objVertexMutex);
    return m_quads.count(id) != 0;
}

std::string ObjVertex::GetQuadImage(int id) const
{
    std::lock_guard<std::recursive_mutex> lock(objVertexMutex);
    auto it = m_quads.find(id);
    return it != m_quads.end() ? it->second.image : "";
}

void ObjVertex::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    states.transform *= getTransform();
    states.texture = m_texture.get();
    std::lock_guard<std::recursive_mutex> lock(objVertexMutex);
    target.draw(m_vertices, states);
}
