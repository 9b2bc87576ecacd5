#include "render/EffectVertex.h"

#include "core/Archive.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "render/QuadHelpers.h"
#include "render/SheetTexture.h"
#include "shell/ArtManager.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Transform.hpp>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {
// Effects start on the logic thread and are drawn on the main thread. Re-entrant: locked
// operations call each other. A leaf.
std::recursive_mutex effectVertexMutex;

const float kTileSize = 80.f;

Animate Frame(float x, float y, float offsetY, const char* image, int countdown)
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

bool EffectVertex::Init(const sf::Image& image, int sheet)
{
    std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
    m_sheet = sheet;
    m_sheetWidth = static_cast<int>(image.getSize().x);
    // Loaded effects take their images from the sheet only now that it is known.
    RebuildQuads();
    m_texture = LoadTilesetTexture(image);
    return m_texture != nullptr || m_sheetWidth == 0;
}

void EffectVertex::AddEffect(const std::list<Animate>& frames)
{
    std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
    AddLocked(frames);
}

void EffectVertex::AddLocked(const std::list<Animate>& frames)
{
    ++m_effectCounter;
    if (frames.empty())
        return; // nothing to show: the id is used up, no effect stays
    Effect& effect = m_effects[m_effectCounter];
    effect.first = static_cast<int>(m_quadOwners.size()) * 4;
    effect.second = frames;
    m_quadOwners.push_back(m_effectCounter);
    m_vertices.resize(m_quadOwners.size() * 4);
    ShowFront(effect);
    if (effect.second.front().m_countdown >= 0)
        m_animating.insert(m_effectCounter);
}

void EffectVertex::RemoveLocked(int id)
{
    auto it = m_effects.find(id);
    if (it == m_effects.end())
        return;
    // The last quad fills the hole, so the array stays without gaps.
    const std::size_t slot = static_cast<std::size_t>(it->second.first / 4);
    const std::size_t last = m_quadOwners.size() - 1;
    if (slot != last) {
        const int moved = m_quadOwners[last];
        for (std::size_t i = 0; i < 4; ++i)
            m_vertices[slot * 4 + i] = m_vertices[last * 4 + i];
        m_quadOwners[slot] = moved;
        m_effects[moved].first = static_cast<int>(slot * 4);
    }
    m_quadOwners.pop_back();
    m_vertices.resize(m_quadOwners.size() * 4);
    m_animating.erase(id);
    m_effects.erase(it);
}

int EffectVertex::TileIndex(const std::string& image) const
{
    const ArtManager* art = m_enginePtrs.m_artManager;
    if (art == nullptr)
        return 0;
    const ArtManager::AtlasIndex& index =
        m_sheet == 0 ? art->m_objectAtlasIndex : art->m_terrainAtlasIndex;
    auto it = index.find(image);
    return it != index.end() ? it->second : 0;
}

void EffectVertex::ShowFront(Effect& effect)
{
    const Animate& frame = effect.second.front();
    sf::Vertex* quad = &m_vertices[static_cast<std::size_t>(effect.first)];
    const sf::Vector2f corner = frame.GetDrawPos() + frame.m_inset;
    const sf::Vector2f size(kTileSize - 2.f * frame.m_inset.x, kTileSize - 2.f * frame.m_inset.y);
    sf::Transform turn;
    turn.rotate(frame.m_rotation, frame.GetDrawPos() + sf::Vector2f(kTileSize, kTileSize) / 2.f);
    quad[0].position = turn.transformPoint(corner);
    quad[1].position = turn.transformPoint(corner + sf::Vector2f(size.x, 0.f));
    quad[2].position = turn.transformPoint(corner + size);
    quad[3].position = turn.transformPoint(corner + sf::Vector2f(0.f, size.y));
    if (frame.m_setImage) {
        const int tile = TileIndex(frame.m_image);
        const int perRow = std::max(1, CellsPerRow(m_sheetWidth));
        const sf::Vector2f origin(static_cast<float>(tile % perRow) * kTileSize,
                                  static_cast<float>(tile / perRow) * kTileSize);
        const sf::Vector2f from = origin + frame.m_inset;
        quad[0].texCoords = from;
        quad[1].texCoords = from + sf::Vector2f(size.x, 0.f);
        quad[2].texCoords = from + size;
        quad[3].texCoords = from + sf::Vector2f(0.f, size.y);
    }
    for (int i = 0; i < 4; ++i)
        quad[i].color = sf::Color::White;
}

