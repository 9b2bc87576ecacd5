#pragma once

// A headless running game with a cursor, held buttons and keys the test sets, and a GameInput of
// its own that the test feeds events as the main thread's event pass would.

#include "EngineKit.h"

#include "core/HexGeometry.h"
#include "core/InputTests.h"
#include "objects/core/VGO.h"
#include "shell/Audio.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "shell/GameInput.h"
#include "support/TestWorld.h"

#include <SFML/Window/Event.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace input_test {

inline sf::Event MouseEvent(sf::Event::EventType type, sf::Mouse::Button button)
{
    sf::Event event;
    event.type = type;
    event.mouseButton.button = button;
    event.mouseButton.x = event.mouseButton.y = 0;
    return event;
}

inline sf::Event MovedEvent()
{
    sf::Event event;
    event.type = sf::Event::MouseMoved;
    event.mouseMove.x = event.mouseMove.y = 0;
    return event;
}

// A 32 x 16 map of the default type: dry land with its ground kinds.
inline MapData InputMap(bool river = false)
{
    return testing_support::Settings(32, 16, "Default", 1234, river);
}

// The centre of the cell's picture, in the headless game's world (= desktop) pixels.
inline sf::Vector2f CellCentre(int column, int row)
{
    return TileToPixel(column, row) + sf::Vector2f(40, 40);
}

// A desktop point on `cell` inside the object's picture, searched pixel by pixel.
inline sf::Vector2f PointOnCellOver(const VGO& object, sf::Vector2i cell)
{
    const sf::FloatRect picture = object.GetDrawRect();
    for (float x = picture.left + 1; x < picture.left + picture.width; x += 1) {
        for (float y = picture.top + 1; y < picture.top + picture.height; y += 1) {
            if (PixelToTile(x, y) == cell)
                return sf::Vector2f(x, y);
        }
    }
    ADD_FAILURE() << "no point of the cell lies on the picture";
    return sf::Vector2f();
}

struct InputKit {
    // Before the game, which they outlive.
    Audio audio;
    std::unique_ptr<Clicker> clicker;
    HeldInput held;
    engine_test::EngineKit kit;
    GameInput input;

    // On the hand-moved clock unless `wallClock`.
    explicit InputKit(const MapData& map = InputMap(), bool allowDebug = true,
                      bool wallClock = false)
    {
        SetHeldInput(&held);
        kit.options->allowDebug = allowDebug;
        clicker = std::make_unique<Clicker>(nullptr, &audio, nullptr);
        // A window reaching left of and above the map, whose edge cells are in it.
        clicker->SetWindowState(sf::Vector2i(-1000, -1000), sf::Vector2u(10000, 10000), true);
        kit.engine = wallClock ? std::make_unique<TileEngine>()
                               : std::make_unique<TileEngine>([this] { return kit.now; });
        kit.engine->Setup(kit.store.get(), nullptr, &audio, nullptr, nullptr, clicker.get(),
                          kit.options.get(), nullptr, nullptr, &kit.keys);
        kit.engine->Init(false, "", map, TribeData());
        testing_support::FinishEventsPanels(kit.Hud()); // the first win step's panel
        input.InitPtrs(kit.Ptrs(), kit.engine.get(), nullptr, clicker.get());
        audio.RecordWorldCalls(true);
    }
    ~InputKit() { SetHeldInput(nullptr); }

    UI& Hud() { return kit.Hud(); }
    void SetMode(int mode) { Hud().m_uiState.SetMouseMode(mode); }
    void MoveTo(sf::Vector2f point) { clicker->MoveTo(point); }
    void MoveToCell(int column, int row) { MoveTo(CellCentre(column, row)); }

    // The frame's start, then the event, as the event pass runs them.
    void Send(const sf::Event& event)
    {
        input.TrackCursorTile();
        input.HandleMouse(event);
    }
    void LeftPress()
    {
        held.left = true;
        Send(MouseEvent(sf::Event::MouseButtonPressed, sf::Mouse::Left));
    }
    void LeftRelease()
    {
        held.left = false;
        Send(MouseEvent(sf::Event::MouseButtonReleased, sf::Mouse::Left));
    }
    void RightPress()
    {
        held.right = true;
        Send(MouseEvent(sf::Event::MouseButtonPressed, sf::Mouse::Right));
    }
    void RightRelease()
    {
        held.right = false;
        Send(MouseEvent(sf::Event::MouseButtonReleased, sf::Mouse::Right));
    }
    void Move() { Send(MovedEvent()); }
    void DragToCell(int column, int row)
    {
        MoveToCell(column, row);
        Move();
    }
    // A press on the cell, one held-button move on each cell, and the release.
    void Drag(const std::vector<sf::Vector2i>& cells)
    {
        MoveToCell(cells.front().x, cells.front().y);
        LeftPress();
        for (const sf::Vector2i& cell : cells)
            DragToCell(cell.x, cell.y);
        LeftRelease();
    }
    void Click(int column, int row)
    {
        MoveToCell(column, row);
        LeftPress();
        LeftRelease();
    }
    // One logic tick: the object manager runs the queued requests.
    void Tick() { kit.engine->Update(); }

    std::vector<std::string> TakeSounds() { return audio.TakeUISounds(); }
    std::vector<std::string> Tooltips() { return Hud().GetTooltips(); }
};

} // namespace input_test
