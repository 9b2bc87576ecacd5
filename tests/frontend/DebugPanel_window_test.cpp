// The debug panel with its widgets in a window: its frame and place, the tabs and lists, the
// clicks that reach it through the HUD, the read-outs, the drawing and the run-time rows.

#include "panels/HudPanelKit.h"

#include "core/Counter.h"
#include "frontend/DebugPanel.h"

#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

namespace {

using hud_panel_test::HudPanelKit;

DebugPanel& Panel(HudPanelKit& k)
{
    return k.Hud().m_debugPanel;
}

template <class List, class Value> void ClickEntry(HudPanelKit& k, const List& list, Value value)
{
    k.PressAt(HudPanelKit::EntryMiddle(list, value));
    k.Hud().Layout(); // as the input does after a press on the HUD
}

// The colour drawn at the point of a frame of the HUD, over a white ground.
sf::Color PixelAt(HudPanelKit& k, sf::Vector2f point)
{
    sf::RenderTexture texture;
    const sf::Vector2u size = k.window.getSize();
    texture.create(size.x, size.y);
    const sf::Vector2f origin(k.camera.GetWindowPosition());
    texture.setView(sf::View(sf::FloatRect(origin.x, origin.y, float(size.x), float(size.y))));
    texture.clear(sf::Color::White);
    Panel(k).Draw(texture);
    texture.display();
    const sf::Vector2f at = point - origin;
    return texture.getTexture().copyToImage().getPixel(unsigned(at.x), unsigned(at.y));
}

} // namespace

TEST(DebugPanel, StandsInTheBottomLeftCornerAtTheUIScaleOnlyWhileShown)
{
    HudPanelKit k(2.f);
    k.window.setSize({1440, 900});
    k.window.setPosition({0, 0});
    k.Hud().Layout();
    DebugPanel& panel = Panel(k);
    const sf::Vector2f origin(k.camera.GetWindowPosition());
    const float height = k.camera.GetWindowSize().y;
    ASSERT_EQ(height, 900.f);
    const sf::FloatRect box = panel.GetBackground().getGlobalBounds();
    EXPECT_EQ(sf::Vector2f(box.left, box.top), origin + sf::Vector2f(16, 372));
    EXPECT_EQ(sf::Vector2f(box.width, box.height), sf::Vector2f(1024, 512));

    const sf::Vector2f inside = origin + sf::Vector2f(20, 380);
    EXPECT_FALSE(panel.Contains(inside));
    EXPECT_EQ(PixelAt(k, inside), sf::Color::White) << "drawn while hidden";
    EXPECT_EQ(PixelAt(k, origin + sf::Vector2f(2, 2)), sf::Color::White) << "RunTimes drawn";
    panel.Toggle();
    EXPECT_TRUE(panel.Contains(inside));
    EXPECT_TRUE(panel.Contains(sf::Vector2f(box.left, box.top)));
    EXPECT_FALSE(panel.Contains(sf::Vector2f(box.left + box.width, box.top)));
    EXPECT_FALSE(panel.Contains(sf::Vector2f(box.left, box.top + box.height)));
    EXPECT_EQ(PixelAt(k, inside), sf::Color::Black);

    // The rates stand on the panel right of its tabs; the run times over the map, clear of the
    // side menu, the bar and the summary strip.
    EXPECT_EQ(panel.GetDrawRateLabel().getPosition(), sf::Vector2f(box.left + 800, box.top + 8));
    EXPECT_EQ(panel.GetLogicRateLabel().getPosition(), sf::Vector2f(box.left + 912, box.top + 8));
    const sf::Vector2f runTimes = panel.GetRunTimeList().Title().getPosition();
    const sf::FloatRect side = k.Hud().m_uiState.GetBounds();
    const sf::FloatRect bar = k.Hud().m_manageBar.GetBounds();
    const sf::FloatRect strip = k.Hud().m_panelSummary.GetBackground()->GetGlobalBounds();
    EXPECT_GE(runTimes.x, side.left + side.width);
    EXPECT_GE(runTimes.y, bar.top + bar.height);
    EXPECT_GE(runTimes.y, strip.top + strip.height);
}

