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

namespace {

Animate CoverFrame(float x, float y, float offsetY, const char* image, int countdown)
{
    Animate frame(sf::Vector2f(x, y), sf::Vector2f(0.f, offsetY), 0.f, sf::Vector2f());
    if (image != nullptr) {
        frame.m_setImage = true;
        frame.m_image = image;
    }
    frame.m_countdown = countdown;
    return frame;
}

const int kSlideFrames = 10;
const float kSlideStep = 2.f; // pixels per frame
const int kSlideTicks = 2;
const int kHold = -1;

} // namespace

int EffectVertex::AddIceFade(float x, float y)
{
    std::list<Animate> frames;
    for (int i = 0; i < kSlideFrames; ++i) {
        frames.push_back(CoverFrame(x, y, -kSlideStep * float(kSlideFrames - i),
                                    i == 0 ? "Ice" : nullptr, kSlideTicks));
    }
    frames.push_back(CoverFrame(x, y, 0.f, nullptr, kHold));
    std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
    AddEffect(frames);
    return m_effectCounter;
}

int EffectVertex::AddIce(float x, float y)
{
    std::list<Animate> frames;
    for (int i = 0; i < kSlideFrames; ++i) {
        frames.push_back(
            CoverFrame(x, y, kSlideStep * float(i + 1), i == 0 ? "Ice" : nullptr, kSlideTicks));
    }
    std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
    AddEffect(frames);
    return m_effectCounter;
}

int EffectVertex::AddSnowOut(float x, float y)
{
    std::list<Animate> frames;
    for (const char* image : {"Snow100", "Snow80", "Snow60", "Snow40", "Snow20"})
        frames.push_back(CoverFrame(x, y, 0.f, image, 30));
    std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
    AddEffect(frames);
    return m_effectCounter;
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
