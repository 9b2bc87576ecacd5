// The side menu: the buttons the UI sheet names, the mode each enters with its texts, overlay
// and cursor, leaving a mode by its button again, the layout and the shortcuts.

#include "HudKit.h"

#include "core/XMLReaders.h"

#include <gtest/gtest.h>

#include <algorithm>

using hud_test::HudKit;

namespace {

const Button& SideButton(UI& ui, int mode)
{
    const Button* button = ui.m_uiState.GetButtons().FindItem(mode).button;
    EXPECT_NE(button, nullptr) << mode;
    return *button;
}

} // namespace

// Each side button, clicked where the layout put it, enters its mode with the texts, overlay and
// cursor of the mode; the same button again goes back to select mode.
TEST(UIState, EachSideButtonEntersItsModeAndLeavesItAgain)
{
    struct Case {
        int mode;
        const char* title;
        const char* overlay;
        const char* cursor; // the "stateToImage" text
    };
    const Case cases[] = {
        {2, "Fire Mode", "Flammable", "TaskStartFire"},
        {3, "Extract Mode", "Extractable", "TaskExtract"},
        {4, "Butcher Mode", "Butcherable", "TaskButcher"},
        {8, "Gather Mode", "Harvestable", "TaskGather"},
        {9, "Meeting Mode", "Height", "CursorMeeting"},
        {10, "Cancel Task Mode", "", "CursorCancel"},
        {25, "Store Mode", "Stockable", "TaskStockpile"},
        {26, "Reset Trap Mode", "ResetableTraps", "TaskResetTrap"},
    };
    HudKit kit;
    UI& ui = kit.Hud();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        kit.ClickOn(SideButton(ui, c.mode));
        EXPECT_EQ(ui.GetMouseMode(), c.mode);
        EXPECT_EQ(ui.GetModeText(), c.title);
        EXPECT_EQ(ui.GetModeHint(), "Right-click to exit");
        EXPECT_EQ(ui.m_dataOverlay.GetMode(), c.overlay);
        EXPECT_EQ(kit.clicker.GetCursorImage(), c.cursor);
        EXPECT_TRUE(SideButton(ui, c.mode).IsDimmed());
        kit.ClickOn(SideButton(ui, c.mode));
        EXPECT_EQ(ui.GetMouseMode(), 1);
        EXPECT_EQ(ui.m_dataOverlay.GetMode(), "");
        EXPECT_FALSE(SideButton(ui, c.mode).IsDimmed());
    }
    EXPECT_EQ(kit.LogCount("Clicked same state"), static_cast<int>(std::size(cases)));
}

// Build and designate open their sub-menu; another sub-menu mode replaces it, so exactly one is
// open; craft opens the task panel, and leaving craft mode closes it.
TEST(UIState, SubMenusReplaceEachOtherAndCraftOpensTheTaskPanel)
{
    HudKit kit;
    UI& ui = kit.Hud();
    kit.ClickOn(SideButton(ui, 6));
    ASSERT_NE(ui.m_uiState.GetSubMenu(), nullptr);
    EXPECT_EQ(ui.m_uiState.GetSubMenu()->GetPage(), 6);
    kit.ClickOn(SideButton(ui, 3));
    ASSERT_NE(ui.m_uiState.GetSubMenu(), nullptr);
    EXPECT_EQ(ui.m_uiState.GetSubMenu()->GetPage(), 3);
    kit.ClickOn(SideButton(ui, 14));
    EXPECT_EQ(ui.m_uiState.GetSubMenu()->GetPage(), 14);
    EXPECT_EQ(ui.GetModeText(), "Designate Mode");

    kit.ClickOn(SideButton(ui, 24));
    ASSERT_NE(ui.GetManagePanel(), nullptr);
    EXPECT_EQ(ui.GetManagePanel()->GetName(), "UIMTaskPanel");
    EXPECT_EQ(ui.m_uiState.GetSubMenu(), nullptr);
    ui.m_uiState.ResetToSelect();
    EXPECT_EQ(ui.GetManagePanel(), nullptr);
    ui.OpenTribePanel();
    kit.ClickOn(SideButton(ui, 2));
    ui.m_uiState.ResetToSelect(); // leaving another mode keeps the panel
    EXPECT_NE(ui.GetManagePanel(), nullptr);
}

// The panel is 72 x (68 (n + 1) + 4) x s, vertically centred 28 x s from the window's left (at
// the top when it is taller than the window), the buttons in data order 68 x s apart and the
// combat button in the slot after them.
TEST(UIState, TheMenuIsLaidOutFromItsButtonCount)
{
    for (const float s : {1.f, 0.8f}) {
        SCOPED_TRACE(s);
        HudKit kit(s);
        UI& ui = kit.Hud();
        const auto& items = ui.m_uiState.GetButtons().GetItems();
        ASSERT_EQ(items.size(), 11u);
        const std::list<std::string> names =
            ReadCCValuesGivenAtt(kit.store.m_uiSheet, "buttons", "type", "normal");
        ASSERT_EQ(names.size(), items.size());
        const float h = 68.f * 12 + 4;
        const sf::FloatRect panel = ui.m_uiState.GetBounds();
        EXPECT_FLOAT_EQ(panel.width, 72 * s);
        EXPECT_FLOAT_EQ(panel.height, h * s);
        EXPECT_FLOAT_EQ(panel.left, kit.Origin().x + 28 * s);
        EXPECT_FLOAT_EQ(panel.top,
                        kit.Origin().y + std::max(0, static_cast<int>((720 - h * s) / 2)));
        auto name = names.begin();
        for (std::size_t k = 0; k < items.size(); ++k, ++name) {
            EXPECT_EQ(items[k].button->GetData(), *name);
            EXPECT_FLOAT_EQ(items[k].button->GetPosition().y, panel.top + (4 + 68.f * k) * s);
        }
        EXPECT_FLOAT_EQ(ui.m_uiState.GetCombatButton()->GetPosition().y,
                        panel.top + (4 + 68.f * 11) * s);
    }
}

// Tips end in the shortcut; before the meeting point only its button and key work.
TEST(UIState, TipsNameTheShortcutAndTheRestrictionHoldsTheKeys)
{
    HudKit kit(1.f, {1280, 1000}); // the whole menu clear of the manage bar
    UI& ui = kit.Hud();
    const Button& fire = SideButton(ui, 2);
    const sf::FloatRect box = fire.GetGlobalBounds();
    kit.MoveTo(box.left + 4, box.top + 4);
    ui.UpdateTooltips(&kit.clicker);
    ASSERT_FALSE(ui.GetTooltips().empty());
    EXPECT_EQ(ui.GetTooltips().back(), fire.GetTip() + " (Shortcut: F)");

    ui.m_uiState.SetOnlyButtonEnabled(9);
    ui.Update(0.f);
    EXPECT_TRUE(fire.IsDisabled());
    EXPECT_FALSE(SideButton(ui, 9).IsDisabled());
    kit.ReleaseKey(sf::Keyboard::F);
    EXPECT_EQ(ui.GetMouseMode(), 1);
    kit.ClickOn(fire);
    EXPECT_EQ(ui.GetMouseMode(), 1);
    kit.ReleaseKey(sf::Keyboard::M);
    EXPECT_EQ(ui.GetMouseMode(), 9);

    ui.m_uiState.EnableAllButtons(); // the meeting point is placed
    ui.Update(0.f);
    EXPECT_FALSE(fire.IsDisabled());
    kit.ReleaseKey(sf::Keyboard::F);
    EXPECT_EQ(ui.GetMouseMode(), 2);
}
