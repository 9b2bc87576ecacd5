// Every management panel, tab and chart as the player sees it, drawn at the reference size with
// the shipped art and written to a PNG in the folder DOZ_MANAGE_SHOTS names, or else the test's
// own, for a look.

#include "ManageKit.h"

#include "events/AchieveMg.h"
#include "objects/manager/GOM.h"
#include "panels/manage/StockPanel.h"
#include "panels/manage/TaskPanel.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using manage_test::ManageKit;

// Builds one small world with something to show on each screen, then opens the listed panels, tabs
// and charts in turn and renders each off screen. Stock, a member's tool, a task, a tribe request
// and weather history are all in place before the first screen opens, and the screens share them.
// Each pass opens through the HUD, lays out, draws, copies the texture to an image, checks that it
// isn't blank, saves it and closes the panel. The check is coarse, so the saved pictures are what
// show how a screen looks.
TEST(ManageScreens, EveryPanelTabAndChartDrawsWithTheShippedArt)
{
    ManageKit kit;
    UserTribe& tribe = kit.world.Tribe();
    tribe.SetMeetingPoint(10, 8);
    tribe.ExpandInfluence(10, 8, 4, false);
    for (int x = 0; x < 6; ++x)
        tribe.AddStockpileCell(x, 2, tribe.GetDefaultStockpile());
    const ObjInfo laid[] = {ObjInfo("Wood", "Log"), ObjInfo("Wood", "Twig"),
                            ObjInfo("Chunk", "Flint"), ObjInfo("Berries", "Red")};
    // Twelve steps pair each of the four kinds once with each of the three columns 9 to 11. On the
    // stockpile row, steps k and k + 6 share a cell, so cell 0 gets a log and a flint, and cell 1
    // a twig and red berries.
    for (int k = 0; k < 12; ++k) {
        kit.world.Gom().CreateObject(laid[k % 4], 9 + k % 3, 8, -1);
        kit.world.Gom().CreateObject(laid[k % 4], k % 6, 2, -1);
    }
    kit.Member(10, 9)->m_career.AddTool(ObjInfo("Knife", "Stone"));
    kit.world.FileTask(TaskState::eGather, 3, 3);
    Achievement help = Achievement::MakeProsperity(10);
    EventGeneric request;
    request.m_title = "Help us";
    request.m_mainText = "Our neighbours ask for food before the winter.";
    kit.world.Achievements().AddTribeRequest(help, request, 0);
    Weather& weather = kit.world.Map().m_weather;
    // Samples are 1/24 apart, from 0 to 4.125. Temperature climbs from 10 to 21.5 and drops back
    // every 24 samples; humidity runs from 40 to 51 every 12, so both charts have a sawtooth to
    // draw.
    for (int k = 0; k < 100; ++k) {
        weather.m_temperatureHistory.emplace_back(k / 24.f, 10.f + (k % 24) / 2.f);
        weather.m_humidityHistory.emplace_back(k / 24.f, 40.f + (k % 12));
    }

    struct Shot {
        const char* name;
        std::function<void()> open;
    };
    // The openers capture by reference and run only in the loop below, so the kit and tribe must
    // outlive this table.
    const Shot shots[] = {
        {"tasks-all", [&] { kit.Hud().OpenTaskPanel(TaskPanel::eAllTasks); }},
        {"tasks-requests", [&] { kit.Hud().OpenTaskPanel(TaskPanel::eRequests); }},
        {"tasks-crafting", [&] { kit.Hud().OpenTaskPanel(TaskPanel::eCrafting); }},
        {"stock", [&] { kit.Hud().OpenStockPanel(StockPanel::eStock); }},
        {"stock-piles",
         [&] {
             kit.Hud().OpenStockPanel(StockPanel::ePiles);
             auto& panel = kit.PanelAs<StockPanel>();
             kit.ClickOn(*panel.GetPileList().FindItem(tribe.GetDefaultStockpile()).button);
             kit.ClickOn(*ManageKit::RowLabelled(panel.GetCategoryList(), "Wood"));
         }},
        {"chart-temperature", [&] { kit.Hud().OpenWeatherChart("Temperature"); }},
        {"chart-humidity", [&] { kit.Hud().OpenWeatherChart("Humidity"); }},
    };
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(1440, 810));
    const sf::FloatRect panelRect = kit.Hud().GetCentredPanelRect();
    const sf::Vector2f origin(panelRect.left, panelRect.top);
    // The view starts at the panel's corner, so the panel's top-left lands on pixel (0, 0) of the
    // image.
    target.setView(sf::View(sf::FloatRect(origin.x, origin.y, 1440, 810)));
    const char* folder = std::getenv("DOZ_MANAGE_SHOTS");
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        shot.open();
        ASSERT_NE(kit.Panel(), nullptr);
        kit.Hud().Layout();
        target.clear(sf::Color::Black);
        kit.Panel()->Draw(target);
        // The texture holds the finished drawing only after display(), so this must come before
        // the copy.
        target.display();
        const sf::Image image = target.getTexture().copyToImage();
        // Something besides the plain background was drawn.
        int differing = 0;
        // This one pixel stands for the background. The grid below takes 160 by 90 samples, and
        // more than 50 of them must differ from it.
        const sf::Color back = image.getPixel(700, 800);
        for (unsigned y = 0; y < 810; y += 9)
            for (unsigned x = 0; x < 1440; x += 9)
                differing += image.getPixel(x, y) != back ? 1 : 0;
        EXPECT_GT(differing, 50);
        const std::string file =
            (folder != nullptr ? folder : kit.world.dir.Path()) + "/" + shot.name + ".png";
        EXPECT_TRUE(image.saveToFile(file));
        kit.Hud().CloseManagePanel();
    }
}
