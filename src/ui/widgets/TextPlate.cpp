/*
 * Lays a plate behind a group of texts: it covers the box around all the non-empty rectangles,
 * widened by pad on each side, in a shade that contrasts with the text colour.
 */
#include "ui/widgets/TextPlate.h"

#include <SFML/Graphics/RectangleShape.hpp>

#include <algorithm>

void PlacePlate(sf::RectangleShape& plate, const std::vector<sf::FloatRect>& texts, float pad,
                const sf::Color& textColour)
{
    // Until a first text is found the zeros are no real edges; min would pull the plate to the
    // origin.
    bool any = false;
    float left = 0, top = 0, right = 0, bottom = 0;
    for (const sf::FloatRect& text : texts) {
        if (text.width <= 0 || text.height <= 0)
            continue;
        left = any ? std::min(left, text.left) : text.left;
        top = any ? std::min(top, text.top) : text.top;
        right = any ? std::max(right, text.left + text.width) : text.left + text.width;
        bottom = any ? std::max(bottom, text.top + text.height) : text.top + text.height;
        any = true;
    }
    plate.setPosition(left - pad, top - pad);
    plate.setSize(any ? sf::Vector2f(right - left + 2 * pad, bottom - top + 2 * pad)
                      : sf::Vector2f(0, 0));
    const int brightness = textColour.r + textColour.g + textColour.b;
    // White sums to 765 and gets the dark plate; a sum of 384 or less gets the pale one.
    plate.setFillColor(brightness > 3 * 128 ? sf::Color(20, 18, 14, 190)
                                            : sf::Color(236, 226, 204, 230));
}
