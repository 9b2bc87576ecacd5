#pragma once

#include "panels/manage/ManagePanel.h"
#include "ui/hud/HandlerCalls.h"

#include <SFML/Graphics/Rect.hpp>

#include <memory>

namespace testing_support {

// A management panel over a rectangle of the test's choosing (a headless HUD has no picture to
// size it) that reports each call the UI makes, on top of the base behaviour.
class TestPanel : public ManagePanel {
public:
    explicit TestPanel(const sf::FloatRect& rect = sf::FloatRect(0, 0, 1440, 810)) : m_rect(rect) {}

    void SetPosition() override
    {
        PlaceBackground(m_rect, 1.f);
        m_calls.Record("SetPosition");
    }
    void ProcessEvent(Clicker*, const sf::Event&) override { m_calls.Record("ProcessEvent"); }
    void HandleClick(Clicker* clicker) override
    {
        ManagePanel::HandleClick(clicker);
        m_calls.Record("HandleClick");
    }
    void HandleMouseHeld(Clicker*) override { m_calls.Record("HandleMouseHeld"); }
    void HandleRightClick(Clicker* clicker) override
    {
        ManagePanel::HandleRightClick(clicker);
        m_calls.Record("HandleRightClick");
    }
    void Update(Clicker*) override { m_calls.Record("Update"); }
    void Refresh() override { m_calls.Record("Refresh"); }

    HandlerCalls m_calls;

private:
    sf::FloatRect m_rect;
};

// Opens a test panel over the rectangle in the HUD, initialised with the HUD's engine record.
template <class Hud>
TestPanel& OpenTestPanel(Hud& hud, const sf::FloatRect& rect = sf::FloatRect(0, 0, 1440, 810))
{
    auto panel = std::make_unique<TestPanel>(rect);
    panel->Init(hud.m_enginePtrs);
    TestPanel& opened = *panel;
    hud.OpenManagePanel(std::move(panel));
    return opened;
}

} // namespace testing_support
