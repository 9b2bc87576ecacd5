// The debug panel across the two threads. With the widgets of a window, the main thread clicks
// commands and tabs, applies a tool, draws the panel, samples its timer and updates the HUD,
// while the logic thread ticks the world (which drains the queued commands), reads the weather
// for the read-outs, samples "TE:One" and reports its rate. A headless game then takes every
// command at once while its logic passes run.

#include "panels/HudPanelKit.h"
#include "shell/EngineKit.h"

#include "core/Counter.h"
#include "core/HexGeometry.h"
#include "frontend/DebugCommands.h"
#include "frontend/DebugPanel.h"
#include "world/map/LocalMap.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

using engine_test::EngineKit;
using hud_panel_test::HudPanelKit;

namespace {

std::string RowValue(const DebugPanel& panel, const std::string& label)
{
    const auto row = panel.GetRunTimeList().FindItem(label);
    return row.button != nullptr ? row.button->GetValue() : "";
}

// The row's text for samples of that many seconds of the world's clock.
std::string Us(float seconds)
{
    return std::to_string(sf::seconds(seconds).asMicroseconds());
}

} // namespace

TEST(DebugThreads, ClicksDrawsAndSamplesMeetTheTickingWorldOnlyThroughQueuesAndLocks)
{
    HudPanelKit k;
    testing_support::TestWorld& world = k.k.world;
    UI& ui = k.Hud();
    DebugPanel& panel = ui.m_debugPanel;
    Counter& clock = world.Clock();
    Weather& weather = world.Map().m_weather;
    weather.m_geohumidity = 41.256f;
    weather.m_geovapour = 3.5f;
    panel.Toggle();
    ui.Layout();
    const auto click = [&](auto& list, auto value) {
        k.PressAt(HudPanelKit::EntryMiddle(list, value));
        ui.Layout();
    };
    sf::RenderTexture texture;
    ASSERT_TRUE(texture.create(k.window.getSize().x, k.window.getSize().y));
    const sf::Vector2f origin(k.camera.GetWindowPosition());
    texture.setView(sf::View(sf::FloatRect(origin, sf::Vector2f(texture.getSize()))));

    // The logic pass's samples last 10 ms of the world's clock until the main thread has shown
    // that value, then 30 ms: the row must follow.
    std::atomic<bool> firstShown{false};
    std::atomic<bool> done{false};
    std::atomic<unsigned> passes{0};
    std::atomic<unsigned> frame{0};
    std::thread logic([&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        unsigned longPasses = 0;
        // Also until the main thread has run its clicks and a round of the tabs.
        for (unsigned pass = 0; pass < 200 || longPasses < 40 || frame.load() < 12; ++pass) {
            if (std::chrono::steady_clock::now() > end)
                break; // the row never showed: fails below rather than hangs
            const bool late = firstShown.load() && pass >= 100;
            longPasses += late ? 1 : 0;
            clock.RestartTimer("TE:One");
            world.Tick();
            world.AdvanceTime(late ? 0.03f : 0.01f);
            panel.AddRunTime("TE:One", "TE:One");
            ui.LogicTick();
            ui.RequestLayout();
            panel.LogicRateDisplay(pass % 1000);
            (void)panel.IsNeedsDebug();
            passes = pass + 1;
            std::this_thread::yield();
        }
        done = true;
    });

    const std::vector<std::pair<int, std::string>> script = {
        {1, "NeedsDebug"}, {2, "SoakInWater"}, {4, "StartRain"}};
    while (!done.load()) {
        const int tab = frame < 8 ? 2 : static_cast<int>(frame % 3);
        if (panel.GetPage() != tab)
            click(panel.GetTabList(), tab);
        for (const auto& [at, command] : script) {
            if (frame.load() == static_cast<unsigned>(at))
                click(panel.GetCommandList(), command);
        }
        if (frame == 3)
            panel.ApplyToolAtCell(5, 6);
        clock.RestartTimer("DrawUI");
        texture.clear(sf::Color::White);
        panel.Draw(texture);
        texture.display();
        panel.AddRunTime("DrawUI", "DrawUI");
        panel.DrawRateDisplay(frame.load());
        ui.Update(0.016f);
        if (RowValue(panel, "TE:One") == Us(0.01f))
            firstShown = true;
        ++frame;
        std::this_thread::yield();
    }
    logic.join();

    // The last samples shown once their 100 ms are up.
    world.AdvanceTime(0.2f);
    std::thread([&] {
        clock.RestartTimer("TE:One");
        world.AdvanceTime(0.03f);
        panel.AddRunTime("TE:One", "TE:One");
    }).join();
    ui.Update(0.f);
    world.Tick();
    EXPECT_TRUE(firstShown.load()) << "the logic thread's row never showed its first value";
    EXPECT_EQ(RowValue(panel, "TE:One"), Us(0.03f));
    EXPECT_NE(RowValue(panel, "DrawUI"), "");
    EXPECT_EQ(panel.GetLogicRateText(), std::to_string((passes.load() - 1) % 1000));
    EXPECT_EQ(panel.GetDrawRateText(), std::to_string(frame.load() - 1));
    EXPECT_EQ(panel.GetReadoutList().FindItem("Geohumidity").button->GetLabel(),
              "Geohumidity: 41.26");
    // The commands, in click order on the logic thread.
    EXPECT_TRUE(panel.IsNeedsDebug());
    const std::vector<std::string> log = engine_test::Lines(world.Log());
    EXPECT_TRUE(engine_test::InOrder(log, {"SoakInWater: 5 6", "Starting rain"})) << world.Log();
    const LayerWater& water = world.Map().m_waterLayer;
    ForEachNeighbour(sf::Vector2i(5, 6), world.Width(), world.Height(),
                     [&](sf::Vector2i cell, int) {
                         EXPECT_GE(water.GetWater(cell.x, cell.y), water.GetMaxWater());
                     });
    // What was drawn last: the panel's black over the white ground.
    const sf::FloatRect box = panel.GetBackground().getGlobalBounds();
    const sf::Vector2f corner = sf::Vector2f(box.left, box.top) - origin + sf::Vector2f(4, 4);
    EXPECT_EQ(texture.getTexture().copyToImage().getPixel(unsigned(corner.x), unsigned(corner.y)),
              sf::Color::Black);
}

