#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <vector>

namespace sf {
class RectangleShape;
}

// A plate that keeps texts readable over any ground or overlay: it lies behind the texts' bounds
// (empty ones left out), grown by the pad on every side, dark under light texts and light under
// dark ones.
void PlacePlate(sf::RectangleShape& plate, const std::vector<sf::FloatRect>& texts, float pad,
                const sf::Color& textColour);
