#pragma once

// The management panels with widgets: a 1440 x 810 window (the panels' reference size), the
// staged art and fonts, the player's tribe on a small map, the HUD given the window's camera,
// and a cursor the test moves. Clicks reach the open panel as the input routes a left press.

#include "support/TestWorld.h"

#include "core/InputTests.h"
#include "creatures/FamilyParams.h"
#include "creatures/Human.h"
#include "objects/core/ObjInitParams.h"
#include "shell/ArtManager.h"
#include "shell/Audio.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "shell/Options.h"
#include "ui/hud/UI.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/ButtonText.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <memory>
#include <string>
#include <vector>

namespace manage_test {

using testing_support::TestWorld;

inline sf::Event LeftPress()
{
    sf::Event event;
    event.type = sf::Event::MouseButtonPressed;
    event.mouseButton = sf::Event::MouseButtonEvent{sf::Mouse::Left, 0, 0};
    return event;
}

inline sf::Event RightPress()
{
    sf::Event event = LeftPress();
    event.mouseButton.button = sf::Mouse::Right;
    return event;
}

inline sf::Event MouseMove()
{
    sf::Event event;
    event.type = sf::Event::MouseMoved;
    event.mouseMove = sf::Event::MouseMoveEvent{0, 0};
    return event;
}

struct ManageKit {
    sf::RenderWindow window{sf::VideoMode(1440, 810), "manage"};
    Options options{0, 1440, 810, 1, 1, 0.5f, 1.f, false, 0, false, false, false, false, true};
    std::unique_ptr<ArtManager> art; // outlives the world whose widgets use it
    TestWorld world{TestWorld::TribesStart(20, 16)};
    Audio audio;
    Camera camera{&window, nullptr};
    std::unique_ptr<Clicker> clicker;

    explicit ManageKit(float uiScale = 1.f)
    {
        options.uiScale = uiScale;
        world.dir.LinkRuntime("art");
        world.dir.LinkRuntime("fonts");
        art = std::make_unique<ArtManager>();
        art->Init(&world.Store());
        world.SetArt(art.get());
        world.SetOptions(&options);
        camera.SetOptions(&options);
        clicker = std::make_unique<Clicker>(art.get(), &audio, &camera);
        EnginePtrs ptrs = world.Ptrs();
        ptrs.m_clicker = clicker.get();
        Hud().InitPtrs(ptrs, &camera, nullptr);
        Hud().Init();
    }
    ~ManageKit() { Hud().CloseManagePanel(); }

    UI& Hud() { return world.Hud(); }
    // An adult tribe member founding its own family.
    boost::shared_ptr<Human> Member(int x, int y)
    {
        return Human::Create(ObjInitParams(x, y, "Homo", "Human", world.Ptrs()),
                             FamilyParams{nullptr, 20, true});
    }
    // The row of the list whose value is that, null when none.
    template <class List, class Value> static ButtonText* RowOf(const List& list, const Value& v)
    {
        return list.FindItem(v).button;
    }
    // The row of the list with that label, null when none.
    template <class List> static ButtonText* RowLabelled(const List& list, const std::string& l)
    {
        for (const auto& entry : list.GetItems())
            if (entry.button != nullptr && entry.button->GetLabel() == l)
                return entry.button;
        return nullptr;
    }
    template <class List> static std::vector<std::string> Labels(const List& list)
    {
        std::vector<std::string> labels;
        for (const auto& entry : list.GetItems())
            labels.push_back(entry.button != nullptr ? entry.button->GetLabel() : "");
        return labels;
    }
    ManagePanel* Panel() { return Hud().GetManagePanel(); }
    template <class T> T& PanelAs() { return dynamic_cast<T&>(*Panel()); }

    // A left press at the point: forwarded to the panel when inside (as the input does), then
    // the UI's own event pass, which deletes a closed panel.
    void ClickAt(sf::Vector2f point)
    {
        clicker->MoveTo(point);
        Press(LeftPress());
    }
    void RightClickAt(sf::Vector2f point)
    {
        clicker->MoveTo(point);
        Press(RightPress());
    }
    void ClickOn(const Button& button) { ClickAt(Middle(button)); }
    // The cursor moves to the point: the panel's event pass, then the hover pass.
    void HoverAt(sf::Vector2f point)
    {
        clicker->MoveTo(point);
        Hud().OnEvent(clicker.get(), MouseMove());
        Hud().UpdateTooltips(clicker.get());
    }
    // The main thread's frame: the HUD's requests, then the panel's refresh.
    void Frame() { Hud().Update(0.f); }
    // The logic thread's pass that runs the queued requests, then a frame.
    void PassAndFrame()
    {
        world.Gom().ProcessRemovals();
        Frame();
    }

    static sf::Vector2f Middle(const Button& button)
    {
        const sf::FloatRect b = button.GetGlobalBounds();
        return sf::Vector2f(b.left + b.width / 2, b.top + b.height / 2);
    }

private:
    void Press(const sf::Event& event)
    {
        const sf::Vector2f at = clicker->GetPosition();
        if (Panel() != nullptr && Panel()->Contains(static_cast<int>(at.x), static_cast<int>(at.y)))
            Hud().ForwardEventToManagePanel(clicker.get(), event);
        Hud().OnEvent(clicker.get(), event);
    }
};

} // namespace manage_test
