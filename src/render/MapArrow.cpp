/*
 * Turns a pair of map points into one rotated rectangle and draws it. Place derives length, turn
 * and position anew from the points it is given, while SetPoints only stores them. The shape
 * itself is not saved, so after a load Reset has to rebuild it from the stored points.
 */
#include "render/MapArrow.h"

#include "core/Archive.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <cmath>

namespace {

constexpr float kWidth = 8.f;
constexpr float kPi = 3.1415925f;
// The bar starts at the middle of the origin's quad.
constexpr float kQuadMiddle = 40.f;

// Degrees that turn the shape's downward length from the origin along (dx, dy).
float Rotation(float dx, float dy)
{
    // A vertical line would divide by zero below; two equal points also end here, with 0.
    if (dx == 0.f)
        return dy >= 0.f ? 0.f : 180.f;
    // atan covers only half a turn, so the sign of dx picks the side: (80, 80) gives theta 45 and
    // 90 - 135 = -45, down to the right.
    const float theta = std::atan(dy / dx);
    return dx < 0.f ? 90.f + theta * 180.f / kPi : 90.f - (kPi - theta) * 180.f / kPi;
}

} // namespace

const sf::Color MapArrow::kMoveColour(0, 255, 33, 63);

void MapArrow::SetPoints(float targetX, float targetY, float originX, float originY)
{
    m_target = sf::Vector2f(targetX, targetY);
    m_origin = sf::Vector2f(originX, originY);
}

void MapArrow::SetEnds(float targetX, float targetY, float originX, float originY)
{
    SetPoints(targetX, targetY, originX, originY);
    Place(targetX, targetY, originX, originY);
}

void MapArrow::SetTarget(float targetX, float targetY)
{
    m_target = sf::Vector2f(targetX, targetY);
    Place(targetX, targetY, m_origin.x, m_origin.y);
}

void MapArrow::Reset()
{
    m_shape.setFillColor(kMoveColour);
    Place(m_target.x, m_target.y, m_origin.x, m_origin.y);
}

void MapArrow::Place(float targetX, float targetY, float originX, float originY)
{
    const float dx = targetX - originX;
    const float dy = targetY - originY;
    const float length = std::trunc(std::sqrt(dx * dx + dy * dy));
    m_shape.setSize(sf::Vector2f(kWidth, length));
    m_shape.setRotation(Rotation(dx, dy));
    m_shape.setPosition(originX + kQuadMiddle, originY + kQuadMiddle);
}

void MapArrow::SetThickness(float width)
{
    m_shape.setSize(sf::Vector2f(width, m_shape.getSize().y));
}

void MapArrow::Draw(sf::RenderTarget& target) const
{
    target.draw(m_shape);
}

template <class Archive> void MapArrow::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    // Saving and loading both run this line, so the order of the fields is the saved layout.
    ar& m_flag& m_target& m_origin;
}

template void MapArrow::serialize(boost::archive::text_oarchive&, unsigned);
template void MapArrow::serialize(SaveIn&, unsigned);
