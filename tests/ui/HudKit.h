#pragma once

// A HUD with its art in a window of the test's size and place, without a world: the widgets, the
// side menu, the bar, the column and the weather box, driven by the test's cursor and keys.

#include "WidgetKit.h"

#include "core/Counter.h"
#include "core/UIRequests.h"
#include "shell/KeyMap.h"
#include "shell/Options.h"
#include "ui/hud/UI.h"

#include <SFML/Window/Event.hpp>

#include <memory>

namespace hud_test {

inline Options TestOptions(float uiScale)
{
    return Options(0, 1280, 720, 0, 0, 0.f, uiScale, false, 60, false, false, false, false, false);
}

struct HudKit : widget_test::WidgetKit {
    Options options;
    KeyMap keys;
    Counter counter;
    UIRequests requests;
    EnginePtrs ptrs;
    std::unique_ptr<UI> ui;

    // A window of 1280 x 720 at (100, 50) unless asked otherwise.
    explicit HudKit(float uiScale = 1.f, sf::Vector2u size = {1280, 720},
                    sf::Vector2i position = {100, 50})
        : options(TestOptions(uiScale))
    {
        window.setSize(size);
        window.setPosition(position);
        window.setView(sf::View(sf::FloatRect(0, 0, float(size.x), float(size.y))));
        keys.Load(&store);
        camera.SetOptions(&options);
        ptrs.m_artManager = &art;
        ptrs.m_xmlStore = &store;
        ptrs.m_audio = &audio;
        ptrs.m_camera = &camera;
        ptrs.m_clicker = &clicker;
        ptrs.m_options = &options;
        ptrs.m_keyMap = &keys;
        ptrs.m_counter = &counter;
        ptrs.m_uiRequests = &requests;
        ui = std::make_unique<UI>();
        ptrs.m_ui = ui.get();
        ui->InitPtrs(ptrs, &camera, nullptr);
        ui->Init();
        ui->Layout();
    }

    UI& Hud() { return *ui; }
    // The window's top-left corner on the desktop: the UI view's origin.
    sf::Vector2f Origin() const { return sf::Vector2f(window.getPosition()); }
    // A left press over the HUD at the point, as the input routes it.
    void ClickAt(sf::Vector2f point)
    {
        clicker.MoveTo(point);
        ui->OnLeftRelease(&clicker);
        ui->Layout();
    }
    void ClickOn(const Button& button)
    {
        const sf::FloatRect box = button.GetGlobalBounds();
        ClickAt(sf::Vector2f(box.left + box.width / 2, box.top + box.height / 2));
    }
    void ReleaseKey(sf::Keyboard::Key key)
    {
        sf::Event event;
        event.type = sf::Event::KeyReleased;
        event.key = sf::Event::KeyEvent{key, false, false, false, false};
        ui->OnKeyPressed(event, &clicker);
    }
};

} // namespace hud_test