TEST(DebugThreads, EveryCommandQueuedWhileTheLogicPassesRun)
{
    EngineKit kit;
    TileEngine& engine = kit.NewGame();
    UI& ui = kit.Hud();
    DebugPanel& panel = ui.m_debugPanel;
    panel.Toggle();
    kit.ClearLog();
    std::atomic<bool> done{false};
    std::atomic<std::size_t> frame{0};
    std::atomic<unsigned> passes{0};

    std::thread logic([&] {
        // Until every command was clicked at least once.
        for (unsigned pass = 0; pass < 300 || frame.load() < kDebugCommands.size(); ++pass) {
            kit.Clock().RestartTimer("TE:One");
            engine.LogicPass();
            panel.AddRunTime("TE:One", "TE:One");
            ui.LogicTick();
            ui.RequestLayout();
            panel.LogicRateDisplay(pass);
            (void)panel.IsNeedsDebug();
            (void)panel.IsFasterPlants();
            passes = pass + 1;
        }
        done = true;
    });
    while (!done.load()) {
        if (frame < kDebugCommands.size())
            panel.RunCommand(kDebugCommands[frame]);
        panel.ApplyToolAtCell(static_cast<int>(frame % 32), static_cast<int>(frame % 16));
        panel.SetPage(static_cast<int>(frame % 3));
        kit.Clock().RestartTimer("DrawUI");
        ui.Update(0.016f);
        panel.AddRunTime("DrawUI", "DrawUI");
        panel.DrawRateDisplay(static_cast<unsigned>(frame));
        (void)panel.GetAverageRunTime("TE:One");
        ++frame;
        std::this_thread::yield();
    }
    logic.join();
    engine.LogicPass(); // the commands clicked after the last pass
    ui.Update(0.f);

    std::vector<std::string> rows = panel.GetRunTimeList().GetValues();
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"DrawUI", "TE:One"}));
    EXPECT_EQ(panel.GetLogicRateText(), std::to_string(passes.load() - 1));
    // Each switch clicked once; each world command ran once, on a logic pass.
    EXPECT_TRUE(panel.IsNeedsDebug() && panel.IsFasterPlants() && panel.IsFasterLightning());
    const std::string log = kit.Log();
    for (const char* line : {"DBP:Entering Random Herd", "DBP:Killing all animals"})
        EXPECT_EQ(engine_test::Count(log, line), 1) << line;
    EXPECT_GE(engine_test::Count(log, "Starting rain"), 1);
}
