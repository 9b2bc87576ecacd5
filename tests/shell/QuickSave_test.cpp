#include "EngineKit.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine_test;

// Every quick save stops the logic thread, saves, and starts exactly one new one from the same
// main loop: no thread piles up and no loop is entered again.
TEST(QuickSave, FiftySavesLeaveOneThreadAndOneLoop)
{
    EngineKit kit;
    TileEngine& engine = kit.NewGame(TestMap(), TribeData(), true);
    kit.Tribe().SetMeetingPoint(2, 3);
    engine.SetUpdateFPSTarget(0);
    engine.SetRunning(true);
    engine.SetHeadlessWindowOpen(true);
    int saves = 0;
    engine.SetFrameHook([&](TileEngine& game) {
        game.InjectEvent(KeyRelease(saves < 50 ? sf::Keyboard::F5 : sf::Keyboard::Escape));
        ++saves;
    });

    engine.ProcessLoop();

    EXPECT_EQ(Count(kit.Log(), "Quicksave, saving game"), 50);
    EXPECT_EQ(Count(kit.Log(), "TE: Finished saving game"), 50);
    EXPECT_EQ(engine.GetLogicLaunches(), 51);
    EXPECT_EQ(engine.GetMaxLogicThreads(), 1);
    EXPECT_EQ(engine.GetProcessLoopDepth(), 1);
    EXPECT_EQ(Count(kit.Log(), "TE: ProcessLoop Start"), 1);
    EXPECT_TRUE(std::filesystem::exists(kit.dir.Path() + "/saves/Quicksave/gomfile.txt"));
}
