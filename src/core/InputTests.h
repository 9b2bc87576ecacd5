#pragma once

#include <SFML/Window/Event.hpp>

#include <set>

// Key, mouse and event tests for the input code (main thread). The "held now" tests read the
// live device state, not the event queue, so they can disagree with the events of the same frame.
// A key code of -1 stands for no key.

// What a headless game or a test holds in place of the live devices.
struct HeldInput {
    bool left = false;
    bool right = false;
    std::set<int> keys; // key codes held
};
// While set, the "held now" tests read this record instead of the devices; null restores them.
// The record must outlive its use.
void SetHeldInput(const HeldInput* held);

bool IsShiftDown();
bool IsKeyDown(int code);
bool IsLeftMouseDown();
bool IsRightMouseDown();

bool IsLeftPressEvent(const sf::Event& event);
bool IsRightPressEvent(const sf::Event& event);
// A key-release event of exactly that key; -1 never matches, not even an unknown key's release.
bool IsKeyReleaseOf(sf::Event event, int code);
