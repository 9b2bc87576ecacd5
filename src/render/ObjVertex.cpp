#include "render/ObjVertex.h"

#include "core/Log.h"
#include "render/SheetTexture.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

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
    m_texture = MakeSheetTexture(image);
    if (!m_texture) {
        Log("ERROR: Could not load tileset");
        return false;
    }
    m_nameToIndex = &nameToIndex;
    m_tileWidth = tileWidth;
    m_tileHeight = tileHeight;
    m_vertices.setPrimitiveType(sf::Quads);
    return true;
}

void ObjVertex::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    states.transform *= getTransform();
    states.texture = m_texture.get();
    std::lock_guard<std::recursive_mutex> lock(objVertexMutex);
    target.draw(m_vertices, states);
}
