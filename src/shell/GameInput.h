#pragma once

#include "shell/EnginePtrs.h"

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

namespace sf {
class RenderWindow;
}
class TileEngine;

// The running game's mouse and keyboard handler, on the main thread inside the game's event
// pass. For now it tracks the cell under the cursor and runs the quick-save and single-step
// hotkeys; the mouse modes, designations and hover texts come with the input work.
class GameInput {
public:
    void InitPtrs(const EnginePtrs& ptrs, TileEngine* engine, Camera* camera, Clicker* clicker);

    // Once per frame, before the events: the cursor's movement and the pressed cells.
    void TrackCursorTile();
    // First handler of every event.
    void HandleHotkeys(const sf::Event& event);
    // Every event while the cursor is inside the window.
    void HandleMouse(sf::RenderWindow& window, const sf::Event& event);
    // Once per frame, after the events and the camera keys.
    void UpdateHover(sf::RenderWindow& window);

private:
    // Tilde, while the options allow debugging: the debug panel, and every creature's goal tree
    // beside it.
    void ToggleDebug();

    bool m_paintAdds = true;         // polarity of the current paint drag
    sf::Vector2i m_dragAnchor{0, 0}; // first cell of the current paint drag
    sf::Vector2i m_lastWindowPos{-99, -99};
    Clicker* m_clicker = nullptr;
    TileEngine* m_engine = nullptr;
    Camera* m_camera = nullptr;
    EnginePtrs m_enginePtrs;
};
