#pragma once

// A mouse button event as the window system sends it: at the pointer's place on the window. The
// game acts on a press where the event says, whatever it last saw of the pointer.

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/Window.hpp>

namespace testing_support {

inline sf::Event ButtonAt(sf::Event::EventType type, sf::Mouse::Button button, sf::Vector2i at)
{
    sf::Event event;
    event.type = type;
    event.mouseButton = sf::Event::MouseButtonEvent{button, at.x, at.y};
    return event;
}

inline sf::Event ButtonAtPointer(sf::Event::EventType type, const sf::Window& window,
                                 sf::Mouse::Button button = sf::Mouse::Left)
{
    return ButtonAt(type, button, sf::Mouse::getPosition(window));
}

} // namespace testing_support
