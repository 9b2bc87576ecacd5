/*
 * Keeps a small picture of the map current, lays it out in the corner of the window and turns a
 * press on it into a camera move. Init has to run first, since it fixes the sizes and the
 * pixels-per-cell scales the other steps use. Refresh then samples cells into a pixel buffer,
 * makes m_image from it, paints the marker dots on top and uploads the result. SetPosition places
 * the sprites, and Draw, HandleClick and the hit test work from the placement it left.
 */
#include "panels/hud/MiniMap.h"

#include "core/HexGeometry.h"
#include "core/ObjType.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "shell/ArtManager.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "ui/widgets/DrawProbe.h"
#include "world/map/LocalMap.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <vector>

const sf::Color MiniMap::kWater(38, 119, 200);
const sf::Color MiniMap::kIce(210, 225, 225);
const sf::Color MiniMap::kFrost(255, 250, 239);

namespace {

const int kRefreshSkips = 10;
const int kFrameBorder = 8;

} // namespace

void MiniMap::Init(int mapWidth, int mapHeight, int imageWidth, int imageHeight)
{
    m_mapWidth = mapWidth;
    m_mapHeight = mapHeight;
    // A negative size becomes 0, because the casts to unsigned below would turn it into a huge
    // one.
    m_imageWidth = std::max(0, imageWidth);
    m_imageHeight = std::max(0, imageHeight);
    // Pixels per cell: 240 pixels for 100 cells give 2.4. A scale of 0 marks a map or an image
    // without a size, and Refresh and HandleClick stop on it before they divide.
    m_scaleX = mapWidth > 0 ? static_cast<float>(m_imageWidth) / mapWidth : 0.f;
    m_scaleY = mapHeight > 0 ? static_cast<float>(m_imageHeight) / mapHeight : 0.f;
    m_image.create(static_cast<unsigned>(m_imageWidth), static_cast<unsigned>(m_imageHeight),
                   sf::Color::Black);
    // The next Refresh rebuilds at once instead of waiting out a countdown left by an earlier map.
    m_refreshCountdown = 0;
    // The rectangles are set by hand, and the setTexture calls below leave them as they are. The
    // frame cuts a piece from the top left of its larger texture, 8 pixels wider than the image on
    // each side: 256 by 256 for an image of 240 by 240.
    m_mapSprite.setTextureRect(sf::IntRect(0, 0, m_imageWidth, m_imageHeight));
    m_frame.setTextureRect(
        sf::IntRect(0, 0, m_imageWidth + 2 * kFrameBorder, m_imageHeight + 2 * kFrameBorder));
    m_viewRect.setOutlineThickness(2);
    m_viewRect.setOutlineColor(sf::Color::White);
    m_viewRect.setFillColor(sf::Color(0, 0, 0, 0));
    if (ArtManager* art = m_enginePtrs.m_artManager) {
        // The sprite holds a pointer to the texture, not a copy, so the texture must live as long
        // as the sprite. Later calls load new pixels into the same object.
        if (!m_texture)
            m_texture = std::make_unique<sf::Texture>();
        m_texture->loadFromImage(m_image);
        m_mapSprite.setTexture(*m_texture);
        m_frame.setTexture(art->GetUITexture("Back1440x810"));
    }
}

