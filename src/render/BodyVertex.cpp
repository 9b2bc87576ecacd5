/*
 * Keeps a set of quads for each creature id and draws the ones in view in a single call. An entry
 * is added first, then its images and colours are set layer by layer, and a rebuild moves its
 * quads to the creature's cell and animation frame. Drawing copies the visible layers into a
 * separate array and hands that to the light shader. The entries are guarded by one mutex that is
 * not recursive, so a method that holds it must not call another that locks it.
 */
#include "render/BodyVertex.h"

#include "core/HexGeometry.h"
#include "core/Log.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "render/QuadHelpers.h"
#include "render/ShaderM.h"
#include "render/SheetTexture.h"
#include "shell/ArtManager.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <mutex>

namespace {

std::mutex bodyVertexMutex;

} // namespace

// InitGeometry takes the mutex itself, so it has to run before the lock below. The texture is also
// made before locking, which keeps other threads from waiting on it; only the pointer move happens
// under the lock.
bool BodyVertex::Init(const sf::Image& image)
{
    InitGeometry(image.getSize());
    std::unique_ptr<sf::Texture> texture = MakeSheetTexture(image);
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    m_texture = std::move(texture);
    return m_texture != nullptr;
}

void BodyVertex::InitGeometry(sf::Vector2u sheetSize)
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    m_sheetWidth = static_cast<int>(sheetSize.x);
}

// The pointer is good only while the caller keeps the lock, since RemoveBody on another thread may
// erase the entry.
BodyVertex::BodyQuads* BodyVertex::Find(int creatureID)
{
    auto found = m_bodies.find(creatureID);
    return found != m_bodies.end() ? &found->second : nullptr;
}

void BodyVertex::AddBody(int creatureID)
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    m_bodies.emplace(creatureID, BodyQuads());
}

void BodyVertex::RemoveBody(int creatureID)
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    m_bodies.erase(creatureID);
}

// Unlike ShowBody, an unknown id passes without a log line.
void BodyVertex::HideBody(int creatureID)
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    if (BodyQuads* body = Find(creatureID))
        body->visible = false;
}

void BodyVertex::ShowBody(int creatureID)
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    if (BodyQuads* body = Find(creatureID))
        body->visible = true;
    else
        Log("BUGFINDER: Could not find in array");
}

void BodyVertex::SetBodyPartTexture(int creatureID, int layer, const std::string& image)
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    BodyQuads* body = Find(creatureID);
    if (body == nullptr) {
        Log("BUGFINDER: Could not set bodypartTexture", image);
        Log("For ID", creatureID);
        return;
    }
    if (!IsLayer(layer)) {
        Log("ALERT: Body drawing has no layer", layer);
        return;
    }
    // The name is kept even when the sheet has no such image. CopyBodiesInView decides by this
    // name, so an unknown name is drawn with cell 0, while an empty one or "Empty" is left out.
    body->images[layer] = image;
    int cell = 0; // a name the sheet does not hold shows its first cell
    if (const ArtManager* art = m_enginePtrs.m_artManager) {
        const auto found = art->m_objectAtlasIndex.find(image);
        if (found != art->m_objectAtlasIndex.end())
            cell = found->second;
    }
    // Layers lie four vertices apart: layer 8 starts at vertex 32 of 44. The sheet width is read
    // now, so InitGeometry must come before this, and a later width does not touch quads already
    // set.
    SetQuadTexIndex(&body->quads[static_cast<std::size_t>(layer) * 4], cell, m_sheetWidth);
}

void BodyVertex::SetBodyPartColour(int creatureID, int layer, const sf::Color& colour)
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    BodyQuads* body = Find(creatureID);
    if (body == nullptr) {
        Log("BUGFINDER: Could not set bodypartColour");
        Log("For ID", creatureID);
        return;
    }
    if (!IsLayer(layer)) {
        Log("ALERT: Body drawing has no layer", layer);
        return;
    }
    // This sets the alpha too, but on layers 0 to 7 the next rebuild puts the fixed alpha from
    // PlaceBody back. Only layers 8 to 10 keep the alpha given here.
    for (std::size_t i = 0; i < 4; ++i)
        body->quads[static_cast<std::size_t>(layer) * 4 + i].color = colour;
}

void BodyVertex::RebuildBody(int creatureID)
{
    // The lookup first: the object manager's lock comes before this one.
    GOM* gom = m_enginePtrs.m_gom;
    const boost::shared_ptr<VGO> creature =
        gom != nullptr ? gom->GetObject(creatureID) : boost::shared_ptr<VGO>();
    if (creature) {
        RebuildBody(*creature);
        return;
    }
    // An entry whose creature the object manager no longer finds keeps its last place without a
    // log line; the warning is for ids that have no entry either.
    if (!HasBody(creatureID))
        Log("WARNING: BodyVertex not in array", creatureID);
}

void BodyVertex::RebuildBody(const VGO& creature)
{
    // The cell, frame and name first: their reads take locks that come before this one.
    const sf::Vector2i cell = creature.GetPos();
    const Animate frame = creature.GetAnimate();
    {
        // The inner block releases the mutex before the log lines below, because GetPosText reads
        // the creature again and that must not happen under this lock.
        std::lock_guard<std::mutex> lock(bodyVertexMutex);
        if (BodyQuads* body = Find(creature.m_id)) {
            PlaceBody(*body, TileToPixel(cell.x, cell.y), frame);
            return;
        }
    }
    Log("WARNING: BodyVertex not in array", creature.m_id);
    Log("Obj name", creature.GetPosText());
}

