// The bar along the top: its place, the speed buttons and keys, the manage buttons and their
// tips, the panels they open and the centred rectangle the panels take.

#include "HudKit.h"

#include <gtest/gtest.h>

using hud_test::HudKit;

namespace {

const Button& SpeedButton(UI& ui, int value)
{
    const Button* button = ui.m_manageBar.GetSpeedButtons().FindItem(value).button;
    EXPECT_NE(button, nullptr) << value;
    return *button;
}

const ButtonText& ManageButton(UI& ui, const std::string& name)
{
    const ButtonText* button = ui.m_manageBar.GetManageButtons().FindItem(name).button;
    EXPECT_NE(button, nullptr) << name;
    return *button;
}

} // namespace

// 1440 x 64 x s, centred on the window's top edge; a narrower window starts it at its left.
TEST(ManageBar, TheBarIsCentredOrStartsAtTheLeftEdge)
{
    struct Case {
        float scale;
        unsigned width;
        float left; // from the window's left edge
    };
    for (const Case& c : {Case{1.f, 1920, 240}, Case{0.5f, 1280, 280}, Case{1.f, 1280, 0}}) {
        SCOPED_TRACE(c.width);
        HudKit kit(c.scale, {c.width, 720});
        const sf::FloatRect bar = kit.Hud().m_manageBar.GetBounds();
        EXPECT_FLOAT_EQ(bar.width, 1440 * c.scale);
        EXPECT_FLOAT_EQ(bar.height, 64 * c.scale);
        EXPECT_FLOAT_EQ(bar.left, kit.Origin().x + c.left);
        EXPECT_FLOAT_EQ(bar.top, kit.Origin().y);
    }
}

// The panels take the "Back1440x810" rectangle, scaled once and centred.
TEST(ManageBar, TheCentredPanelRectangle)
{
    struct Case {
        sf::Vector2u window;
        float scale;
        sf::FloatRect rect; // from the window's corner
    };
    for (const Case& c : {Case{{1280, 720}, 1.f, {-80, -45, 1440, 810}},
                          Case{{1920, 1080}, 1.f, {240, 135, 1440, 810}},
                          Case{{1280, 720}, 0.5f, {280, 157, 720, 405}}}) {
        HudKit kit(c.scale, c.window);
        const sf::FloatRect rect = kit.Hud().GetCentredPanelRect();
        EXPECT_EQ(rect, sf::FloatRect(c.rect.left + kit.Origin().x, c.rect.top + kit.Origin().y,
                                      c.rect.width, c.rect.height));
    }
}

// A manage button opens its panel afresh in place of the open one and hides its badge; its
// button keeps the chosen look until the panel closes; an unknown name opens nothing.
TEST(ManageBar, ManageButtonsOpenTheirPanels)
{
    HudKit kit;
    UI& ui = kit.Hud();
    kit.ClickOn(ManageButton(ui, "UIMStockPanel"));
    ASSERT_NE(ui.GetManagePanel(), nullptr);
    EXPECT_EQ(ui.GetManagePanel()->GetName(), "UIMStockPanel");
    EXPECT_TRUE(ui.IsModalOpen());
    ui.m_manageBar.SetManageButtonAlert("UIMTaskPanel", true);
    kit.ClickOn(ManageButton(ui, "UIMTaskPanel"));
    EXPECT_EQ(ui.GetManagePanel()->GetName(), "UIMTaskPanel");
    EXPECT_FALSE(ui.m_manageBar.HasManageButtonAlert("UIMTaskPanel"));
    EXPECT_TRUE(ManageButton(ui, "UIMTaskPanel").IsDimmed());
    ui.OpenTaskPanel(2); // a panel is open: nothing changes
    EXPECT_EQ(ui.GetManagePanel()->GetName(), "UIMTaskPanel");

    ui.CloseManagePanel();
    EXPECT_FALSE(ui.IsModalOpen());
    EXPECT_FALSE(ManageButton(ui, "UIMTaskPanel").IsDimmed());
    ui.ProcessManageButton("UIMNoSuchPanel");
    EXPECT_EQ(ui.GetManagePanel(), nullptr);
    EXPECT_EQ(kit.LogCount("Process other button click not implemented yet"), 1);
    ui.OpenDiploPanel(); // no tribe, so no diplomacy
    EXPECT_EQ(ui.GetManagePanel(), nullptr);
}