void MiniMap::Refresh()
{
    if (m_refreshCountdown > 0) {
        --m_refreshCountdown;
        return;
    }
    // Restarted before the checks below, so a call that finds no map also waits ten calls before
    // the next try.
    m_refreshCountdown = kRefreshSkips;
    if (m_enginePtrs.m_localMap == nullptr || m_scaleX <= 0.f || m_scaleY <= 0.f)
        return;
    ReadGroundColours();
    // Whole-number arithmetic: a float scale such as 2.4 would put some pixels one cell short.
    // A map smaller than the image shows each cell in a block of pixels: its colour is read once
    // and a pixel row sampling the row above's cells is a copy of it.
    const auto width = static_cast<std::size_t>(m_imageWidth);
    std::vector<sf::Uint8> pixels(width * static_cast<std::size_t>(m_imageHeight) * 4);
    // No cell has the number -1, so the first row is always sampled and the copy below never
    // reaches in front of the buffer. The column marker works the same way for the first pixel of
    // a row.
    int previousRow = -1;
    for (int y = 0; y < m_imageHeight; ++y) {
        sf::Uint8* line = &pixels[static_cast<std::size_t>(y) * width * 4];
        // With 100 map rows on 240 pixels, pixel rows 0, 1 and 2 sample map row 0, and rows 3 and
        // 4 sample row 1. Rows 1, 2 and 4 are then plain copies.
        const int row = y * m_mapHeight / m_imageHeight;
        if (row == previousRow) {
            std::copy(line - width * 4, line, line);
            continue;
        }
        previousRow = row;
        int previousColumn = -1;
        sf::Color colour;
        for (int x = 0; x < m_imageWidth; ++x) {
            const int column = x * m_mapWidth / m_imageWidth;
            if (column != previousColumn)
                colour = CellColour(x, y);
            previousColumn = column;
            sf::Uint8* pixel = line + static_cast<std::size_t>(x) * 4;
            pixel[0] = colour.r;
            pixel[1] = colour.g;
            pixel[2] = colour.b;
            pixel[3] = colour.a;
        }
    }
    m_image.create(static_cast<unsigned>(m_imageWidth), static_cast<unsigned>(m_imageHeight),
                   pixels.data());
    // The dots go in after create, which replaces the whole image, and before the upload, so that
    // the texture shows them.
    PaintDots();
    if (m_texture) {
        m_texture->loadFromImage(m_image);
        m_mapSprite.setTexture(*m_texture);
    }
}

// Builds a table indexed by ground id, as long as the highest id needs. Ids 2 and 5 alone give six
// entries, with black in the gaps. A negative id cannot be an index and is left out.
void MiniMap::ReadGroundColours()
{
    m_groundColours.clear();
    for (const GroundData& ground : m_enginePtrs.m_localMap->m_groundLayer.GetGroundDataList()) {
        const int id = ground.GetGroundID();
        if (id < 0)
            continue;
        if (static_cast<std::size_t>(id) >= m_groundColours.size())
            m_groundColours.resize(static_cast<std::size_t>(id) + 1, sf::Color::Black);
        m_groundColours[static_cast<std::size_t>(id)] = ground.GetMiniMapColor();
    }
}

// The first match wins: water hides ice, ice hides frost, and frost hides the ground. The
// divisions need an image size above 0, which Refresh has checked by then. A ground id outside the
// table gives black.
sf::Color MiniMap::CellColour(int x, int y) const
{
    const LocalMap& map = *m_enginePtrs.m_localMap;
    const int column = x * m_mapWidth / m_imageWidth;
    const int row = y * m_mapHeight / m_imageHeight;
    if (map.m_waterLayer.GetWater(column, row) > 0)
        return kWater;
    if (map.m_waterLayer.GetIce(column, row) > 0)
        return kIce;
    if (map.m_weather.HasColdEffect(column, row))
        return kFrost;
    const int ground = map.m_groundLayer.GetGroundID(column, row);
    if (ground < 0 || static_cast<std::size_t>(ground) >= m_groundColours.size())
        return sf::Color::Black;
    sf::Color colour = m_groundColours[static_cast<std::size_t>(ground)];
    colour.a = 255;
    return colour;
}

sf::Color MiniMap::DotColour(int category) const
{
    const auto type = static_cast<ObjType::Type>(category);
    if (type == ObjType::eHomo)
        return sf::Color(0, 0, 255);
    if (type == ObjType::eHuman)
        return sf::Color::White;
    if (IsStructureType(type))
        return sf::Color(128, 0, 128);
    return sf::Color(255, 0, 0);
}

void MiniMap::PaintDots()
{
    GOM* gom = m_enginePtrs.m_gom;
    if (gom == nullptr)
        return;
    for (int id : m_markers) {
        const boost::shared_ptr<VGO> object = gom->GetObject(id);
        if (!object)
            continue; // kept: it may be registered again by a load
        const sf::Vector2i cell = object->GetPos();
        const sf::Color colour = DotColour(object->m_category);
        // The reverse of the sampling in CellColour: on 240 pixels for 100 cells, cell 50 gets its
        // dot around pixel 120.
        const int cx = cell.x * m_imageWidth / m_mapWidth;
        const int cy = cell.y * m_imageHeight / m_mapHeight;
        // setPixel does not check its coordinates, so the image's size is handed over as the limit
        // of the range.
        for (const sf::Vector2i& p : TilesInRange(cx, cy, 1, m_imageWidth, m_imageHeight))
            m_image.setPixel(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y), colour);
    }
}

