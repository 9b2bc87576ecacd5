#pragma once

#include <SFML/Window/Event.hpp>

// Key, mouse and event tests for the input code (main thread). The "held now" tests read the
// live device state, not the event queue, so they can disagree with the events of the same frame.
// A key code of -1 stands for no key.

bool IsShiftDown();
bool IsKeyDown(int code);
bool IsLeftMouseDown();
bool IsRightMouseDown();

bool IsLeftPressEvent(const sf::Event& event);
bool IsRightPressEvent(const sf::Event& event);
// A key-release event of exactly that key; -1 never matches, not even an unknown key's release.
bool IsKeyReleaseOf(sf::Event event, int code);
