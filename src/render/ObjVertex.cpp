/*
 * Keeps vertex quads for objects and their progress bars, found by object id, and draws the ones
 * in view from one sheet texture. Changes follow one pattern: object and image lookups are done
 * first, then the lock is taken, the id is checked again and the vertices are written. Drawing
 * takes a snapshot under the same lock and hands it to the driver after the lock is released. A
 * bar's front and back quads live in two arrays but share one vertex index, which the adding,
 * placing and removing of bars must keep true.
 */
#include "render/ObjVertex.h"

#include "core/Log.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "render/ShaderM.h"
#include "render/SheetTexture.h"
#include "shell/ArtManager.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <mutex>

namespace {
// Exact float comparison is enough here: an unchanged object yields the same numbers again, and a
// false difference only costs one more write.
bool SameVertex(const sf::Vertex& a, const sf::Vertex& b)
{
    return a.position == b.position && a.color == b.color && a.texCoords == b.texCoords;
}

// Quads change on the logic thread and are drawn on the main thread. A leaf lock shared by
// every object quad array; re-entrant, as placing a quad also places its bar.
std::recursive_mutex objVertexMutex;
using Lock = std::lock_guard<std::recursive_mutex>;
} // namespace

bool ObjVertex::Init(const sf::Image& image, const std::map<std::string, int>& nameToIndex,
                     int tileWidth, int tileHeight)
{
    InitGeometry(image.getSize(), nameToIndex, tileWidth, tileHeight);
    // The texture is made before the lock is taken, so the logic thread does not wait for the
    // upload; only the pointer changes hands under it.
    std::unique_ptr<sf::Texture> texture = LoadTilesetTexture(image);
    Lock lock(objVertexMutex);
    m_texture = std::move(texture);
    return m_texture != nullptr || image.getSize().x == 0 || image.getSize().y == 0;
}

void ObjVertex::InitGeometry(sf::Vector2u sheetSize, const std::map<std::string, int>& nameToIndex,
                             int tileWidth, int tileHeight)
{
    Lock lock(objVertexMutex);
    // Only the address is kept, so the caller's map must outlive this object, and names added to
    // it later are found too.
    m_nameToIndex = &nameToIndex;
    m_tileWidth = tileWidth;
    m_tileHeight = tileHeight;
    m_sheetWidth = static_cast<int>(sheetSize.x);
    m_objects.vertices.setPrimitiveType(sf::Quads);
    m_barFronts.vertices.setPrimitiveType(sf::Quads);
    m_barBacks.setPrimitiveType(sf::Quads);
}

int ObjVertex::TileOf(const std::string& image) const
{
    if (m_nameToIndex == nullptr)
        return 0;
    auto found = m_nameToIndex->find(image);
    // An unknown name falls back to tile 0 and is not reported.
    return found != m_nameToIndex->end() ? found->second : 0;
}

void ObjVertex::AddQuad(int id)
{
    Lock lock(objVertexMutex);
    m_objects.AddQuad(id);
}

void ObjVertex::ReserveQuads(std::size_t more)
{
    Lock lock(objVertexMutex);
    m_objects.Reserve(more);
}

void ObjVertex::RemoveQuad(int id)
{
    Lock lock(objVertexMutex);
    m_objects.ReleaseQuad(id);
    // The noted image goes with the quad; otherwise GetQuadImage would still answer for an id that
    // has none.
    m_quadImages.erase(id);
}

bool ObjVertex::HasQuad(int id) const
{
    Lock lock(objVertexMutex);
    return m_objects.HasQuad(id);
}

void ObjVertex::SetQuadImage(int id, const std::string& image, int facing)
{
    TexCorners corners;
    // Worked out before the lock. When it fails, the image name is still noted below but the quad
    // keeps its old texture corners.
    const bool textured = CornersOf(image, facing, corners);
    Lock lock(objVertexMutex);
    if (sf::Vertex* quad = ImageQuadLocked(id, image)) {
        if (textured)
            SetTexCorners(quad, corners);
    }
}

// The pointer leads into the vertex array, which AddQuad may grow and move, so it is good only
// within the caller's present hold of the lock.
sf::Vertex* ObjVertex::ImageQuadLocked(int id, const std::string& image)
{
    if (!m_objects.HasQuad(id))
        return nullptr;
    sf::Vertex* quad = m_objects.GetQuad(id);
    if (quad == nullptr) {
        Log("No PB settexture for id", id);
        return nullptr;
    }
    std::string& shown = m_quadImages[id];
    if (shown != image) // the same image again copies nothing
        shown = image;
    return quad;
}