// The panel's close button closes it; Escape is the engine's (tested with the game).
TEST(ManageBar, ThePanelsCloseButtonClosesIt)
{
    HudKit kit;
    UI& ui = kit.Hud();
    kit.ReleaseKey(sf::Keyboard::I);
    ASSERT_NE(ui.GetManagePanel(), nullptr);
    const sf::FloatRect rect = ui.GetCentredPanelRect();
    kit.MoveTo(rect.left + rect.width - 32, rect.top + 32); // the "ButtonX"
    sf::Event press;
    press.type = sf::Event::MouseButtonPressed;
    press.mouseButton = sf::Event::MouseButtonEvent{sf::Mouse::Left, 0, 0};
    // As the input routes a press inside the panel: the panel's click, then the UI's event pass,
    // which deletes a closed panel.
    ui.ForwardEventToManagePanel(&kit.clicker, press);
    ui.OnEvent(&kit.clicker, press);
    EXPECT_EQ(ui.GetManagePanel(), nullptr);
}

// Hovering a manage button shows its tip, its badge the alert text, each with the shortcut.
TEST(ManageBar, TipsAndBadgeTipsNameTheShortcut)
{
    HudKit kit;
    UI& ui = kit.Hud();
    ui.m_manageBar.SetManageButtonAlert("UIMTaskPanel", true);
    ui.Layout();
    const ButtonText& tasks = ManageButton(ui, "UIMTaskPanel");
    const sf::FloatRect badge = tasks.GetOverlayBounds();
    kit.MoveTo(badge.left + badge.width / 2, badge.top + badge.height / 2);
    ui.UpdateTooltips(&kit.clicker);
    EXPECT_EQ(ui.GetTooltips().back(), tasks.GetName() + " (Shortcut: J)");
    kit.MoveTo(tasks.GetGlobalBounds().left + 8, tasks.GetGlobalBounds().top + 8);
    ui.UpdateTooltips(&kit.clicker);
    EXPECT_EQ(ui.GetTooltips().back(), tasks.GetTip() + " (Shortcut: J)");
    const Button& pause = SpeedButton(ui, -1);
    kit.MoveTo(pause.GetGlobalBounds().left + 8, pause.GetGlobalBounds().top + 8);
    ui.UpdateTooltips(&kit.clicker);
    EXPECT_EQ(ui.GetTooltips().back(), pause.GetTip() + " (Shortcut: Space)");
}

// The speed buttons carry the sheet's rates, a missing "FPS" reads 0, and the disabled flag set
// from any thread reaches the buttons at the next update.
TEST(ManageBar, SpeedButtonsFollowTheSheetAndTheDisabledFlag)
{
    HudKit kit;
    UI& ui = kit.Hud();
    EXPECT_EQ(ui.m_manageBar.GetSpeedButtons().GetValues(), std::vector<int>({-1, 30, 60, 120}));
    ui.m_manageBar.SetSpeedButtonsDisabled(true);
    EXPECT_FALSE(SpeedButton(ui, 30).IsDisabled());
    ui.Update(0.f);
    for (int value : {-1, 30, 60, 120})
        EXPECT_TRUE(SpeedButton(ui, value).IsDisabled()) << value;
    ui.m_manageBar.SetSpeedButtonsDisabled(false);
    ui.Update(0.f);
    EXPECT_FALSE(SpeedButton(ui, 60).IsDisabled());
}
