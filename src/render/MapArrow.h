#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/System/Vector2.hpp>

namespace sf {
class RenderTarget;
}

// A bar on the map from an origin point towards a target point, both cell-style pixel corners:
// it starts at the middle of the origin's 80 x 80 quad and runs the points' distance towards the
// target, 8 pixels wide, untextured, its corner on the line. A plain value: its owner copies it,
// saves its flag and points, and places it again after a load (Reset).
class MapArrow {
public:
    static const sf::Color kMoveColour; // the fill Reset gives

    void SetColourIndex(int index) { m_colourIndex = index; }
    int GetColourIndex() const { return m_colourIndex; }
    // New points; the bar keeps its place until the next placing.
    void SetPoints(float targetX, float targetY, float originX, float originY);
    // New points, and the bar placed between them; the colour stays.
    void SetEnds(float targetX, float targetY, float originX, float originY);
    // A new target, the bar placed again from the stored origin.
    void SetTarget(float targetX, float targetY);
    // The move colour, and the bar placed from the stored points.
    void Reset();
    // The bar between the points at the standard width.
    void Place(float targetX, float targetY, float originX, float originY);
    // The bar's width until the next placing.
    void SetThickness(float width);
    void SetFillColor(const sf::Color& colour) { m_shape.setFillColor(colour); }
    sf::Color GetFillColor() const { return m_shape.getFillColor(); }
    bool GetFlag() const { return m_flag; }
    // The combat orders mark the order under way.
    void SetFlag(bool flag) { m_flag = flag; }
    sf::Vector2f GetTarget() const { return m_target; }
    sf::Vector2f GetOrigin() const { return m_origin; }
    // The bar as drawn: width, length, position and turn.
    const sf::RectangleShape& GetShape() const { return m_shape; }

    void Draw(sf::RenderTarget& target) const;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    bool m_flag = false;
    sf::Vector2f m_target;
    sf::Vector2f m_origin;
    sf::RectangleShape m_shape; // not saved: Reset places it again
    int m_colourIndex = 0;      // the owner's own
};
