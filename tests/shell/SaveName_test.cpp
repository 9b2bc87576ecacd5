/*
 * Checks that a save name which would lead out of "saves/" is turned down. One test asks the name
 * check alone; the other sends bad names through the logged check, the writing, reading and
 * checking of a save folder and a load by GM, then looks on disk for traces.
 */
#include "shell/GM.h"
#include "shell/SaveGame.h"

#include "support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using testing_support::TempWorkDir;

TEST(SaveName, RefusesNamesThatLeaveTheSavesFolder)
{
    for (const char* name : {"", "a/b", "a\\b", "c:", ".", "..", "../x", "/x", "x/", "..\\x"}) {
        EXPECT_FALSE(IsSaveNameAllowed(name)) << name;
    }
    // Dots alone do not condemn a name: without a separator, "..." and "a..b" are plain folder
    // names.
    for (const char* name : {"Autosave0", "Autosave1", "Quicksave", "GameStart", "my tribe", "...",
                             ".hidden", "a..b"}) {
        EXPECT_TRUE(IsSaveNameAllowed(name)) << name;
    }
}

TEST(SaveName, ARefusedNameTouchesNothingAnywhere)
{
    TempWorkDir dir;
    // A folder beside "saves" that a name like "../x" would reach.
    dir.WriteFile("x/gomfile.txt", "keep");
    fs::create_directories(dir.Path() + "/saves/x");

    for (const std::string name : {"", "a/b", "a\\b", "c:", ".", "..", "../x"}) {
        // Emptied for each name, so the exact comparison below sees no earlier refusal.
        dir.WriteFile("log.txt", "");
        EXPECT_FALSE(CheckSaveName(name));
        EXPECT_EQ(dir.ReadFile("log.txt"), "\nERROR: Refused save name: " + name);

        EXPECT_THROW(WriteSaveFolder(name, SaveRoots()), std::invalid_argument) << name;
        EXPECT_THROW(ReadSaveFolder(name), std::invalid_argument) << name;
        EXPECT_FALSE(CheckSaveFolder(name)) << name;

        GM gm; // no running game: the load is refused before anything is read or deleted
        EXPECT_FALSE(gm.LoadGame(name)) << name;
        EXPECT_EQ(gm.GetTileEngine(), nullptr);
    }
    EXPECT_EQ(dir.ReadFile("x/gomfile.txt"), "keep");
    EXPECT_FALSE(fs::exists(dir.Path() + "/a"));
    EXPECT_FALSE(fs::exists(dir.Path() + "/saves/a"));
    EXPECT_TRUE(fs::is_empty(dir.Path() + "/saves/x"));
    // The one entry is the "x" made above; a folder created for a refused name would add to the
    // count.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(dir.Path() + "/saves"), fs::directory_iterator()), 1);
}
