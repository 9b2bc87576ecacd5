#pragma once

#include "ui/HandlerCalls.h"

#include <SFML/Graphics/Rect.hpp>

class Clicker;

// An open management panel (tribe, tasks, stocks...). It pauses the game while open. For now its
// background and the events it is handed; the panels come with the management work. Main thread,
// but for its existence, which the logic thread asks under uiMutex.
class ManagePanel {
public:
    explicit ManagePanel(const sf::IntRect& background = sf::IntRect()) : m_background(background)
    {
    }
    virtual ~ManagePanel() = default;
    // The point lies inside the panel's background.
    bool Contains(int x, int y) const { return m_background.contains(x, y); }
    // Sliders follow a held button; nothing else does.
    virtual void HandleMouseHeld(Clicker*) { m_calls.Record("HandleMouseHeld"); }
    void HandleEvent() { m_calls.Record("HandleEvent"); }

    HandlerCalls m_calls;

private:
    sf::IntRect m_background;
};
