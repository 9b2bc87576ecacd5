// The HUD's two panel slots: a manage button opens its panel afresh on its tab, diplomacy opens
// only once unlocked and then counts for the objective, map menus replace each other in menu
// mode on their layers.

#include "HudPanelKit.h"

#include "events/AchieveMg.h"
#include "events/Objective.h"
#include "objects/manager/GOM.h"
#include "panels/hud/MapMenu.h"
#include "panels/manage/StockPanel.h"
#include "panels/manage/TaskPanel.h"
#include "panels/side/SideSubMenu.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UIState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using hud_panel_test::HudPanelKit;

namespace {

// The tab of the open stock or task panel; -1 for any other.
int OpenTab(const UI& ui)
{
    if (const auto* tasks = dynamic_cast<const TaskPanel*>(ui.GetManagePanel()))
        return tasks->GetTab();
    if (const auto* stock = dynamic_cast<const StockPanel*>(ui.GetManagePanel()))
        return stock->GetTab();
    return -1;
}

} // namespace

// Whatever was open before, a manage button leaves the sub-menu and the map menu closed and its
// own panel open on the tab it always asks for: stock 0, tasks 1 (also over tasks on another tab).
TEST(PanelHosting, AManageButtonOpensItsPanelAfreshOnItsTab)
{
    struct Case {
        const char* name;
        std::function<void(HudPanelKit&)> before;
        const char* button;
        int tab;
    };
    const std::vector<Case> cases = {
        {"nothing open", [](HudPanelKit&) {}, "UIMStockPanel", StockPanel::eStock},
        {"stock open", [](HudPanelKit& w) { w.Hud().OpenStockPanel(StockPanel::ePiles); },
         "UIMTaskPanel", TaskPanel::eAllTasks},
        {"tasks on crafting", [](HudPanelKit& w) { w.Hud().OpenTaskPanel(TaskPanel::eCrafting); },
         "UIMTaskPanel", TaskPanel::eAllTasks},
        {"build sub-menu", [](HudPanelKit& w) { w.Hud().m_uiState.OpenSubMenu(UIState::eBuild); },
         "UIMTribePanel", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HudPanelKit w;
        UI& ui = w.Hud();
        ui.OpenCellMenu(5, 5, {}, w.Origin() + sf::Vector2f(300, 300), 0);
        c.before(w);
        ui.ProcessManageButton(c.button);
        ASSERT_NE(ui.GetManagePanel(), nullptr);
        EXPECT_EQ(ui.GetManagePanel()->GetName(), c.button);
        EXPECT_EQ(OpenTab(ui), c.tab);
        EXPECT_EQ(ui.m_uiState.GetSubMenu(), nullptr);
        EXPECT_EQ(ui.m_mapMenu, nullptr);
    }
}

// Diplomacy opens only when unlocked and no other panel is open; only then does the objective
// of opening it complete, and no other objective of its type.
TEST(PanelHosting, DiplomacyCountsForItsObjectiveOnlyWhenItOpens)
{
    struct Case {
        const char* name;
        bool unlocked;
        bool otherPanel;
        bool opens;
    };
    for (const Case& c : {Case{"unlocked", true, false, true}, Case{"locked", false, false, false},
                          Case{"over the tribe panel", true, true, false}}) {
        SCOPED_TRACE(c.name);
        HudPanelKit w;
        UI& ui = w.Hud();
        AchieveMg& achievements = w.k.world.Achievements();
        Achievement foreigners = Achievement::MakePanelOpened("TutForeigners");
        Achievement other = Achievement::MakePanelOpened("TutOther");
        achievements.InsertObjective(foreigners, EventGeneric(), 0);
        achievements.InsertObjective(other, EventGeneric(), 0);
        w.k.world.Tribe().SetDiplomacyUnlocked(c.unlocked);
        if (c.otherPanel)
            ui.OpenTribePanel();
        ui.OpenDiploPanel();
        w.k.world.Gom().ProcessRemovals(); // the completion is the logic thread's
        const ManagePanel* panel = ui.GetManagePanel();
        EXPECT_EQ(panel != nullptr && panel->GetName() == "UIMDiploPanel", c.opens);
        EXPECT_EQ(achievements.GetAchievementByID(foreigners.GetID()).IsCompleted(), c.opens);
        EXPECT_FALSE(achievements.GetAchievementByID(other.GetID()).IsCompleted());
    }
}

// Each opener replaces the open menu with its own kind, on layer 3 for the combat and contents
// menus, the given layer for a cell menu, and puts the mouse in menu mode; closing the menu
// leaves the mode to the caller.
TEST(PanelHosting, AMenuReplacesTheOpenOneInMenuMode)
{
    struct Case {
        const char* name;
        std::function<void(UI&, sf::Vector2f)> open;
        int kind;
        int layer;
    };
    const std::vector<Case> cases = {
        {"cell", [](UI& ui, sf::Vector2f at) { ui.OpenCellMenu(6, 6, {}, at, 3); },
         MapMenu::eCellList, 3},
        {"contents", [](UI& ui, sf::Vector2f at) { ui.OpenContentsMenu({}, at); },
         MapMenu::eContains, 3},
        {"select", [](UI& ui, sf::Vector2f at) { ui.OpenSelectMenu({}, at); }, MapMenu::eSelect, 3},
        {"target", [](UI& ui, sf::Vector2f at) { ui.OpenTargetMenu({}, at); },
         MapMenu::eSelectTarget, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HudPanelKit w;
        UI& ui = w.Hud();
        ui.OpenCellMenu(5, 5, {}, w.Origin() + sf::Vector2f(300, 300), 0);
        ui.m_uiState.SetMouseMode(UIState::ePoint);
        const sf::Vector2f at = w.Origin() + sf::Vector2f(500, 400);
        c.open(ui, at);
        ASSERT_NE(ui.m_mapMenu, nullptr);
        EXPECT_EQ(ui.m_mapMenu->GetKind(), c.kind);
        EXPECT_EQ(ui.m_mapMenu->GetLayer(), c.layer);
        EXPECT_EQ(ui.m_mapMenu->GetPosition(), at);
        EXPECT_EQ(ui.GetMouseMode(), UIState::eMapMenu);
        ui.CloseMapMenu();
        EXPECT_EQ(ui.m_mapMenu, nullptr);
        EXPECT_EQ(ui.GetMouseMode(), UIState::eMapMenu);
    }
}
