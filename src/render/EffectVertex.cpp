#include "render/EffectVertex.h"

#include "core/Archive.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "render/QuadHelpers.h"
#include "render/ShaderM.h"
#include "render/SheetTexture.h"
#include "shell/ArtManager.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {
// Effects start on the logic thread and are drawn on the main thread. Re-entrant: locked
// operations call each other. A leaf.
std::recursive_mutex effectVertexMutex;

const float kTileSize = 80.f;

Animate Frame(sf::Vector2f pos, sf::Vector2f offset, float inset, const char* image, int countdown)
{
    Animate frame(pos, offset, 0.f, sf::Vector2f(inset, inset));
    if (image != nullptr) {
        frame.m_setImage = true;
        frame.m_image = image;
    }
    frame.m_countdown = countdown;
    return frame;
}

// One image, one countdown, the insets in order.
std::list<Animate> Slide(sf::Vector2f pos, const char* image, int countdown, float from, float step,
                         int count)
{
    std::list<Animate> frames;
    for (int k = 0; k < count; ++k)
        frames.push_back(Frame(pos, sf::Vector2f(), from + step * k, image, countdown));
    return frames;
}

std::list<Animate> Images(sf::Vector2f pos, std::initializer_list<const char*> images,
                          int countdown)
{
    std::list<Animate> frames;
    for (const char* image : images)
        frames.push_back(Frame(pos, sf::Vector2f(), 0.f, image, countdown));
    return frames;
}

} // namespace

bool EffectVertex::Init(const sf::Image& image, int sheet)
{
    std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
    m_sheet = sheet;
    m_sheetWidth = static_cast<int>(image.getSize().x);
    // Loaded effects take their images from the sheet only now that it is known; also without a
    // texture, or they would keep the old game's places and never advance.
    RebuildQuads();
    m_texture = LoadTilesetTexture(image);
    return m_texture != nullptr || m_sheetWidth == 0;
}

int EffectVertex::AddEffect(const std::list<Animate>& frames)
{
    std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
    return AddLocked(frames);
}

int EffectVertex::AddLocked(const std::list<Animate>& frames)
{
    const int id = ++m_effectCounter;
    if (frames.empty())
        return id; // nothing to show: the id is used up, no effect stays
    Effect& effect = m_effects[id];
    effect.first = static_cast<int>(m_quadOwners.size()) * 4;
    effect.second = frames;
    m_quadOwners.push_back(id);
    m_shownSprites.push_back(-1);
    AppendQuad(m_vertices);
    ApplyAnimate(m_quadOwners.size() - 1, effect.second.front());
    return id;
}

EffectVertex::Effects::iterator EffectVertex::RemoveLocked(Effects::iterator it)
{
    // The last quad fills the hole, so the array stays without gaps.
    const std::size_t slot = static_cast<std::size_t>(it->second.first / 4);
    const std::size_t last = m_quadOwners.size() - 1;
    if (slot != last) {
        for (std::size_t i = 0; i < 4; ++i)
            m_vertices[slot * 4 + i] = m_vertices[last * 4 + i];
        m_shownSprites[slot] = m_shownSprites[last];
    }
    m_shownSprites.pop_back();
    m_vertices.resize(last * 4);
    return TakePlace(it, m_effects, m_quadOwners);
}

EffectVertex::Effects::iterator EffectVertex::TakePlace(Effects::iterator it, Effects& effects,
                                                        std::vector<int>& owners)
{
    const std::size_t slot = static_cast<std::size_t>(it->second.first / 4);
    const std::size_t last = owners.size() - 1;
    if (slot != last) {
        const int moved = owners[last];
        owners[slot] = moved;
        effects[moved].first = static_cast<int>(slot * 4);
    }
    owners.pop_back();
    return effects.erase(it);
}

EffectVertex::Effects EffectVertex::WithoutSpent() const
{
    Effects effects = m_effects;
    std::vector<int> owners = m_quadOwners;
    for (auto it = effects.begin(); it != effects.end();)
        it = it->second.second.empty() ? TakePlace(it, effects, owners) : std::next(it);
    return effects;
}

int EffectVertex::SpriteNumber(const std::string& image) const
{
    const ArtManager* art = m_enginePtrs.m_artManager;
    if (m_sheet != 0 && m_sheet != 1) {
        Log("ERROR: toNumMap not set", m_sheet);
        return 0;
    }
    if (art == nullptr)
        return 0;
    const ArtManager::AtlasIndex& index =
        m_sheet == 0 ? art->m_objectAtlasIndex : art->m_terrainAtlasIndex;
    auto it = index.find(image);
    return it != index.end() ? it->second : 0;
}

void EffectVertex::SetQuadTexture(std::size_t slot, const std::string& image)
{
    const int sprite = SpriteNumber(image);
    m_shownSprites[slot] = sprite;
    SetQuadTexIndex(&m_vertices[slot * 4], sprite, m_sheetWidth);
}

