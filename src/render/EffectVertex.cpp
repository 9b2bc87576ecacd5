#include "render/EffectVertex.h"

#include "core/Archive.h"
#include "core/Log.h"
#include "render/SheetTexture.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <mutex>

namespace {
// Effects start on the logic thread and are drawn on the main thread. Re-entrant: locked
// operations call each other. A leaf.
std::recursive_mutex effectVertexMutex;
} // namespace

bool EffectVertex::Init(const sf::Image& image, int sheet)
{
    std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
    m_texture = MakeSheetTexture(image);
    if (!m_texture) {
        Log("ERROR: Could not load tileset");
        return false;
    }
    m_sheet = sheet;
    m_vertices.setPrimitiveType(sf::Quads);
    return true;
}

void EffectVertex::AddEffect(const std::list<Animate>& frames)
{
    std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
    ++m_effectCounter;
    m_effects[m_effectCounter] = std::make_pair(0, frames);
}

void EffectVertex::RemoveEffect(int id)
{
    std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
    m_effects.erase(id);
}

int EffectVertex::GetEffectCounter() const
{
    std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
    return m_effectCounter;
}

int EffectVertex::GetEffectCount() const
{
    std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
    return static_cast<int>(m_effects.size());
}

std::list<Animate> EffectVertex::GetFrames(int id) const
{
    std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
    auto it = m_effects.find(id);
    return it != m_effects.end() ? it->second.second : std::list<Animate>();
}

void EffectVertex::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    states.transform *= getTransform();
    states.texture = m_texture.get();
    std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
    target.draw(m_vertices, states);
}

template <class Archive> void EffectVertex::serialize(Archive& ar, unsigned)
{
    // No lock: saves run while the file lock is held, and it is always the innermost. Only the
    // saving thread changes effects; the main thread merely reads them meanwhile.
    SaveFormat(ar, 0, this);
    ar& m_effects& m_effectCounter;
}

template void EffectVertex::serialize(boost::archive::text_oarchive&, unsigned);
template void EffectVertex::serialize(boost::archive::text_iarchive&, unsigned);