bool ObjVertex::CornersOf(const std::string& image, int facing, TexCorners& corners) const
{
    const int perRow = CellsPerRow(m_sheetWidth, m_tileWidth);
    if (perRow <= 0)
        return false; // no sheet to cut from
    const int tile = TileOf(image);
    // Tiles count along a row, then down: with 10 cells a row and 80-pixel tiles, tile 23 is
    // column 3 of row 2, so u runs from 240 to 320 and v from 160 to 240.
    const float uL = static_cast<float>((tile % perRow) * m_tileWidth);
    const float uR = uL + static_cast<float>(m_tileWidth);
    const float vT = static_cast<float>((tile / perRow) * m_tileHeight);
    const float vB = vT + static_cast<float>(m_tileHeight);
    // The vertices stay in the order top left, top right, bottom right, bottom left; a turn only
    // changes which texture corner each one gets. Facing 1 swaps top and bottom, 2 swaps left and
    // right, 3 does both.
    switch (facing) {
    case 0:
        corners = {{{uL, vT}, {uR, vT}, {uR, vB}, {uL, vB}}};
        return true;
    case 1:
        corners = {{{uL, vB}, {uR, vB}, {uR, vT}, {uL, vT}}};
        return true;
    case 2:
        corners = {{{uR, vT}, {uL, vT}, {uL, vB}, {uR, vB}}};
        return true;
    case 3:
        corners = {{{uR, vB}, {uL, vB}, {uL, vT}, {uR, vT}}};
        return true;
    default:
        return false;
    }
}

void ObjVertex::SetTexCorners(sf::Vertex* quad, const TexCorners& corners)
{
    for (std::size_t i = 0; i < 4; ++i)
        quad[i].texCoords = corners[i];
}

void ObjVertex::PlaceQuad(int id)
{
    // The object and its frame first: the lookups take locks that come before this one.
    boost::shared_ptr<VGO> object = m_enginePtrs.m_gom->GetObject(id);
    // An id whose object is gone leaves the quad where it was.
    if (object)
        PlaceQuad(*object);
}

// Calls into the object, whose lookups may take locks that come before this class's, so call it
// before taking objVertexMutex. It touches no member of ObjVertex, only the object and the
// returned value.
ObjVertex::Placing ObjVertex::FramePlacing(VGO& object)
{
    const Animate frame = object.GetAnimate();
    if (frame.m_setImage)
        object.m_sprite.FindObjectImage(frame.m_image);
    Placing placing;
    placing.topLeft = object.GetTilePos(frame.m_offset.x, frame.m_offset.y);
    placing.bottomRight = object.GetTileCentre(frame.m_offset.x, frame.m_offset.y);
    // Inside a building the inset is half the box on both axes, and the frame's own inset is not
    // used.
    const sf::Vector2f inset =
        object.IsInBuilding() ? (placing.bottomRight - placing.topLeft) * 0.5f : frame.m_inset;
    SetQuadPosition(placing.quad.data(), placing.topLeft.x, placing.topLeft.y,
                    placing.bottomRight.x, placing.bottomRight.y, inset.x, inset.y, 0.f, 0.f,
                    static_cast<float>(static_cast<int>(frame.m_rotation)));
    // Progress is a percentage, so 25 becomes 0.25.
    placing.fraction = object.m_progress / 100.f;
    return placing;
}

void ObjVertex::PlaceBarLocked(int id, const Placing& placing)
{
    if (m_barFronts.HasQuad(id))
        UpdateProgressBar(id, placing.topLeft.x, placing.topLeft.y, placing.bottomRight.x,
                          placing.bottomRight.y, placing.fraction);
}

// Writes positions only; colour and texture corners stay as they were.
void ObjVertex::PlaceQuad(VGO& object)
{
    const int id = object.m_id;
    const Placing placing = FramePlacing(object);
    Lock lock(objVertexMutex);
    // Checked only now, under the lock, as the quad may have been removed while the placing was
    // worked out.
    if (!m_objects.HasQuad(id))
        return;
    if (sf::Vertex* quad = m_objects.GetQuad(id)) {
        for (std::size_t i = 0; i < 4; ++i)
            quad[i].position = placing.quad[i].position;
    }
    PlaceBarLocked(id, placing);
}

