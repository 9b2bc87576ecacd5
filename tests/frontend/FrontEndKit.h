#pragma once

// The game manager started in a fresh copy of the runtime folder, its menu driven as its loop
// drives it: window events through the state machine, then one pass of work and layout. The
// cursor and the held mouse button are the test's.

#include "core/InputTests.h"
#include "frontend/IntroState.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "shell/GM.h"
#include "shell/KeyMap.h"
#include "shell/Options.h"
#include "shell/TileEngine.h"
#include "ui/widgets/Button.h"

#include "support/LogLines.h"
#include "support/QuickStart.h"
#include "support/TempWorkDir.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace frontend_test {

// Replaces the first `from` in a data file of the folder by `to`; the text must be there.
inline void EditData(const testing_support::TempWorkDir& dir, const std::string& file,
                     const std::string& from, const std::string& to)
{
    std::string text = dir.ReadFile("data/" + file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    dir.WriteFile("data/" + file, text);
}

struct RuntimeCopy : testing_support::TempWorkDir {
    // `prepare` may replace data files before the game manager reads them.
    explicit RuntimeCopy(const std::function<void(const TempWorkDir&)>& prepare,
                         bool withShaders = true)
    {
        CopyRuntime("data");
        for (const char* folder : {"art", "fonts", "sound"}) {
            LinkRuntime(folder);
        }
        if (withShaders) {
            LinkRuntime("shaders");
        }
        if (prepare) {
            prepare(*this);
        }
    }
};

struct FrontEnd {
    RuntimeCopy dir;
    HeldInput held;
    GM gm;

    explicit FrontEnd(const std::function<void(const testing_support::TempWorkDir&)>& prepare = {},
                      bool withShaders = true)
        : dir(prepare, withShaders)
    {
        gm.Init();
        SetHeldInput(&held);
    }
    ~FrontEnd()
    {
        SetHeldInput(nullptr);
        gm.Shutdown();
    }

    // A small new game that hands the window back on its first frame, with the menu over it.
    void StartSmallGame()
    {
        gm.SetEngineHook([](TileEngine& engine) {
            engine.SetFrameHook([](TileEngine& game) {
                sf::Event escape;
                escape.type = sf::Event::KeyReleased;
                escape.key = {sf::Keyboard::Escape, false, false, false, false};
                game.InjectEvent(escape);
                game.SetFrameHook({});
            });
        });
        MapData map = QuickStartMap();
        map.m_size = sf::Vector2i(64, 32);
        map.m_seed = 7;
        gm.CreateEngine("", map, QuickStartTribe());
        gm.SetEngineHook({});
        Intro().ShowMainMenu();
        Intro().Setup(true);
        Pass();
    }

    IntroState& Intro() { return gm.GetIntroState(); }
    Options& Opts() { return *gm.GetOptions(); }
    Clicker& Cursor() { return *gm.GetClicker(); }

    // One window event, as the loop hands it over.
    void Send(const sf::Event& event)
    {
        Intro().UpdateHover(Cursor());
        Intro().ProcessInput(*gm.GetWindow(), event, Cursor(), *gm.GetCamera(), Opts());
    }
    // The rest of one loop pass: the state's work and the layout.
    void Pass()
    {
        Intro().Cycle(Opts(), Cursor(), *gm.GetKeyMap());
        gm.GetCamera()->Update();
        Intro().SetPosition(*gm.GetCamera());
    }
    void MoveTo(sf::Vector2f at)
    {
        Cursor().MoveTo(at);
        sf::Event move;
        move.type = sf::Event::MouseMoved;
        move.mouseMove.x = static_cast<int>(at.x);
        move.mouseMove.y = static_cast<int>(at.y);
        Send(move);
    }
    // A left press and release at the point.
    void ClickAt(sf::Vector2f at)
    {
        Cursor().MoveTo(at);
        held.left = true;
        Send(MouseEvent(sf::Event::MouseButtonPressed, at));
        held.left = false;
        Send(MouseEvent(sf::Event::MouseButtonReleased, at));
    }
    void Click(const Button* button)
    {
        ASSERT_NE(button, nullptr);
        const sf::FloatRect bounds = button->GetGlobalBounds();
        ClickAt(sf::Vector2f(bounds.left + 3, bounds.top + bounds.height / 2));
    }
    // The left button held from `from` and dragged to `to`.
    void Drag(sf::Vector2f from, sf::Vector2f to)
    {
        Cursor().MoveTo(from);
        held.left = true;
        Send(MouseEvent(sf::Event::MouseButtonPressed, from));
        MoveTo(to);
        held.left = false;
        Send(MouseEvent(sf::Event::MouseButtonReleased, to));
    }
    void Release(sf::Keyboard::Key key)
    {
        sf::Event event;
        event.type = sf::Event::KeyReleased;
        event.key = {key, false, false, false, false};
        Send(event);
    }
    void Type(const std::string& text)
    {
        for (char c : text) {
            sf::Event event;
            event.type = sf::Event::TextEntered;
            event.text.unicode = static_cast<sf::Uint32>(c);
            Send(event);
        }
    }
    // Clicks a menu entry of that state's value, then runs the pass that opens its screen.
    void Choose(int state)
    {
        for (const auto& entry : Intro().GetMenuList().GetItems()) {
            if (entry.value == state) {
                Click(entry.button);
            }
        }
        Pass();
    }

    std::string Log() const { return dir.ReadFile("log.txt"); }
    int LogCount(const std::string& text) const { return testing_support::CountLines(Log(), text); }

    static sf::Event MouseEvent(sf::Event::EventType type, sf::Vector2f at)
    {
        sf::Event event;
        event.type = type;
        event.mouseButton.button = sf::Mouse::Left;
        event.mouseButton.x = static_cast<int>(at.x);
        event.mouseButton.y = static_cast<int>(at.y);
        return event;
    }
};

} // namespace frontend_test
