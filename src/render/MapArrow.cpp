#include "render/MapArrow.h"

#include "core/Archive.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <cmath>

namespace {

constexpr float kWidth = 8.f;
constexpr float kDegreesPerRadian = 57.2957795f;

} // namespace

const sf::Color MapArrow::kMoveColour(0, 255, 33, 63);

void MapArrow::SetPoints(sf::Vector2f from, sf::Vector2f to)
{
    m_start = from;
    m_end = to;
}

void MapArrow::Reset()
{
    m_shape.setFillColor(kMoveColour);
    Place();
}

void MapArrow::SetEnds(sf::Vector2f from, sf::Vector2f to)
{
    SetPoints(from, to);
    Place();
}

void MapArrow::SetTarget(sf::Vector2f to)
{
    m_end = to;
    Place();
}

void MapArrow::SetThickness(float width)
{
    m_shape.setSize(sf::Vector2f(m_shape.getSize().x, width));
    m_shape.setOrigin(0.f, width / 2.f);
}

void MapArrow::Place()
{
    const sf::Vector2f d = m_end - m_start;
    m_shape.setSize(sf::Vector2f(std::sqrt(d.x * d.x + d.y * d.y), kWidth));
    m_shape.setOrigin(0.f, kWidth / 2.f);
    m_shape.setPosition(m_start);
    m_shape.setRotation(std::atan2(d.y, d.x) * kDegreesPerRadian);
}

void MapArrow::Draw(sf::RenderTarget& target) const
{
    target.draw(m_shape);
}

template <class Archive> void MapArrow::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_flag& m_start& m_end;
}

template void MapArrow::serialize(boost::archive::text_oarchive&, unsigned);
template void MapArrow::serialize(boost::archive::text_iarchive&, unsigned);