void ObjVertex::RefreshQuad(VGO& object, const std::string& image, int facing,
                            const sf::Color& colour)
{
    const int id = object.m_id;
    TexCorners corners;
    const bool textured = CornersOf(image, facing, corners);
    const Placing placing = FramePlacing(object);
    Lock lock(objVertexMutex);
    if (!m_objects.HasQuad(id))
        return;
    if (sf::Vertex* quad = ImageQuadLocked(id, image)) {
        QuadCorners refreshed = placing.quad;
        for (std::size_t i = 0; i < 4; ++i) {
            refreshed[i].color = colour;
            // Without new corners the present ones are carried over, so the comparison below does
            // not see a difference in them.
            refreshed[i].texCoords = textured ? corners[i] : quad[i].texCoords;
        }
        // Most quads come out as they were. Those are not written: the draw snapshot reads the
        // array on the main thread's core, and each write to memory it has read waits for the
        // other core.
        if (!std::equal(refreshed.begin(), refreshed.end(), quad, SameVertex))
            std::copy(refreshed.begin(), refreshed.end(), quad);
    }
    // Done even when the quad came out unchanged, since the progress may have moved on its own.
    PlaceBarLocked(id, placing);
}

void ObjVertex::SetQuadColour(int id, const sf::Color& colour)
{
    Lock lock(objVertexMutex);
    if (!m_objects.HasQuad(id))
        return;
    if (sf::Vertex* quad = m_objects.GetQuad(id)) {
        for (int i = 0; i < 4; ++i)
            quad[i].color = colour;
    }
}

sf::Color ObjVertex::GetQuadColour(int id) const
{
    Lock lock(objVertexMutex);
    if (!m_objects.HasQuad(id))
        return sf::Color::White;
    // The first vertex speaks for the whole quad, because the colour setters here give all four
    // the same colour.
    return m_objects.vertices[static_cast<std::size_t>(m_objects.quadIndex.at(id))].color;
}

// Returns a copy, so the caller can read it without the lock while the logic thread goes on
// changing the quad.
QuadCorners ObjVertex::GetQuad(int id) const
{
    Lock lock(objVertexMutex);
    auto found = m_objects.quadIndex.find(id);
    return found != m_objects.quadIndex.end() ? CopyQuad(m_objects.vertices, found->second)
                                              : QuadCorners();
}

std::string ObjVertex::GetQuadImage(int id) const
{
    Lock lock(objVertexMutex);
    auto found = m_quadImages.find(id);
    return found != m_quadImages.end() ? found->second : std::string();
}

void ObjVertex::AddProgressBar(int id)
{
    Lock lock(objVertexMutex);
    // A second call for the same id changes nothing, so the bar keeps its slot and texture.
    if (m_barFronts.HasQuad(id))
        return;
    m_barFronts.AddQuad(id);
    // A reused slot reuses its back quad: the backs grow only with the fronts.
    if (m_barBacks.getVertexCount() < m_barFronts.vertices.getVertexCount())
        AppendQuad(m_barBacks);
}

bool ObjVertex::HasProgressBar(int id) const
{
    Lock lock(objVertexMutex);
    return m_barFronts.HasQuad(id);
}

void ObjVertex::SetProgressBarTexture(int id, const std::string& image)
{
    Lock lock(objVertexMutex);
    if (!m_barFronts.HasQuad(id))
        return;
    const ArtManager* art = m_enginePtrs.m_artManager;
    const int width = m_sheetWidth;
    // Bar images are looked up in the art manager's object atlas index, not in the map given to
    // Init; a missing name or art manager gives tile 0.
    auto tileOf = [art](const std::string& name) {
        if (art == nullptr)
            return 0;
        auto found = art->m_objectAtlasIndex.find(name);
        return found != art->m_objectAtlasIndex.end() ? found->second : 0;
    };
    if (sf::Vertex* front = m_barFronts.GetQuad(id))
        SetQuadTexIndex(front, tileOf(image), width);
    else
        Log("No PB texture quad for id", id);
    // The front's vertex index also finds the back quad. The bounds check matters because a vertex
    // array does not check its own indexes.
    const std::size_t first = static_cast<std::size_t>(m_barFronts.quadIndex[id]);
    if (first + 4 <= m_barBacks.getVertexCount())
        SetQuadTexIndex(&m_barBacks[first], tileOf("ProgressBack"), width);
    else
        Log("No PB texture back quad for id", id);
}

