#include "shell/GM.h"
#include "shell/TileEngine.h"

#include "support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

using testing_support::TempWorkDir;

TEST(GameManager, WithoutAGameSaveAndResumeOnlyLog)
{
    TempWorkDir dir;
    GM gm;
    EXPECT_FALSE(gm.IsBusy());
    gm.SaveGame("Quicksave");
    gm.ActivateEngine();
    EXPECT_EQ(dir.ReadFile("log.txt"), "\nERROR: Cannot save game\nERROR: Cannot continue engine");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/saves"));
    EXPECT_FALSE(gm.IsBusy());
}

TEST(GameManager, BusyFlagBracketsTheWorkEvenWhenItThrows)
{
    TempWorkDir dir;
    std::atomic<bool> saving{false};
    bool seenBusy = false;
    EXPECT_TRUE(RunFlagged(saving, "Saving game failed", [&] { seenBusy = saving; }));
    EXPECT_TRUE(seenBusy);
    EXPECT_FALSE(saving);

    EXPECT_FALSE(
        RunFlagged(saving, "Saving game failed", [] { throw std::runtime_error("disk full"); }));
    EXPECT_FALSE(saving);
    EXPECT_FALSE(RunFlagged(saving, "Loading game failed", [] { throw 42; }));
    EXPECT_FALSE(saving);
    EXPECT_EQ(dir.ReadFile("log.txt"), "\nERROR: Saving game failed: disk full"
                                       "\nERROR: Loading game failed: unknown exception");
}

TEST(GameManager, CreatesResumesAndDeletesTheGame)
{
    TempWorkDir dir;
    GM gm;
    gm.CreateEngine("", MapData(), TribeData());
    ASSERT_NE(gm.GetTileEngine(), nullptr);
    EXPECT_TRUE(gm.GetTileEngine()->IsRunning());
    gm.GetTileEngine()->ProcessLoop(); // the game hands the window back
    EXPECT_FALSE(gm.GetTileEngine()->IsRunning());
    gm.ActivateEngine();
    EXPECT_TRUE(gm.GetTileEngine()->IsRunning());
    gm.SaveGame("Quicksave");
    EXPECT_FALSE(gm.IsBusy());

    gm.LoadGame("Quicksave"); // replaces the game
    EXPECT_FALSE(gm.IsBusy());
    gm.DeleteEngine();
    EXPECT_EQ(gm.GetTileEngine(), nullptr);

    EXPECT_EQ(dir.ReadFile("log.txt"), "\nGM: Delete existing engine"
                                       "\nGM: Start creating new engine"
                                       "\nGM: Finish init new engine"
                                       "\nGM: Finish setting engine active"
                                       "\nTE: Starting GoEngine"
                                       "\nGM: Finish go engine: 0"
                                       "\nGM: Activating TileEngine"
                                       "\nGM: Delete existing engine"
                                       "\nTE: Start deleting"
                                       "\nTE: Finished deleting"
                                       "\nGM: Start creating new engine"
                                       "\nGM: Finish init new engine"
                                       "\nGM: Finish setting engine active"
                                       "\nTE: Starting GoEngine"
                                       "\nGM: Finish go engine: 1"
                                       "\nTE: Start deleting"
                                       "\nTE: Finished deleting");
}
