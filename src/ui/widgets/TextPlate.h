#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <initializer_list>

namespace sf {
class RectangleShape;
}

// A plate that keeps texts readable over any ground or overlay: it lies behind the texts' bounds
// (empty ones left out), grown by the pad on every side, dark under light texts and light under
// dark ones.
void PlacePlate(sf::RectangleShape& plate, std::initializer_list<sf::FloatRect> texts, float pad,
                const sf::Color& textColour);
