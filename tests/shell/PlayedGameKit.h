#pragma once

// A game in the game's own window, played as a person plays it and ticked by the test: the game
// manager's services (window, art, camera, cursor, key map) in a fresh copy of the runtime, the
// pointer moved over the window, the buttons and keys held, and every press, motion and release
// handed to the engine's own event pass (the input, then the HUD). The logic passes run when the
// player lets time go by, on a clock the test moves: 30 ticks to the second. Needs a display.

#include "core/HexGeometry.h"
#include "core/InputTests.h"
#include "frontend/IntroPanel.h"
#include "frontend/IntroState.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "shell/GM.h"
#include "shell/KeyMap.h"
#include "shell/TileEngine.h"
#include "support/PointerEvents.h"
#include "support/TempWorkDir.h"
#include "ui/hud/UI.h"
#include "ui/widgets/Button.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Mouse.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace played_test {

constexpr int kTicksPerSecond = 30;

inline sf::Vector2f Middle(const sf::FloatRect& box)
{
    return sf::Vector2f(box.left + box.width / 2, box.top + box.height / 2);
}

struct PlayedGame {
    testing_support::TempWorkDir dir;
    HeldInput held;
    GM gm;
    sf::Time now = sf::Time::Zero;
    std::unique_ptr<TileEngine> engine;

    PlayedGame()
    {
        dir.StageGame();
        gm.Init();
        SetHeldInput(&held);
    }
    ~PlayedGame()
    {
        if (engine)
            engine->DeleteAll();
        SetHeldInput(nullptr);
        gm.Shutdown();
    }

    sf::RenderWindow& Window() const { return *gm.GetWindow(); }
    Camera& View() const { return *gm.GetCamera(); }
    UI& Hud() const { return *engine->GetPtrs().m_ui; }
    const EnginePtrs& Ptrs() const { return engine->GetPtrs(); }

    // The pointer over a desktop point (the HUD's coordinates include the window's place).
    void PointAt(sf::Vector2f desktop)
    {
        sf::Mouse::setPosition(sf::Vector2i(std::lround(desktop.x), std::lround(desktop.y)) -
                                   Window().getPosition(),
                               Window());
    }
    // The desktop point of a cell's middle, through the camera.
    sf::Vector2f CellPoint(sf::Vector2i cell) const
    {
        const sf::Vector2f world = TileToPixel(cell.x, cell.y) + sf::Vector2f(32, 32);
        return (world - View().GetViewTopLeft()) / View().GetZoom() +
               sf::Vector2f(View().GetWindowPosition());
    }

    sf::Event Button(sf::Event::EventType type, sf::Mouse::Button button) const
    {
        return testing_support::ButtonAtPointer(type, Window(), button);
    }
    static sf::Event Key(sf::Event::EventType type, sf::Keyboard::Key key)
    {
        sf::Event event;
        event.type = type;
        event.key = sf::Event::KeyEvent{key, false, false, false, false};
        return event;
    }
    static sf::Event Moved()
    {
        sf::Event event;
        event.type = sf::Event::MouseMoved;
        event.mouseMove = sf::Event::MouseMoveEvent{0, 0};
        return event;
    }

    // --- the front end, as the game manager's loop runs it

    void MenuEvent(const sf::Event& event)
    {
        Clicker& cursor = *gm.GetClicker();
        cursor.FollowMouse(Window());
        gm.GetIntroState().UpdateHover(cursor);
        gm.GetIntroState().ProcessInput(Window(), event, cursor, *gm.GetCamera(), *gm.GetOptions());
    }
    void MenuPass()
    {
        IntroState& intro = gm.GetIntroState();
        intro.Cycle(*gm.GetOptions(), *gm.GetClicker(), *gm.GetKeyMap());
        gm.GetCamera()->Update();
        intro.SetPosition(*gm.GetCamera());
    }
    void MenuClick(const ::Button* button)
    {
        ASSERT_NE(button, nullptr);
        PointAt(Middle(button->GetGlobalBounds()));
        held.left = true;
        MenuEvent(Button(sf::Event::MouseButtonPressed, sf::Mouse::Left));
        held.left = false;
        MenuEvent(Button(sf::Event::MouseButtonReleased, sf::Mouse::Left));
        MenuPass();
    }
    // "New Game" on the main menu, then "Yes" on the first-time prompt: the tutorial world.
    void AnswerThePromptYes()
    {
        MenuPass();
        for (const auto& entry : gm.GetIntroState().GetMenuList().GetItems()) {
            if (entry.value == IntroMenuState::eNewGame)
                MenuClick(entry.button);
        }
        IntroPanel* prompt = gm.GetIntroState().GetPrompt();
        ASSERT_NE(prompt, nullptr) << "no first-time prompt";
        MenuPass();
        MenuClick(prompt->GetButton1());
        ASSERT_TRUE(gm.IsNewGameRequested());
    }