void MiniMap::SetPosition(const Camera& camera)
{
    const float s = camera.GetUIScale();
    const sf::Vector2f window(camera.GetWindowPosition());
    const sf::Vector2f size = camera.GetWindowSize();
    const sf::FloatRect frame = m_frame.getLocalBounds();
    m_frame.setScale(s, s);
    m_frame.setPosition(window.x + size.x - frame.width * s, window.y + size.y - frame.height * s);
    const sf::FloatRect image = m_mapSprite.getLocalBounds();
    // The offset is worked out in unscaled units, which is why it is multiplied by the scale when
    // it is applied.
    const sf::Vector2f offset =
        CentreIn(image.width, image.height, frame.width, frame.height, 0, 0);
    m_mapSprite.setScale(s, s);
    m_mapSprite.setPosition(m_frame.getPosition() + offset * s);

    const sf::FloatRect view(camera.GetViewRect());
    const sf::FloatRect mapRect(camera.GetMapPixelRect(m_mapWidth, m_mapHeight));
    const sf::FloatRect shown = m_mapSprite.getGlobalBounds();
    if (mapRect.width <= 0 || mapRect.height <= 0)
        return;
    // The view's share of the map's pixel size becomes the same share of the shown image. This
    // reads the sprite's global bounds, so the sprite must have its scale and position by now.
    float x = shown.left + shown.width * view.left / mapRect.width;
    float y = shown.top + shown.height * view.top / mapRect.height;
    float w = shown.width * view.width / mapRect.width;
    float h = shown.height * view.height / mapRect.height;
    // A part that sticks out on the left is cut off, not moved inside: with the image at 1000, a
    // view at 990 that is 50 wide becomes 40 wide at 1000. The top works alike, and the two min
    // calls trim the right and bottom edges.
    if (x < shown.left) {
        w += x - shown.left;
        x = shown.left;
    }
    if (y < shown.top) {
        h += y - shown.top;
        y = shown.top;
    }
    w = std::min(w, shown.left + shown.width - x);
    h = std::min(h, shown.top + shown.height - y);
    m_viewRect.setPosition(x, y);
    m_viewRect.setSize(sf::Vector2f(w, h));
}

sf::FloatRect MiniMap::GetViewRect() const
{
    return sf::FloatRect(m_viewRect.getPosition(), m_viewRect.getSize());
}

void MiniMap::Draw(sf::RenderTarget& target)
{
    target.draw(m_frame);
    const PanelScope panel(target, m_frame, "minimap");
    if (m_mapSprite.getTexture() != nullptr)
        target.draw(m_mapSprite);
    target.draw(m_viewRect);
}

bool MiniMap::HandleClick(const Clicker& clicker, Camera& camera)
{
    const sf::Vector2f mouse = clicker.GetPosition();
    const sf::FloatRect image = m_mapSprite.getGlobalBounds();
    // The right and bottom edges do not count as inside: on 240 pixels for 100 cells, a press
    // exactly at 240 would give column 100, one past the last.
    const bool inside = m_mapSprite.getTexture() != nullptr && mouse.x >= image.left &&
                        mouse.x < image.left + image.width && mouse.y >= image.top &&
                        mouse.y < image.top + image.height;
    if (!inside || m_scaleX <= 0.f || m_scaleY <= 0.f)
        return false;
    const float s = m_mapSprite.getScale().x;
    const sf::Vector2f at = m_mapSprite.getPosition();
    // Undoes the placement, then the UI scale, then the pixels per cell: 240 screen pixels into
    // the image at UI scale 2 are image pixel 120, which is column 50 at 2.4 pixels per cell.
    camera.CenterOnTile(static_cast<int>((mouse.x - at.x) / s / m_scaleX),
                        static_cast<int>((mouse.y - at.y) / s / m_scaleY));
    return true;
}

bool MiniMap::IsMouseOver(sf::Vector2f point) const
{
    // A headless HUD is never laid out: its frame stands nowhere.
    return m_frame.getTexture() != nullptr && m_frame.getGlobalBounds().contains(point);
}

void MiniMap::AddMarker(int id)
{
    if (!HasMarker(id))
        m_markers.push_back(id);
}

void MiniMap::RemoveMarker(int id)
{
    // An id that is not marked is simply ignored.
    m_markers.remove(id);
}

bool MiniMap::HasMarker(int id) const
{
    return std::find(m_markers.begin(), m_markers.end(), id) != m_markers.end();
}

int MiniMap::GetMarkerCount() const
{
    return static_cast<int>(m_markers.size());
}
