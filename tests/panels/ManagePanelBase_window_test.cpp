#include "ManageKit.h"

#include "panels/hud/MapMenu.h"
#include "panels/manage/TaskPanel.h"
#include "panels/query/QueryPanel.h"
#include "panels/query/QuerySelection.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <memory>

using manage_test::ManageKit;

namespace {

struct BoxQuery : QueryPanel {
    explicit BoxQuery(const sf::FloatRect& box) : m_box(box) {}
    bool IsMouseOver(sf::Vector2f point) const override { return m_box.contains(point); }
    sf::FloatRect m_box;
};

} // namespace

// The close button stands 8 window pixels in from the background's top-right corner at every
// UI scale: a click 9 pixels in closes the panel, one 7 pixels in (the margin) does not.
TEST(ManagePanelBase, TheCloseButtonKeepsAnUnscaledMargin)
{
    for (float scale : {1.f, 2.f}) {
        SCOPED_TRACE(scale);
        ManageKit kit(scale);
        kit.Hud().OpenWeatherChart("Humidity");
        ASSERT_NE(kit.Panel(), nullptr);
        const sf::FloatRect rect = kit.Panel()->GetBounds();
        EXPECT_EQ(rect, kit.Hud().GetCentredPanelRect());
        EXPECT_FLOAT_EQ(rect.width, 1440 * scale);
        const float right = rect.left + rect.width;
        kit.ClickAt(sf::Vector2f(right - 7, rect.top + 9));
        kit.ClickAt(sf::Vector2f(right - 9, rect.top + 7));
        ASSERT_NE(kit.Panel(), nullptr);
        kit.ClickAt(sf::Vector2f(right - 9, rect.top + 9));
        EXPECT_EQ(kit.Panel(), nullptr);
    }
}

// A left click in the panel closes the query window and the map menu only when both are open
// and the cursor is on neither; a right click closes both and never the panel.
TEST(ManagePanelBase, ClicksCloseTheQueryWindowAndTheMapMenu)
{
    struct Case {
        const char* name;
        bool menu;
        bool onQuery;
        bool onMenu;
        bool closed;
    };
    for (const Case& c : {Case{"menu open, cursor on neither", true, false, false, true},
                          Case{"no menu", false, false, false, false},
                          Case{"cursor on the query window", true, true, false, false},
                          Case{"cursor on the menu", true, false, true, false}}) {
        SCOPED_TRACE(c.name);
        ManageKit kit;
        UI& ui = kit.Hud();
        ui.OpenWeatherChart("Humidity");
        ManagePanel* panel = kit.Panel();
        ASSERT_NE(panel, nullptr);
        // The panel stands where the window does on the desktop.
        const sf::Vector2f o(panel->GetBounds().left, panel->GetBounds().top);
        const sf::FloatRect queryBox(o.x + 500, o.y + 100, 100, 100);
        ui.m_manageBar.ShowQueryPanel(std::make_unique<BoxQuery>(queryBox), QuerySelection());
        if (c.menu)
            ui.m_mapMenu =
                MapMenu::CreateCellMenu(kit.world.Ptrs(), 5, 5, {}, {}, o.x + 700, o.y + 100);
        sf::Vector2f cursor = o + sf::Vector2f(300, 300);
        if (c.onQuery)
            cursor = o + sf::Vector2f(550, 150);
        if (c.onMenu) {
            const auto ground = ui.m_mapMenu->GetActions().FindItem(MapMenu::kGroundAction);
            ASSERT_NE(ground.button, nullptr);
            cursor = ManageKit::Middle(*ground.button);
        }
        kit.clicker->MoveTo(cursor);
        panel->HandleClick(kit.clicker.get());
        EXPECT_EQ(ui.m_manageBar.GetQueryPanel() == nullptr, c.closed);
        EXPECT_EQ(ui.m_mapMenu == nullptr, c.closed || !c.menu);

        ui.m_mapMenu =
            MapMenu::CreateCellMenu(kit.world.Ptrs(), 5, 5, {}, {}, o.x + 700, o.y + 100);
        kit.RightClickAt(o + sf::Vector2f(300, 300));
        EXPECT_EQ(ui.m_manageBar.GetQueryPanel(), nullptr);
        EXPECT_EQ(ui.m_mapMenu, nullptr);
        EXPECT_EQ(kit.Panel(), panel);
    }
}

// The open panel lies over everything drawn before it, the manage bar and the weather row
// included: every pixel the panel covers alone shows the same in the whole HUD's frame.
TEST(ManagePanelBase, ThePanelIsDrawnOverTheBar)
{
    ManageKit kit;
    kit.Hud().OpenTaskPanel(TaskPanel::eAllTasks);
    ASSERT_NE(kit.Panel(), nullptr);
    kit.Hud().Layout();
    kit.Frame();
    const auto draw = [&kit](bool wholeHud) {
        sf::RenderTexture target;
        EXPECT_TRUE(target.create(1440, 810));
        target.clear(sf::Color::Transparent);
        if (wholeHud)
            kit.Hud().Draw(target);
        else
            kit.Panel()->Draw(target);
        target.display();
        return target.getTexture().copyToImage();
    };
    const sf::Image alone = draw(false);
    const sf::Image whole = draw(true);
    int covered = 0;
    int hidden = 0;
    for (unsigned y = 0; y < 810; y += 3) {
        for (unsigned x = 0; x < 1440; x += 3) {
            if (alone.getPixel(x, y).a != 255)
                continue;
            ++covered;
            hidden += whole.getPixel(x, y) != alone.getPixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(covered, 1000);
    EXPECT_EQ(hidden, 0);
}
