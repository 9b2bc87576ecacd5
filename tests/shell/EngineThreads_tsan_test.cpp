/*
 * Runs one headless game on the wall clock, with the logic thread working beside the main loop. A
 * frame hook works through a timed list of actions, and ProcessLoop blocks until the last of them
 * ends the game. The counters, the log and the save files are checked only after that.
 */
#include "EngineKit.h"
#include "support/TestPanel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

using namespace engine_test;
namespace fs = std::filesystem;

// The real two-thread loop, headless, while the main side pauses, steps, changes speed, opens
// and closes a panel, quick-saves twice and ends with Escape; the logic thread autosaves every
// second meanwhile.
TEST(EngineThreads, TheLoopRunsOneLogicThreadThroughEverything)
{
    EngineKit kit;
    // Turns autosaving back on, which the kit switches off.
    kit.options->autosave = 1;
    kit.options->allowDebug = true;
    // The last argument picks the wall clock; the kit's hand-moved time would stand still during
    // the loop.
    TileEngine& engine = kit.NewGame(TestMap(), TribeData(), true);
    engine.SetUpdateFPSTarget(0);
    engine.SetRunning(true);
    engine.SetHeadlessWindowOpen(true);

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    int step = 0;
    engine.SetFrameHook([&](TileEngine& game) {
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        UI& hud = *game.GetPtrs().m_ui;
        struct Action {
            double at;
            std::function<void()> run;
        };
        // Rebuilt in each frame because the lambdas refer to this call's `game` and `hud`; only
        // `step` lives on. The times must ascend, as the entries run strictly in turn.
        const Action actions[] = {
            {0.0, [&] { game.GetPtrs().m_gom->m_tribeM.m_userTribe->SetMeetingPoint(4, 4); }},
            {0.2, [&] { hud.m_manageBar.SetGameSpeed(-1); }},
            {0.4, [&] { game.InjectEvent(KeyRelease(sf::Keyboard::F6)); }},
            {0.6, [&] { hud.m_manageBar.SetGameSpeed(40); }},
            {0.8, [&] { testing_support::OpenTestPanel(hud); }},
            {1.0, [&] { game.InjectEvent(KeyRelease(sf::Keyboard::Escape)); }}, // closes it
            {1.2, [&] { game.InjectEvent(KeyRelease(sf::Keyboard::F5)); }},
            {1.5, [&] { hud.m_manageBar.SetGameSpeed(0); }},
            {2.2, [&] { game.InjectEvent(KeyRelease(sf::Keyboard::F5)); }},
            {2.8, [&] { game.InjectEvent(KeyRelease(sf::Keyboard::Escape)); }},
        };
        // At most one action runs per frame, so a slow frame delays the later ones but skips none.
        if (step < static_cast<int>(std::size(actions)) && seconds >= actions[step].at) {
            actions[step++].run();
        }
    });

    engine.ProcessLoop();

    // The table has 10 entries, so each of them ran.
    EXPECT_EQ(step, 10);
    EXPECT_FALSE(engine.IsRunning());
    EXPECT_FALSE(kit.Hud().IsManagePanelOpen());
    EXPECT_EQ(engine.GetMaxLogicThreads(), 1);
    EXPECT_EQ(engine.GetLogicLaunches(), 3); // the first, and one after each quick save
    EXPECT_EQ(engine.GetProcessLoopDepth(), 1);
    EXPECT_GT(kit.Clock().GetTick(), 0);
    EXPECT_EQ(Count(kit.Log(), "Quicksave, saving game"), 2);
    EXPECT_EQ(Count(kit.Log(), "TE: ProcessLoop Start"), 1);
    // At least one, since the number of autosaves depends on how long the run takes.
    EXPECT_GE(Count(kit.Log(), "TE: Autosaving game"), 1);
    EXPECT_TRUE(fs::exists(kit.dir.Path() + "/saves/Quicksave/miscfile.txt"));
    EXPECT_TRUE(fs::exists(kit.dir.Path() + "/saves/Autosave0/miscfile.txt"));
}