void EffectVertex::Update()
{
    std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
    for (auto it = m_animating.begin(); it != m_animating.end();) {
        const int id = *it;
        Effect& effect = m_effects[id];
        Animate& front = effect.second.front();
        if (front.m_countdown > 0) {
            --front.m_countdown;
            ++it;
            continue;
        }
        const Animate done = front;
        effect.second.pop_front();
        if (effect.second.empty()) {
            ++it;
            RemoveLocked(id);
            continue;
        }
        Animate& next = effect.second.front();
        if (!next.m_setImage) {
            // The image stays with the frames that follow, also across a save.
            next.m_setImage = done.m_setImage;
            next.m_image = done.m_image;
        }
        ShowFront(effect);
        it = next.m_countdown < 0 ? m_animating.erase(it) : std::next(it);
    }
}

void EffectVertex::AddRainDrop(float x, float y)
{
    std::list<Animate> frames;
    for (const char* image : {"RainDrop4", "RainDrop5", "RainDrop6", "RainDrop7"})
        frames.push_back(Frame(x, y, 0.f, image, 3));
    AddEffect(frames);
}

void EffectVertex::AddDecayEffect(float x, float y)
{
    std::list<Animate> frames;
    for (int k = 0; k < 20; ++k) {
        Animate frame = Frame(x, y, -2.f * k, "DecayEffect", 1);
        const float inset = k <= 9 ? 40.f - 2.f * k : 20.f + 2.f * (k - 10);
        frame.m_inset = sf::Vector2f(inset, inset);
        frames.push_back(frame);
    }
    AddEffect(frames);
}

void EffectVertex::AddSleepEffect(float x, float y)
{
    const char* const images[] = {"EffectSleep", "EffectSleep1", "EffectSleep2", "EffectSleep1"};
    std::list<Animate> frames;
    float inset = 40.f;
    for (int k = 0; k < 40; ++k) {
        if (k <= 7)
            inset -= 2.f;
        else if (k >= 32)
            inset += 2.f;
        Animate frame = Frame(x, y, -30.f, images[k % 4], 4);
        frame.m_offset.x = 30.f;
        frame.m_inset = sf::Vector2f(inset, inset);
        frames.push_back(frame);
    }
    AddEffect(frames);
}

void EffectVertex::AddWaterDrip(float x, float y)
{
    std::list<Animate> frames;
    for (int i = 0; i < 8; ++i)
        frames.push_back(Frame(x, y + static_cast<float>(i), 0.f, "WaterDrip", 2));
    AddEffect(frames);
}

void EffectVertex::AddBloodyEffect(float x, float y)
{
    std::list<Animate> frames;
    auto stain = [&](float inset, int countdown) {
        Animate frame(sf::Vector2f(x, y), sf::Vector2f(), 0.5f, sf::Vector2f(inset, inset));
        frame.m_setImage = true;
        frame.m_image = "Bloody";
        frame.m_countdown = countdown;
        frames.push_back(frame);
    };
    for (int k = 0; k < 10; ++k)
        stain(40.f - 4.f * static_cast<float>(k), 0);
    for (int k = 0; k < 40; ++k)
        stain(static_cast<float>(k), 60);
    AddEffect(frames);
}

void EffectVertex::AddFightCloud(float x, float y)
{
    RandGen& rand = *m_enginePtrs.m_randGen;
    const float side = rand.m_baseRand.Next() % 2 != 0 ? 2.f : -2.f;
    const float wobble = rand.m_objRand.Normal(1.f, 0.25f);
    const float drift = rand.m_objRand.Normal(0.f, 2.f);
    static const char* const clouds[] = {"Cloud0", "Cloud1", "Cloud2", "Cloud3"};
    const float inset = 30.f; // a 20 x 20 cloud
    std::list<Animate> frames;
    sf::Vector2f offset;
    int image = 0;
    for (int i = -67; i <= -23; ++i) {
        const double t = i / 1.5;
        const float along = static_cast<float>(t + 45.0);
        const double swing = std::abs(std::sin(0.2 * t) * std::pow(0.1 * t, 3.0)) * wobble;
        offset = sf::Vector2f(side * along, static_cast<float>(along * drift - swing));
        if (i % 6 == 0) {
            Animate turn(sf::Vector2f(x, y), offset, 0.f, sf::Vector2f(inset, inset));
            turn.m_setImage = true;
            turn.m_image = clouds[image++ % 4];
            frames.push_back(turn);
        }
        frames.emplace_back(sf::Vector2f(x, y), offset, 0.f, sf::Vector2f(inset, inset));
    }
    for (int k = 0; k < 10; ++k) {
        const float shrink = inset + static_cast<float>(k);
        frames.emplace_back(sf::Vector2f(x, y), offset, 0.f, sf::Vector2f(shrink, shrink));
    }
    AddEffect(frames);
}

