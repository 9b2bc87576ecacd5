#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

// The desktop rectangle a widget covers while it is shown. A hidden widget is under no cursor.
class HitArea {
public:
    void Show(const sf::FloatRect& bounds)
    {
        m_bounds = bounds;
        m_shown = true;
    }
    void Hide() { m_shown = false; }
    bool IsShown() const { return m_shown; }
    bool Contains(sf::Vector2f point) const { return m_shown && m_bounds.contains(point); }
    const sf::FloatRect& GetBounds() const { return m_bounds; }

private:
    sf::FloatRect m_bounds;
    bool m_shown = false;
};
