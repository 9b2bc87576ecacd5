#include "render/BorderVertex.h"

#include "core/Archive.h"
#include "core/Log.h"
#include "render/SheetTexture.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <mutex>

namespace {
// The tribe changes the borders on the logic thread; they are drawn on the main thread. A leaf.
std::recursive_mutex borderVertexMutex;
} // namespace

bool BorderVertex::Init(const sf::Image& image)
{
    std::lock_guard<std::recursive_mutex> lock(borderVertexMutex);
    m_texture = MakeSheetTexture(image);
    if (!m_texture) {
        Log("ERROR: Could not load tileset");
        return false;
    }
    m_influence.setPrimitiveType(sf::Quads);
    m_workAreas.setPrimitiveType(sf::Quads);
    m_stockpiles.setPrimitiveType(sf::Quads);
    return true;
}

void BorderVertex::DrawWorkAreas(sf::RenderTarget& target, sf::RenderStates states) const
{
    states.transform *= getTransform();
    states.texture = m_texture.get();
    std::lock_guard<std::recursive_mutex> lock(borderVertexMutex);
    ++m_drawCounts.workAreas;
    target.draw(m_workAreas, states);
}

void BorderVertex::DrawStockpiles(sf::RenderTarget& target, sf::RenderStates states) const
{
    states.transform *= getTransform();
    states.texture = m_texture.get();
    std::lock_guard<std::recursive_mutex> lock(borderVertexMutex);
    ++m_drawCounts.stockpiles;
    target.draw(m_stockpiles, states);
}

void BorderVertex::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    states.transform *= getTransform();
    states.texture = m_texture.get();
    std::lock_guard<std::recursive_mutex> lock(borderVertexMutex);
    ++m_drawCounts.influence;
    target.draw(m_influence, states);
}

BorderVertex::DrawCounts BorderVertex::GetDrawCounts() const
{
    std::lock_guard<std::recursive_mutex> lock(borderVertexMutex);
    return m_drawCounts;
}

template <class Archive> void BorderVertex::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
}

template void BorderVertex::serialize(boost::archive::text_oarchive&, unsigned);
template void BorderVertex::serialize(boost::archive::text_iarchive&, unsigned);