    // --- the running game

    // The game the front end asked for (or the one given), set up and initialised as the game
    // manager starts it, on the test's clock and without its loops.
    void StartGame() { StartGame(gm.GetMapData(), gm.GetTribeData()); }
    void StartGame(const MapData& map, const TribeData& tribe)
    {
        gm.SetNewGameRequested(false);
        engine = std::make_unique<TileEngine>([this] { return now; });
        engine->Setup(gm.GetXMLStore(), gm.GetArtManager(), gm.GetAudio(), gm.GetWindow(),
                      gm.GetCamera(), gm.GetClicker(), gm.GetOptions(), gm.GetToolTip(), &gm,
                      gm.GetKeyMap());
        engine->Init(false, "", map, tribe);
        engine->SetUpdateFPSTarget(0);
        engine->SetRunning(true);
        Frame();
        Frame(); // panels show from their second layout
    }

    // One main-thread pass: the events waiting, the HUD.
    void Frame() { engine->ProcessFrame(); }
    void Send(const sf::Event& event)
    {
        engine->InjectEvent(event);
        Frame();
    }
    // `ticks` logic passes at 30 to the second, with a frame after every tenth.
    void Play(int ticks)
    {
        for (int i = 0; i < ticks; ++i) {
            now += sf::seconds(1.f / kTicksPerSecond);
            engine->LogicPass();
            if (i % 10 == 9)
                Frame();
        }
        Frame();
    }

    void MoveTo(sf::Vector2f desktop)
    {
        PointAt(desktop);
        Send(Moved());
    }
    void Press(sf::Mouse::Button button = sf::Mouse::Left)
    {
        (button == sf::Mouse::Left ? held.left : held.right) = true;
        Send(Button(sf::Event::MouseButtonPressed, button));
    }
    void Release(sf::Mouse::Button button = sf::Mouse::Left)
    {
        (button == sf::Mouse::Left ? held.left : held.right) = false;
        Send(Button(sf::Event::MouseButtonReleased, button));
    }
    // A click where the pointer is moved to: press and release, no motion between.
    void ClickAt(sf::Vector2f desktop, sf::Mouse::Button button = sf::Mouse::Left)
    {
        MoveTo(desktop);
        Press(button);
        Release(button);
    }
    void ClickOn(const ::Button* button)
    {
        ASSERT_NE(button, nullptr);
        ClickAt(Middle(button->GetGlobalBounds()));
    }
    void ClickCell(sf::Vector2i cell, sf::Mouse::Button button = sf::Mouse::Left)
    {
        ClickAt(CellPoint(cell), button);
    }
    // A key pressed and released.
    void Tap(sf::Keyboard::Key key)
    {
        Send(Key(sf::Event::KeyPressed, key));
        Send(Key(sf::Event::KeyReleased, key));
    }
    // The key the key map gives the action.
    void TapAction(const std::string& action)
    {
        Tap(static_cast<sf::Keyboard::Key>(gm.GetKeyMap()->GetKey(action)));
    }

    // The window drawn once and saved as <name>.png, in the folder DOZ_HUD_SHOTS names or the
    // test's own.
    void Shoot(const std::string& name)
    {
        engine->Draw();
        sf::Texture shot;
        if (!shot.create(Window().getSize().x, Window().getSize().y))
            return;
        shot.update(Window());
        const char* folder = std::getenv("DOZ_HUD_SHOTS");
        shot.copyToImage().saveToFile((folder != nullptr ? folder : dir.Path()) + "/" + name +
                                      ".png");
    }
};

} // namespace played_test
