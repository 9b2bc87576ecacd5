#pragma once

#include "core/EnginePtrs.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <list>
#include <memory>
#include <vector>

namespace sf {
class RenderTarget;
}
class Camera;
class Clicker;

// The overview of the whole map in the HUD's bottom-right corner: one pixel per sampled cell
// coloured by water, ice, frost or ground, dots for creatures and buildings, and the camera's
// view as a white rectangle. A click in the image centres the camera there.
//
// Threads: main thread only. World code posts its markers through the UI request queue, so the
// marker list never changes while Refresh walks it. The grids are read cell by cell as relaxed
// values; object cells through VGO::GetPos. A headless game computes the image and uploads no
// texture.
class MiniMap {
public:
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // A black image of the size for a map of the size; the frame and the view rectangle styled.
    void Init(int mapWidth, int mapHeight, int imageWidth, int imageHeight);
    // Once per frame: rebuilds the image on the first call and then on every eleventh.
    void Refresh();
    // The frame in the window's bottom-right corner, the image inside it, the camera's view.
    void SetPosition(const Camera& camera);
    void Draw(sf::RenderTarget& target);
    // A press inside the image centres the camera on the cell there; true when it did.
    bool HandleClick(const Clicker& clicker, Camera& camera);
    // The frame lies under the point: the map does not take it.
    bool IsMouseOver(sf::Vector2f point) const;

    // The frame's colour (the combat tint).
    void SetFrameColour(const sf::Color& colour) { m_frame.setColor(colour); }
    sf::Color GetFrameColour() const { return m_frame.getColor(); }

    // Adds the id unless it is marked already; dots paint in the order ids were added.
    void AddMarker(int id);
    void RemoveMarker(int id);
    bool HasMarker(int id) const;
    int GetMarkerCount() const;

    const sf::Image& GetImage() const { return m_image; }
    sf::FloatRect GetFrameBounds() const { return m_frame.getGlobalBounds(); }
    sf::FloatRect GetImageBounds() const { return m_mapSprite.getGlobalBounds(); }
    sf::FloatRect GetViewRect() const;

    static const sf::Color kWater;
    static const sf::Color kIce;
    static const sf::Color kFrost;

private:
    // The colour of the cell that the pixel samples.
    sf::Color CellColour(int x, int y) const;
    void PaintDots();
    sf::Color DotColour(int category) const;
    // The ground types' minimap colours by ground id, read once per rebuild.
    void ReadGroundColours();

    std::list<int> m_markers; // registration order; each id once
    sf::Sprite m_frame;
    sf::RectangleShape m_viewRect;
    EnginePtrs m_enginePtrs;
    int m_refreshCountdown = 0;
    sf::Image m_image;
    std::unique_ptr<sf::Texture> m_texture; // made only with art: a texture needs a display
    sf::Sprite m_mapSprite;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    int m_mapWidth = 0;
    int m_mapHeight = 0;
    float m_scaleX = 0;
    float m_scaleY = 0;
    std::vector<sf::Color> m_groundColours; // by ground id
};
