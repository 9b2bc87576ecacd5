// The debug panel across the two threads of a headless game: the main thread runs every command,
// applies the tools, switches tabs, samples its timers and updates the HUD, while the logic
// thread runs its passes (which drain the queued commands and sample "TE:One"), reads the
// weather for the read-outs, asks for layouts and reports its rate.

#include "shell/EngineKit.h"

#include "frontend/DebugCommands.h"
#include "frontend/DebugPanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

using engine_test::EngineKit;

TEST(DebugThreads, CommandsToolsAndSamplesMeetTheLogicThreadOnlyThroughQueuesAndLocks)
{
    EngineKit kit;
    TileEngine& engine = kit.NewGame();
    UI& ui = kit.Hud();
    DebugPanel& panel = ui.m_debugPanel;
    panel.Toggle();
    std::atomic<bool> done{false};
    std::atomic<std::size_t> frame{0};

    std::thread logic([&] {
        // Until every command was clicked at least once.
        for (unsigned pass = 0; pass < 300 || frame.load() < kDebugCommands.size(); ++pass) {
            engine.LogicPass();
            ui.LogicTick();
            ui.RequestLayout();
            panel.LogicRateDisplay(pass);
            (void)panel.IsNeedsDebug();
            (void)panel.IsFasterPlants();
        }
        done = true;
    });
    while (!done.load()) {
        if (frame < kDebugCommands.size())
            panel.RunCommand(kDebugCommands[frame]);
        panel.ApplyToolAtCell(static_cast<int>(frame % 32), static_cast<int>(frame % 16));
        panel.SetPage(static_cast<int>(frame % 3));
        kit.Ptrs().m_counter->RestartTimer("DrawUI");
        ui.Update(0.016f);
        panel.AddRunTime("DrawUI", "DrawUI");
        panel.DrawRateDisplay(static_cast<unsigned>(frame));
        (void)panel.GetAverageRunTime("TE:One");
        ++frame;
        std::this_thread::yield();
    }
    logic.join();
    ui.Update(0.f);
    const std::vector<std::string> rows = panel.GetRunTimeList().GetValues();
    EXPECT_NE(std::find(rows.begin(), rows.end(), "TE:One"), rows.end());
}
