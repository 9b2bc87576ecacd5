/*
 * Tells input code whether a key or mouse button is held now and whether an event is a given press
 * or release. The held tests share one pointer, g_held, and ask SFML for the live state only while
 * it is null. The event tests use nothing but their arguments.
 */
#include "core/InputTests.h"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

// Key maps and saves keep these numbers.
static_assert(sf::Event::KeyReleased == 6 && sf::Event::MouseButtonPressed == 9,
              "event type numbers differ from SFML 2.5");
static_assert(sf::Keyboard::LShift == 38 && sf::Keyboard::RShift == 42 &&
                  sf::Keyboard::Unknown == -1,
              "key codes differ from SFML 2.5");

namespace {

// Borrowed, never deleted here.
const HeldInput* g_held = nullptr; // main thread

} // namespace

void SetHeldInput(const HeldInput* held)
{
    g_held = held;
}

bool IsShiftDown()
{
    // With a record set, key 38 or 42 in it is enough.
    return IsKeyDown(sf::Keyboard::RShift) || IsKeyDown(sf::Keyboard::LShift);
}

bool IsKeyDown(int code)
{
    // -1 (no key) and other codes outside the key table are never held.
    if (code < 0 || code >= sf::Keyboard::KeyCount)
        return false;
    // The range check has already run, so a record listing -1 still reads as not held.
    if (g_held != nullptr)
        return g_held->keys.count(code) != 0;
    return sf::Keyboard::isKeyPressed(static_cast<sf::Keyboard::Key>(code));
}

bool IsLeftMouseDown()
{
    return g_held != nullptr ? g_held->left : sf::Mouse::isButtonPressed(sf::Mouse::Left);
}

bool IsRightMouseDown()
{
    return g_held != nullptr ? g_held->right : sf::Mouse::isButtonPressed(sf::Mouse::Right);
}

bool IsLeftPressEvent(const sf::Event& event)
{
    // sf::Event keeps its details in a union, so the type must be tested before mouseButton is
    // read.
    return event.type == sf::Event::MouseButtonPressed &&
           event.mouseButton.button == sf::Mouse::Left;
}

bool IsRightPressEvent(const sf::Event& event)
{
    return event.type == sf::Event::MouseButtonPressed &&
           event.mouseButton.button == sf::Mouse::Right;
}

bool IsKeyReleaseOf(sf::Event event, int code)
{
    // SFML gives keys it cannot identify the code -1, which would otherwise equal a `code` of -1.
    if (code == sf::Keyboard::Unknown || event.type != sf::Event::KeyReleased)
        return false;
    return event.key.code == code;
}
