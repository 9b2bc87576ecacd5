#pragma once

#include <SFML/System/Vector2.hpp>

#include <boost/serialization/version.hpp>

#include <string>

// How a sprite quad is placed at one moment and for how long: the 80 x 80 cell it is drawn in,
// an offset, a rotation, an inset on each side and optionally a new image. Object animation
// queues and effects are sequences of these.
class Animate {
public:
    Animate() = default;
    Animate(sf::Vector2f pixelPos, sf::Vector2f offset, float rotation, sf::Vector2f inset)
        : m_offset(offset), m_pixelPos(pixelPos), m_rotation(rotation), m_inset(inset)
    {
    }

    // The frame's cell corner after the offset, before inset and rotation.
    sf::Vector2f GetDrawPos() const { return m_pixelPos + m_offset; }

    template <class Archive> void serialize(Archive& ar, unsigned);

    sf::Vector2f m_offset;
    sf::Vector2f m_pixelPos;
    bool m_setImage = false; // applying the frame switches the image to m_image
    float m_rotation = 0.f;  // degrees, clockwise on screen
    sf::Vector2f m_inset;    // cut from each side of the cell
    std::string m_image;
    int m_countdown = 0; // logic ticks
};

BOOST_CLASS_VERSION(Animate, 1)
