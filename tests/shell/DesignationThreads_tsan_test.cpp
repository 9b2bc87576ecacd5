/*
 * Drives a two-thread run from one list of steps: ProcessLoop calls the frame hook, which takes
 * one step per frame until the list is used up and then sends the Escape release that ends the
 * loop. Meanwhile the step observer holds the first task pass at the handshake, so that a round of
 * designations lands while a tick is under way. The results are checked after the loop has
 * returned.
 */
#include "InputKit.h"

#include "support/ReaderHandshake.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <vector>

using input_test::InputKit;

// The logic thread ticks a world whose members work while the main thread's event pass paints
// every designation mode, places and moves the meeting point, cancels tasks, forbids and allows
// objects and toggles work areas.
TEST(DesignationThreads, DesignatingWhileTheWorldTicks)
{
    InputKit k(input_test::InputMap(), true, true);
    TileEngine& engine = *k.kit.engine;
    engine.SetUpdateFPSTarget(0);
    engine.SetRunning(true);
    engine.SetHeadlessWindowOpen(true);

    testing_support::ReaderHandshake handshake;
    std::atomic<bool> readerCame{true};
    std::atomic<int> updates{0};
    engine.SetStepObserver([&](const std::string& step) {
        // The first task pass waits for one whole round of designations.
        if (step == "TaskManager::Update" && updates++ == 0)
            readerCame = handshake.AwaitReader();
    });

    const std::vector<int> paintModes = {2, 3, 4, 6, 8, 15, 16, 19, 22, 25, 26};
    std::vector<std::function<void()>> script;
    script.emplace_back([&] {
        k.SetMode(9);
        k.Click(8, 6);
    });
    for (int round = 0; round < 3; ++round) {
        for (int mode : paintModes) {
            // Mode and round are copied because the step runs after these loop variables are gone;
            // k outlives the script.
            script.emplace_back([&k, mode, round] {
                k.SetMode(mode);
                k.Hud().m_uiState.OpenSubMenu(mode).ChooseBuilding(
                    ObjInfo("Hut", round == 1 ? "Longhouse" : "Grass"));
                k.Drag({{5 + round, 5}, {6 + round, 5}, {6 + round, 6}, {6 + round, 6}});
            });
        }
        for (int mode : {10, 12, 13, 18}) {
            script.emplace_back([&k, mode, round] {
                k.SetMode(mode);
                k.Click(6 + round, 5);
            });
        }
        script.emplace_back([&k, round] {
            k.SetMode(9);
            k.Click(10 + round, 7 + round % 2);
        });
    }

    std::size_t next = 0;
    engine.SetFrameHook([&](TileEngine& game) {
        if (next < script.size()) {
            script[next++]();
            // The first step places the meeting point and 11 paint modes follow, so the count
            // passes 11 at step 12, when round 0 has painted in each mode.
            if (next > paintModes.size())
                handshake.ReaderPassed();
            return;
        }
        handshake.ReaderPassed();
        game.InjectEvent(engine_test::KeyRelease(sf::Keyboard::Escape));
    });

    engine.ProcessLoop();

    EXPECT_TRUE(readerCame);
    EXPECT_EQ(next, script.size());
    EXPECT_GT(updates.load(), 0);
    EXPECT_TRUE(k.kit.Tribe().HasMeetingPoint());
    EXPECT_GT(k.kit.Ptrs().m_taskManager->GetNextTaskID(), 0) << "no designation made a task";
}