void EffectVertex::AddLightning(float x, float y)
{
    std::list<Animate> frames;
    for (const char* image : {"Lightning0", "Lightning1", "Lightning2", "Lightning3"})
        frames.push_back(Frame(x, y, 0.f, image, 4));
    AddEffect(frames);
}

int EffectVertex::AddSnowIn(float x, float y)
{
    std::list<Animate> frames;
    for (const char* image : {"Snow20", "Snow40", "Snow60", "Snow80"})
        frames.push_back(Frame(x, y, 0.f, image, 30));
    frames.push_back(Frame(x, y, 0.f, "Snow100", kHold));
    std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
    AddLocked(frames);
    return m_effectCounter;
}

int EffectVertex::AddIceFade(float x, float y)
{
    std::list<Animate> frames;
    for (int i = 0; i < kSlideFrames; ++i) {
        frames.push_back(Frame(x, y, -kSlideStep * float(kSlideFrames - i),
                               i == 0 ? "Ice" : nullptr, kSlideTicks));
    }
    frames.push_back(Frame(x, y, 0.f, nullptr, kHold));
    std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
    AddLocked(frames);
    return m_effectCounter;
}

int EffectVertex::AddIce(float x, float y)
{
    std::list<Animate> frames;
    for (int i = 0; i < kSlideFrames; ++i) {
        frames.push_back(
            Frame(x, y, kSlideStep * float(i + 1), i == 0 ? "Ice" : nullptr, kSlideTicks));
    }
    std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
    AddLocked(frames);
    return m_effectCounter;
}

int EffectVertex::AddSnowOut(float x, float y)
{
    std::list<Animate> frames;
    for (const char* image : {"Snow100", "Snow80", "Snow60", "Snow40", "Snow20"})
        frames.push_back(Frame(x, y, 0.f, image, 30));
    std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
    AddLocked(frames);
    return m_effectCounter;
}

void EffectVertex::RemoveEffect(int id)
{
    std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
    RemoveLocked(id);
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

std::size_t EffectVertex::GetVertexCount() const
{
    std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
    return m_vertices.getVertexCount();
}

void EffectVertex::RebuildQuads()
{
    // The quads keep the order of their places (a loaded game's as saved), which removals had
    // shuffled and the draw order follows; places made up by a damaged save are only ordered,
    // ties by id, and closed up.
    std::vector<std::pair<int, int>> order; // place, id
    for (const auto& [id, effect] : m_effects) {
        if (!effect.second.empty())
            order.emplace_back(effect.first, id);
    }
    std::sort(order.begin(), order.end());
    m_vertices.setPrimitiveType(sf::Quads);
    m_vertices.resize(order.size() * 4);
    m_quadOwners.clear();
    m_animating.clear();
    for (const auto& [place, id] : order) {
        Effect& effect = m_effects[id];
        effect.first = static_cast<int>(m_quadOwners.size()) * 4;
        m_quadOwners.push_back(id);
        ShowFront(effect);
        if (effect.second.front().m_countdown >= 0)
            m_animating.insert(id);
    }
}

void EffectVertex::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    states.transform *= getTransform();
    states.texture = m_texture.get();
    std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
    m_inView.clear();
    AppendQuadsIn(m_vertices, ViewArea(target, states.transform), m_inView);
    target.draw(m_inView, states);
}

template <class Archive> void EffectVertex::serialize(Archive& ar, unsigned)
{
    // No lock: saves run while the file lock is held, and it is always the innermost. Only the
    // saving thread changes effects; the main thread merely reads them meanwhile.
    SaveFormat(ar, 0, this);
    ar& m_effects& m_effectCounter;
    if (Archive::is_loading::value) {
        // An effect saved without frames would have nothing to show.
        for (auto it = m_effects.begin(); it != m_effects.end();) {
            it = it->second.second.empty() ? m_effects.erase(it) : std::next(it);
        }
        RebuildQuads();
    }
}

template void EffectVertex::serialize(boost::archive::text_oarchive&, unsigned);
template void EffectVertex::serialize(boost::archive::text_iarchive&, unsigned);