void ObjVertex::UpdateProgressBar(int id, float left, float top, float right, float bottom,
                                  float fraction)
{
    Lock lock(objVertexMutex);
    if (!m_barFronts.HasQuad(id))
        return;
    // The side inset grows as the fraction falls: 0 at a full bar, 30 at 0.25 and 40 at 0, which
    // is half the width of an 80-pixel quad. The back below gets no inset and keeps the full box.
    if (sf::Vertex* front = m_barFronts.GetQuad(id))
        SetQuadPosition(front, left, top, right, bottom, (1.f - fraction) * 40.f, 0.f, 0.f, 0.f,
                        0.f);
    else
        Log("No PB update for id", id);
    const std::size_t first = static_cast<std::size_t>(m_barFronts.quadIndex[id]);
    if (first + 4 <= m_barBacks.getVertexCount())
        SetQuadPosition(&m_barBacks[first], left, top, right, bottom, 0.f, 0.f, 0.f, 0.f, 0.f);
    else
        Log("No PB back quad for id", id);
}

void ObjVertex::RemoveProgressBar(int id)
{
    Lock lock(objVertexMutex);
    auto found = m_barFronts.quadIndex.find(id);
    if (found == m_barFronts.quadIndex.end())
        return;
    // Read before the release, which gives up the id's slot. The back array has no release of its
    // own: its four vertices are reset to the default, all at one point, so the free slot shows
    // nothing until a new bar takes it.
    const std::size_t first = static_cast<std::size_t>(found->second);
    for (std::size_t i = 0; i < 4 && first + i < m_barBacks.getVertexCount(); ++i)
        m_barBacks[first + i] = sf::Vertex();
    m_barFronts.ReleaseQuad(id);
}

QuadCorners ObjVertex::GetBarFront(int id) const
{
    Lock lock(objVertexMutex);
    auto found = m_barFronts.quadIndex.find(id);
    return found != m_barFronts.quadIndex.end() ? CopyQuad(m_barFronts.vertices, found->second)
                                                : QuadCorners();
}

// The backs have no index of their own, so the id is looked up among the fronts.
QuadCorners ObjVertex::GetBarBack(int id) const
{
    Lock lock(objVertexMutex);
    auto found = m_barFronts.quadIndex.find(id);
    return found != m_barFronts.quadIndex.end() ? CopyQuad(m_barBacks, found->second)
                                                : QuadCorners();
}

std::size_t ObjVertex::GetBarFrontVertexCount() const
{
    Lock lock(objVertexMutex);
    return m_barFronts.vertices.getVertexCount();
}

std::size_t ObjVertex::GetBarBackVertexCount() const
{
    Lock lock(objVertexMutex);
    return m_barBacks.getVertexCount();
}

// The returned array is a member that CopyBarsInView fills as well, so the next call of either
// overwrites it; use the result before asking for another.
const sf::VertexArray& ObjVertex::CopyQuadsInView(const sf::FloatRect& area) const
{
    {
        Lock lock(objVertexMutex);
        m_copied = m_objects.vertices; // keeps its capacity from frame to frame
    }
    m_inView.clear();
    AppendQuadsIn(m_copied, area, m_inView);
    return m_inView;
}

const sf::VertexArray& ObjVertex::CopyBarsInView(const sf::FloatRect& area) const
{
    // Unlike the object quads, the bars are picked while the lock is held, straight from the live
    // arrays.
    Lock lock(objVertexMutex);
    m_inView.clear();
    AppendQuadsIn(m_barBacks, area, m_inView);
    AppendQuadsIn(m_barFronts.vertices, area, m_inView);
    return m_inView;
}

void ObjVertex::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    if (!m_texture)
        return;
    // Combined first, because the view area is worked out from this transform and has to be in the
    // same coordinates as the quads.
    states.transform *= getTransform();
    states.texture = m_texture.get();
    DrawLitQuads(m_enginePtrs.m_shaderM, target,
                 CopyQuadsInView(ViewArea(target, states.transform)), states);
}

void ObjVertex::DrawProgressBars(sf::RenderTarget& target, sf::RenderStates states) const
{
    if (!m_texture)
        return;
    states.transform *= getTransform();
    states.texture = m_texture.get();
    // The snapshot is complete, and its lock released, before DrawLitQuads starts, so the logic
    // thread can change bars during the drawing.
    DrawLitQuads(m_enginePtrs.m_shaderM, target, CopyBarsInView(ViewArea(target, states.transform)),
                 states);
}