void EffectVertex::ApplyAnimate(std::size_t slot, const Animate& frame)
{
    const sf::Vector2f at = frame.m_pixelPos;
    SetQuadPosition(&m_vertices[slot * 4], at.x, at.y, at.x + kTileSize, at.y + kTileSize,
                    frame.m_inset.x, frame.m_inset.y, frame.m_offset.x, frame.m_offset.y,
                    frame.m_rotation);
    if (frame.m_setImage)
        SetQuadTexture(slot, frame.m_image);
}

void EffectVertex::StepAnimate(Effect& effect)
{
    std::list<Animate>& frames = effect.second;
    Animate& front = frames.front();
    if (front.m_countdown > 0) {
        --front.m_countdown;
        return;
    }
    ApplyAnimate(static_cast<std::size_t>(effect.first / 4), front);
    const std::string shown = front.m_image;
    frames.pop_front();
    // A frame without an image of its own names the one the quad shows, so that a quad rebuilt
    // after a load shows it too. Its flag stays off: applying it changes nothing.
    if (!frames.empty() && !frames.front().m_setImage)
        frames.front().m_image = shown;
}

void EffectVertex::Update()
{
    std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
    for (auto it = m_effects.begin(); it != m_effects.end();) {
        if (it->second.second.empty()) {
            it = RemoveLocked(it);
            continue;
        }
        StepAnimate(it->second);
        ++it;
    }
}

void EffectVertex::AddRainDrop(sf::Vector2f pos)
{
    std::list<Animate> frames =
        Images(pos, {"RainDrop4", "RainDrop5", "RainDrop6", "RainDrop7"}, 1);
    frames.splice(frames.end(), Images(pos, {"RainDrop6", "RainDrop5", "RainDrop4"}, 0));
    for (Animate& frame : frames)
        frame.m_inset = sf::Vector2f(20.f, 20.f); // a 40 x 40 drop in the middle
    AddEffect(frames);
}

void EffectVertex::AddDecayEffect(sf::Vector2f pos)
{
    std::list<Animate> frames;
    for (int k = 0; k < 20; ++k) {
        const float inset = k <= 9 ? 40.f - 2.f * k : 20.f + 2.f * (k - 10);
        frames.push_back(Frame(pos, sf::Vector2f(0.f, -2.f * k), inset, "DecayEffect", 1));
    }
    AddEffect(frames);
}

void EffectVertex::AddWaterDrip(sf::Vector2f pos)
{
    std::list<Animate> frames;
    for (int k = 0; k < 20; ++k) {
        const float inset = k <= 9 ? 40.f - 0.5f * k : 35.f + 0.5f * (k - 10);
        frames.push_back(Frame(pos, sf::Vector2f(0.f, 2.f * k), inset, "WaterDrip", 1));
    }
    AddEffect(frames);
}

void EffectVertex::AddBloodyEffect(sf::Vector2f pos)
{
    std::list<Animate> frames = Slide(pos, "Bloody", 0, 40.f, -4.f, 10);
    frames.splice(frames.end(), Slide(pos, "Bloody", 60, 0.f, 1.f, 40));
    for (Animate& frame : frames)
        frame.m_rotation = 0.5f;
    AddEffect(frames);
}

void EffectVertex::AddSleepEffect(sf::Vector2f pos)
{
    const char* const images[] = {"EffectSleep", "EffectSleep1", "EffectSleep2", "EffectSleep1"};
    std::list<Animate> frames;
    float inset = 40.f;
    for (int k = 0; k < 40; ++k) {
        if (k <= 7)
            inset -= 2.f;
        else if (k >= 32)
            inset += 2.f;
        frames.push_back(Frame(pos, sf::Vector2f(30.f, -30.f), inset, images[k % 4], 4));
    }
    AddEffect(frames);
}

void EffectVertex::AddFightCloud(sf::Vector2f pos)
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
        if (i % 6 == 0)
            frames.push_back(Frame(pos, offset, inset, clouds[image++ % 4], 0));
        frames.push_back(Frame(pos, offset, inset, nullptr, 0));
    }
    for (int k = 0; k < 10; ++k)
        frames.push_back(Frame(pos, offset, inset + static_cast<float>(k), nullptr, 0));
    AddEffect(frames);
}

void EffectVertex::AddLightning(sf::Vector2f pos)
{
    std::list<Animate> frames;
    for (int k = 0; k < 4; ++k) {
        frames.splice(frames.end(),
                      Images(pos, {"Lightning0", "Lightning1", "Lightning2", "Lightning3"}, 2));
    }
    AddEffect(frames);
}