TEST(DebugPanel, ListsTheCatalogueAndRoutesClicksByTab)
{
    HudPanelKit k;
    DebugPanel& panel = Panel(k);
    panel.Toggle();
    k.Hud().Layout();

    EXPECT_EQ(panel.GetPage(), 0);
    const std::vector<ObjInfo> kinds = k.k.world.Gom().GetAllInfos();
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(panel.GetObjectList().GetValues(), kinds);
    for (const auto& entry : panel.GetObjectList().GetItems())
        EXPECT_EQ(entry.button->GetLabel(), entry.value.GetDesc());
    EXPECT_EQ(panel.GetReadoutList().GetValues(),
              (std::vector<std::string>{"Geohumidity", "Geovapour"}));

    // The Object tab: the kind is chosen and shows dimmed.
    ClickEntry(k, panel.GetObjectList(), kinds.front());
    EXPECT_EQ(panel.GetChosenObject(), kinds.front());
    EXPECT_TRUE(panel.GetObjectList().FindItem(kinds.front()).button->IsDimmed());

    // The Overlay tab dims its button, undims the others, and sets the overlay's mode.
    ClickEntry(k, panel.GetTabList(), 1);
    EXPECT_EQ(panel.GetPage(), 1);
    for (const auto& tab : panel.GetTabList().GetItems())
        EXPECT_EQ(tab.button->IsDimmed(), tab.value == 1) << tab.value;
    ClickEntry(k, panel.GetOverlayList(), std::string("Height"));
    EXPECT_EQ(k.Hud().m_dataOverlay.GetMode(), "Height");
    // The last entry lies on the second page. (The third column's long labels reach over the
    // scroll buttons' left half.)
    const sf::FloatRect down = panel.GetOverlayList().GetButtonDown()->GetGlobalBounds();
    k.PressAt(sf::Vector2f(down.left + down.width - 2, down.top + down.height / 2));
    k.Hud().Layout();
    ASSERT_EQ(panel.GetOverlayList().GetPage(), 1);
    ClickEntry(k, panel.GetOverlayList(), std::string(""));
    EXPECT_EQ(k.Hud().m_dataOverlay.GetMode(), "");

    // The Events tab runs the command clicked; the Object tab's list under it takes no click.
    ClickEntry(k, panel.GetTabList(), 2);
    ClickEntry(k, panel.GetCommandList(), std::string("NeedsDebug"));
    EXPECT_TRUE(panel.IsNeedsDebug());
    ClickEntry(k, panel.GetCommandList(), std::string("RemoveWater"));
    EXPECT_TRUE(panel.IsToolArmed());
    EXPECT_EQ(panel.GetChosenObject(), kinds.front());

    // Hidden, the panel takes no clicks; shown again it keeps its tab, switches and tool.
    panel.Toggle();
    ClickEntry(k, panel.GetCommandList(), std::string("NeedsDebug"));
    panel.Toggle();
    EXPECT_EQ(panel.GetPage(), 2);
    EXPECT_TRUE(panel.IsNeedsDebug());
    EXPECT_TRUE(panel.IsToolArmed());
    EXPECT_EQ(panel.GetChosenObject(), kinds.front());
}

TEST(DebugPanel, ReadOutsShowTheWeatherReadOnTheLogicTick)
{
    HudPanelKit k;
    Weather& weather = k.k.world.Map().m_weather;
    weather.m_geohumidity = 41.256f;
    weather.m_geovapour = 3.5f;
    k.Hud().LogicTick(); // hidden: nothing read
    k.Hud().Update(0.f);
    const auto label = [&k](const std::string& row) {
        return Panel(k).GetReadoutList().FindItem(row).button->GetLabel();
    };
    EXPECT_EQ(label("Geohumidity"), "Geohumidity");
    Panel(k).Toggle();
    k.Hud().LogicTick();
    EXPECT_EQ(label("Geohumidity"), "Geohumidity") << "a widget changed on the logic tick";
    k.Hud().Update(0.f);
    EXPECT_EQ(label("Geohumidity"), "Geohumidity: 41.26");
    EXPECT_EQ(label("Geovapour"), "Geovapour: 3.50");
}

// A row's value follows its samples at most every 100 ms of the game clock's time.
TEST(RunTimes, ARowChangesAtMostEveryHundredMilliseconds)
{
    HudPanelKit k;
    testing_support::TestWorld& world = k.k.world;
    Counter& clock = world.Clock();
    DebugPanel& panel = Panel(k);
    const auto sample = [&](int us) {
        clock.RestartTimer("Probe");
        world.AdvanceTime(us / 1e6f);
        panel.AddRunTime("Probe", "Probe");
    };
    const auto shown = [&panel] {
        return panel.GetRunTimeList().FindItem("Probe").button->GetValue();
    };
    sample(400);
    EXPECT_EQ(shown(), "400");
    sample(200); // 300 on average, within 100 ms of the row's start
    EXPECT_EQ(shown(), "400");
    world.AdvanceTime(0.101f);
    sample(0); // 200
    EXPECT_EQ(shown(), "200");
    sample(800); // 350
    EXPECT_EQ(shown(), "200");
}

// The shown panel covers the side menu's lower buttons (the shipped window and scale): a press on
// it is the panel's alone.
TEST(DebugPanel, TakesThePressesOnItFromTheSideMenuUnderIt)
{
    HudPanelKit k;
    k.Hud().m_uiState.EnableAllButtons(); // as once the meeting point is placed
    DebugPanel& panel = Panel(k);
    panel.Toggle();
    k.Hud().Layout();
    // A side button under the panel's empty right part.
    const auto& side = k.Hud().m_uiState.GetButtons().GetItems();
    ASSERT_FALSE(side.empty());
    const sf::FloatRect box = panel.GetBackground().getGlobalBounds();
    Button& button = *side.front().button;
    button.SetPosition(box.left + box.width - 64, box.top + box.height - 64, 1.f);
    const sf::Vector2f under = HudPanelKit::Middle(button);
    ASSERT_TRUE(panel.Contains(under));
    const int mode = k.Hud().GetMouseMode();
    k.PressAt(under);
    EXPECT_EQ(k.Hud().GetMouseMode(), mode);

    panel.Toggle(); // hidden, the same press reaches the side menu
    k.PressAt(under);
    EXPECT_EQ(k.Hud().GetMouseMode(), side.front().value);
}
