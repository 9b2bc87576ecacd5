#include "render/BodyVertex.h"

#include "render/SheetTexture.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <mutex>

namespace {

std::mutex bodyVertexMutex;

} // namespace

void BodyVertex::Init(const sf::Image& image)
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    m_texture = MakeSheetTexture(image);
}

void BodyVertex::RebuildBody(int /*creatureID*/)
{
}

std::size_t BodyVertex::GetVertexCount() const
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    return m_vertices.getVertexCount();
}

void BodyVertex::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    if (!m_texture || m_vertices.getVertexCount() == 0)
        return;
    states.transform *= getTransform();
    states.texture = m_texture.get();
    target.draw(m_vertices, states);
}
