/*
 * Drives the game manager without a window: first with no game at all, then through creating,
 * resuming, saving, loading and deleting one. Besides return values the evidence is log.txt, read
 * back from a temporary working directory, so a test makes its TempWorkDir before anything can
 * log. The test in between takes RunFlagged alone, the wrapper that raises a busy flag around a
 * piece of work and turns exceptions into log lines.
 */
#include "shell/GM.h"
#include "shell/TileEngine.h"

#include "support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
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
    // The work itself reads the flag, as after the return it is already false again.
    EXPECT_TRUE(RunFlagged(saving, "Saving game failed", [&] { seenBusy = saving; }));
    EXPECT_TRUE(seenBusy);
    EXPECT_FALSE(saving);

    EXPECT_FALSE(
        RunFlagged(saving, "Saving game failed", [] { throw std::runtime_error("disk full"); }));
    EXPECT_FALSE(saving);
    // An int is no std::exception and carries no message, so the log falls back to "unknown
    // exception".
    EXPECT_FALSE(RunFlagged(saving, "Loading game failed", [] { throw 42; }));
    EXPECT_FALSE(saving);
    EXPECT_EQ(dir.ReadFile("log.txt"), "\nERROR: Saving game failed: disk full"
                                       "\nERROR: Loading game failed: unknown exception");
}

// The game manager's own lines of the log, in order.
std::string ManagerLines(const std::string& log)
{
    std::string lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        // rfind with position 0 can match only at the start of the line, so this is a prefix test.
        if (line.rfind("GM: ", 0) == 0 || line.rfind("TE: Start deleting", 0) == 0) {
            lines += "\n" + line;
        }
    }
    return lines;
}

TEST(GameManager, CreatesResumesAndDeletesTheGame)
{
    TempWorkDir dir;
    GM gm;
    MapData map;
    map.m_size = sf::Vector2i(32, 16); // one tile-layer chunk
    // Without a window the new game is set up and saved, and its loops end at once.
    gm.CreateEngine("", map, TribeData());
    ASSERT_NE(gm.GetTileEngine(), nullptr);
    // Cleared by hand, so that the true below can come only from ActivateEngine.
    gm.GetTileEngine()->SetRunning(false);
    gm.ActivateEngine();
    EXPECT_TRUE(gm.GetTileEngine()->IsRunning());
    EXPECT_TRUE(gm.SaveGame("Quicksave"));
    EXPECT_FALSE(gm.IsBusy());

    EXPECT_TRUE(gm.LoadGame("Quicksave")); // replaces the game
    EXPECT_FALSE(gm.IsBusy());
    gm.DeleteEngine();
    EXPECT_EQ(gm.GetTileEngine(), nullptr);

    // The number after "Finish go engine" is 0 for the created game and 1 for the loaded one. "TE:
    // Start deleting" comes twice: when LoadGame replaces the game and at DeleteEngine. The first
    // "Delete existing engine" has none after it, as there was no engine yet.
    EXPECT_EQ(ManagerLines(dir.ReadFile("log.txt")), "\nGM: Delete existing engine"
                                                     "\nGM: Start creating new engine"
                                                     "\nGM: Finish init new engine"
                                                     "\nGM: Finish setting engine active"
                                                     "\nGM: Activating TileEngine"
                                                     "\nGM: Finish go engine: 0"
                                                     "\nGM: Activating TileEngine"
                                                     "\nGM: Delete existing engine"
                                                     "\nTE: Start deleting"
                                                     "\nGM: Start creating new engine"
                                                     "\nGM: Finish init new engine"
                                                     "\nGM: Finish setting engine active"
                                                     "\nGM: Finish go engine: 1"
                                                     "\nTE: Start deleting");
}
