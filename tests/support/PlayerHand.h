#pragma once

// A player's mouse on a game without a window or camera: the game's own cursor moved by hand,
// the held buttons, and an input fed the clicks as the main thread's event pass feeds them. The
// designations it makes are queued for the logic thread, as a player's are: they take effect
// at the next logic pass. One hand at a time: it stands in for the devices while it lives.

#include "core/HexGeometry.h"
#include "core/InputTests.h"
#include "shell/Clicker.h"
#include "shell/GameInput.h"
#include "shell/TileEngine.h"
#include "ui/hud/UI.h"

#include <SFML/Window/Event.hpp>

namespace testing_support {

class PlayerHand {
public:
    // The game was given a cursor (Clicker) and no camera.
    explicit PlayerHand(TileEngine& engine)
        : m_ui(*engine.GetPtrs().m_ui), m_clicker(*engine.GetPtrs().m_clicker)
    {
        SetHeldInput(&m_held);
        // A window reaching left of and above the map, whose edge cells are in it: without a
        // camera the desktop pixels are the world's.
        m_clicker.SetWindowState(sf::Vector2i(-1000, -1000), sf::Vector2u(10000, 10000), true);
        m_input.InitPtrs(engine.GetPtrs(), &engine, nullptr, &m_clicker);
    }
    ~PlayerHand() { SetHeldInput(nullptr); }
    PlayerHand(const PlayerHand&) = delete;
    PlayerHand& operator=(const PlayerHand&) = delete;

    // A click in the mouse mode as the mouse sends it: press, one move, release.
    void Click(int mode, sf::Vector2i cell)
    {
        m_ui.m_uiState.SetMouseMode(mode);
        m_clicker.MoveTo(TileToPixel(cell.x, cell.y) + sf::Vector2f(40, 40));
        m_held.left = true;
        Send(Button(sf::Event::MouseButtonPressed));
        sf::Event moved;
        moved.type = sf::Event::MouseMoved;
        moved.mouseMove.x = moved.mouseMove.y = 0;
        Send(moved);
        m_held.left = false;
        Send(Button(sf::Event::MouseButtonReleased));
    }

private:
    static sf::Event Button(sf::Event::EventType type)
    {
        sf::Event event;
        event.type = type;
        event.mouseButton.button = sf::Mouse::Left;
        event.mouseButton.x = event.mouseButton.y = 0;
        return event;
    }
    void Send(const sf::Event& event)
    {
        m_input.TrackCursorTile();
        m_input.HandleMouse(event);
    }

    UI& m_ui;
    Clicker& m_clicker;
    HeldInput m_held;
    GameInput m_input;
};

} // namespace testing_support