void BodyVertex::PlaceBody(BodyQuads& body, sf::Vector2f tile, const Animate& frame)
{
    // The row number is the layer number the setters take. Row 7 is the one kLeftHeld names, so
    // reordering the rows means changing that constant as well.
    struct Layer {
        float insetX, insetY; // on top of the frame's inset, unless fixed
        bool fixedInset;      // the hands keep their size whatever the frame's inset
        float offsetX, offsetY;
        int alpha; // -1: the colour its setter gave stays
    };
    // By body part: head, torso, right and left hand, right and left leg; then the objects held
    // in the right and left hand, tattoo, cover and hair.
    static const Layer kPlacing[kLayers] = {
        {20, 20, false, 0, -20, 63}, {18, 18, false, 0, 0, 63},    {20, 20, false, -24, 0, 63},
        {20, 20, false, 24, 4, 63},  {30, 30, false, -4, 28, 63},  {30, 30, false, 4, 28, 63},
        {12, 12, true, 20, 4, 192},  {-12, 12, true, -20, 4, 192}, {20, 20, false, 0, 0, -1},
        {0, 0, false, 0, 0, -1},     {0, 0, false, 0, 0, -1},
    };
    const float left = tile.x + frame.m_offset.x;
    const float top = tile.y + frame.m_offset.y;
    const float right = left + 80.f;
    const float bottom = top + 80.f;
    for (int i = 0; i < kLayers; ++i) {
        const Layer& layer = kPlacing[i];
        // With a frame inset of 5 the torso gets 5 + 18 = 23 on each side, while a held object
        // stays at 12.
        const sf::Vector2f inset = layer.fixedInset
                                       ? sf::Vector2f(layer.insetX, layer.insetY)
                                       : frame.m_inset + sf::Vector2f(layer.insetX, layer.insetY);
        // The left hand's object shows mirrored: its rectangle runs from right to left.
        const bool mirrored = i == kLeftHeld;
        // For the mirrored layer the edges are passed swapped, which is why its x inset in the
        // table is negative: moving inwards from the right edge means going down in x.
        sf::Vertex* quad = &body.quads[static_cast<std::size_t>(i) * 4];
        SetQuadPosition(quad, mirrored ? right : left, top, mirrored ? left : right, bottom,
                        inset.x, inset.y, layer.offsetX, layer.offsetY, frame.m_rotation);
        // The alpha is written again on each rebuild; -1 skips it for tattoo, cover and hair.
        if (layer.alpha >= 0)
            SetQuadAlpha(quad, static_cast<sf::Uint8>(layer.alpha));
    }
}

bool BodyVertex::HasBody(int creatureID) const
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    return m_bodies.count(creatureID) != 0;
}

// False means either hidden or unknown; HasBody tells the two apart.
bool BodyVertex::IsBodyShown(int creatureID) const
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    const auto found = m_bodies.find(creatureID);
    return found != m_bodies.end() && found->second.visible;
}

std::string BodyVertex::GetBodyPartTexture(int creatureID, int layer) const
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    const auto found = m_bodies.find(creatureID);
    if (found == m_bodies.end() || !IsLayer(layer))
        return "";
    return found->second.images[static_cast<std::size_t>(layer)];
}

// The setter gives all four corners one colour, so the first corner speaks for the quad. After a
// rebuild the alpha read here is the fixed one on layers 0 to 7.
sf::Color BodyVertex::GetBodyPartColour(int creatureID, int layer) const
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    const auto found = m_bodies.find(creatureID);
    if (found == m_bodies.end() || !IsLayer(layer))
        return sf::Color::White;
    return found->second.quads[static_cast<std::size_t>(layer) * 4].color;
}

QuadCorners BodyVertex::GetBodyQuad(int creatureID, int layer) const
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    const auto found = m_bodies.find(creatureID);
    if (found == m_bodies.end() || !IsLayer(layer))
        return QuadCorners();
    return CopyQuad(found->second.quads, layer * 4);
}

// Returns a reference to one reused array, so the result holds only until the next call. The area
// must be in the same coordinates as the quads, that is, before this object's transform.
const sf::VertexArray& BodyVertex::CopyBodiesInView(const sf::FloatRect& area) const
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    m_inView.clear();
    // Scratch array for one body at a time; clearing it for each entry keeps the previous body's
    // quads from being added twice.
    sf::VertexArray pictured(sf::Quads);
    for (const auto& entry : m_bodies) {
        if (!entry.second.visible)
            continue;
        const BodyQuads& body = entry.second;
        pictured.clear();
        for (std::size_t layer = 0; layer < kLayers; ++layer) {
            // A layer given no picture, or the clear one, would only cost its fill: hands, legs
            // and the rest show nothing until something is worn or held there.
            const std::string& image = body.images[layer];
            if (image.empty() || image == "Empty")
                continue;
            for (std::size_t i = layer * 4; i < layer * 4 + 4; ++i)
                pictured.append(body.quads[i]);
        }
        AppendQuadsIn(pictured, area, m_inView);
    }
    return m_inView;
}

void BodyVertex::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    if (!m_texture)
        return;
    // The transform has to be combined before ViewArea is called, since the area used to pick
    // quads is worked out from it.
    states.transform *= getTransform();
    states.texture = m_texture.get();
    // One draw of the quads in view, body after body: the same pixels as a draw per body.
    DrawLitQuads(m_enginePtrs.m_shaderM, target,
                 CopyBodiesInView(ViewArea(target, states.transform)), states);
}