int EffectVertex::AddSnowIn(sf::Vector2f pos)
{
    std::list<Animate> frames = Images(
        pos,
        {"Snow20", "Snow40", "Snow60", "Snow70", "Snow80", "Snow85", "Snow90", "Snow95", "Snow98"},
        1);
    frames.push_back(Frame(pos, sf::Vector2f(), 0.f, "Snow100", kStanding));
    return AddEffect(frames);
}

int EffectVertex::AddSnowOut(sf::Vector2f pos)
{
    return AddEffect(Images(pos,
                            {"Snow100", "Snow98", "Snow95", "Snow90", "Snow85", "Snow80", "Snow70",
                             "Snow60", "Snow40", "Snow20"},
                            1));
}

int EffectVertex::AddIceFade(sf::Vector2f pos)
{
    std::list<Animate> frames = Slide(pos, "Ice", 1, 40.f, -4.f, 10);
    frames.push_back(Frame(pos, sf::Vector2f(), 0.f, "Ice", kStanding));
    return AddEffect(frames);
}

int EffectVertex::AddIce(sf::Vector2f pos)
{
    return AddEffect(Slide(pos, "Ice", 1, 0.f, 4.f, 10));
}

void EffectVertex::RemoveEffect(int id)
{
    std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
    auto it = m_effects.find(id);
    if (it != m_effects.end())
        RemoveLocked(it);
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

std::array<sf::Vertex, 4> EffectVertex::GetQuad(int id) const
{
    std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
    std::array<sf::Vertex, 4> quad;
    auto it = m_effects.find(id);
    if (it == m_effects.end() || m_vertices.getVertexCount() == 0)
        return quad;
    for (std::size_t i = 0; i < 4; ++i)
        quad[i] = m_vertices[static_cast<std::size_t>(it->second.first) + i];
    return quad;
}

int EffectVertex::GetShownSprite(int id) const
{
    std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
    auto it = m_effects.find(id);
    if (it == m_effects.end() || m_shownSprites.empty())
        return -1;
    return m_shownSprites[static_cast<std::size_t>(it->second.first / 4)];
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
    std::vector<std::pair<int, int>> spent; // id, place: saved in the tick their list ran out
    for (const auto& [id, effect] : m_effects) {
        order.emplace_back(effect.first, id);
        if (effect.second.empty())
            spent.emplace_back(id, effect.first);
    }
    std::sort(order.begin(), order.end());
    m_vertices.clear();
    m_quadOwners.clear();
    m_shownSprites.clear();
    for (const auto& [place, id] : order) {
        Effect& effect = m_effects[id];
        const std::size_t slot = m_quadOwners.size();
        effect.first = static_cast<int>(slot) * 4;
        m_quadOwners.push_back(id);
        m_shownSprites.push_back(-1);
        AppendQuad(m_vertices);
        if (effect.second.empty())
            continue;
        // The front frame's place, and the image it names whatever its flag: the one the quad
        // showed when the game was saved.
        const Animate& front = effect.second.front();
        Animate shown = front;
        shown.m_setImage = false;
        ApplyAnimate(slot, shown);
        SetQuadTexture(slot, front.m_image);
    }
    // Spent effects go as the next tick would have taken them, the last quad filling each place,
    // so that a loaded game draws and saves its quads in the order of one played through.
    for (const auto& [id, place] : spent) {
        Log("WARNING: Animate list empty, adding to remove from visualFX", id);
        Log("Position in array", place);
        Log("Removing", id);
        RemoveLocked(m_effects.find(id));
    }
}

void EffectVertex::RepairLoaded()
{
    if (!m_effects.empty() && m_effects.rbegin()->first > m_effectCounter) {
        m_effectCounter = m_effects.rbegin()->first;
        Log("WARNING: Effect counter below a saved effect's id, raised to", m_effectCounter);
    }
}

void EffectVertex::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    states.transform *= getTransform();
    states.texture = m_texture.get();
    {
        std::lock_guard<std::recursive_mutex> lock(effectVertexMutex);
        m_inView.clear();
        AppendQuadsIn(m_vertices, ViewArea(target, states.transform), m_inView);
    }
    DrawLitQuads(m_enginePtrs.m_shaderM, target, m_inView, states);
}

template <class Archive> void EffectVertex::serialize(Archive& ar, unsigned)
{
    // No lock: saves run while the file lock is held, and it is always the innermost. Only the
    // saving thread changes effects; the main thread merely reads them meanwhile.
    SaveFormat(ar, 0, this);
    if constexpr (Archive::is_saving::value) {
        // Saved as the next tick leaves it, spent effects gone: a loaded game saves the very
        // record it was loaded from.
        Effects effects = WithoutSpent();
        ar& effects& m_effectCounter;
    } else {
        ar& m_effects& m_effectCounter;
        RepairLoaded();
        RebuildQuads();
    }
}

template void EffectVertex::serialize(boost::archive::text_oarchive&, unsigned);
template void EffectVertex::serialize(SaveIn&, unsigned);
