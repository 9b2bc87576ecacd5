#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/System/Vector2.hpp>

class ArtManager;

namespace sf {
class RenderTarget;
}

// An arrow on the map between two pixel points: a filled bar, 8 pixels wide, from the start to
// the end, untextured. A plain value: its owner copies it, saves its flag and points, and shapes
// it again after a load.
class MapArrow {
public:
    static const sf::Color kMoveColour; // the fill Reset gives

    // The art manager is kept for the arrow's looks; none is needed to draw it.
    void SetColourIndex(ArtManager* art) { m_art = art; }
    // New points; the bar keeps its place until Reset or SetEnds.
    void SetPoints(sf::Vector2f from, sf::Vector2f to);
    // The move colour and the bar placed between the points.
    void Reset();
    // New points and the bar placed between them; the colour stays.
    void SetEnds(sf::Vector2f from, sf::Vector2f to);
    // A new end, the bar placed again at the standard width.
    void SetTarget(sf::Vector2f to);
    // The bar's width until the next placing.
    void SetThickness(float width);
    void SetFillColor(const sf::Color& colour) { m_shape.setFillColor(colour); }
    sf::Color GetFillColor() const { return m_shape.getFillColor(); }
    bool GetFlag() const { return m_flag; }
    void SetFlag(bool flag) { m_flag = flag; }
    sf::Vector2f GetStart() const { return m_start; }
    sf::Vector2f GetEnd() const { return m_end; }
    // The bar's length and turn as drawn.
    const sf::RectangleShape& GetShape() const { return m_shape; }

    void Draw(sf::RenderTarget& target) const;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    void Place();

    bool m_flag = false;
    sf::Vector2f m_start;
    sf::Vector2f m_end;
    sf::RectangleShape m_shape; // not saved: Reset makes it again
    ArtManager* m_art = nullptr;
};
