#include "EngineKit.h"

#include "shell/GM.h"
#include "shell/SaveGame.h"

#include "support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using testing_support::TempWorkDir;

TEST(SaveNames, RefusesNamesThatLeaveTheSavesFolder)
{
    for (const char* name : {"", "a/b", "a\\b", "c:", ".", "..", "../x", "/x", "x/", "..\\x"}) {
        EXPECT_FALSE(IsSaveNameAllowed(name)) << name;
    }
    // Control characters, NUL included, name no plain folder either.
    for (const std::string& name :
         {std::string("a\0b", 3), std::string("\0", 1), std::string("a\nb"), std::string("\t"),
          std::string("x\x1b[2J"), std::string("del\x7f")}) {
        EXPECT_FALSE(IsSaveNameAllowed(name)) << name;
    }
    for (const char* name : {"Autosave0", "Autosave1", "Quicksave", "GameStart", "my tribe", "...",
                             ".hidden", "a..b"}) {
        EXPECT_TRUE(IsSaveNameAllowed(name)) << name;
    }
}

// What the save screen tells the player for a name the game could save under but should not.
TEST(SaveNames, ThePlayersNameIsRefusedWithTheReason)
{
    TempWorkDir dir;
    dir.WriteFile("saves/notes", "the player's own file");
    dir.WriteFile("saves/Kept/gomfile.txt", "a save");
    const std::pair<std::string, const char*> names[] = {
        {"a/b", "Name not allowed!"},
        {"..", "Name not allowed!"},
        // Only a folder made outside the game can offer such a name: the box types plain ASCII.
        {"Z\xc3\xbcn", "Only plain letters allowed!"},
        {"caf\xe9", "Only plain letters allowed!"},
        {" ", "Name is blank!"},
        {"            ", "Name is blank!"},
        {"Autosave0", "Name kept for the autosave!"},
        {"Autosave1", "Name kept for the autosave!"},
        {"notes", "A file has that name!"},
        {"Autosave2", ""},
        {"autosave0", ""},
        {" my tribe ", ""},
        {"Kept", ""},
        {"New", ""},
    };
    for (const auto& [name, fault] : names)
        EXPECT_EQ(PlayerSaveNameFault(name), fault) << name;
}

TEST(SaveNames, ARefusedNameTouchesNothingAnywhere)
{
    TempWorkDir dir;
    // A folder beside "saves" that a name like "../x" would reach.
    dir.WriteFile("x/gomfile.txt", "keep");
    fs::create_directories(dir.Path() + "/saves/x");

    for (const std::string& name : {std::string(), std::string("a/b"), std::string("a\\b"),
                                    std::string("c:"), std::string("."), std::string(".."),
                                    std::string("../x"), std::string("x\0/../../x", 10)}) {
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
    EXPECT_EQ(
        std::distance(fs::directory_iterator(dir.Path() + "/saves"), fs::directory_iterator()), 1);
}

// A planted link never sends a save's files out of "saves/": a folder or a file of a save that is
// a symbolic link is refused on loading, and saving under the name replaces the link by a folder.
TEST(SaveNames, SymbolicLinksInTheSavesAreRefusedAndNeverFollowed)
{
    engine_test::EngineKit kit;
    kit.NewGame().SaveGame("Real");
    const std::string root = kit.dir.Path();
    fs::create_directories(root + "/outside");
    fs::copy(root + "/saves/Real", root + "/outside/Real");
    fs::create_directory_symlink(root + "/outside/Real", root + "/saves/Linked");
    fs::copy(root + "/saves/Real", root + "/saves/FileLinked");
    fs::remove(root + "/saves/FileLinked/gomfile.txt");
    fs::create_symlink(root + "/outside/Real/gomfile.txt", root + "/saves/FileLinked/gomfile.txt");

    const std::pair<const char*, const char*> refused[] = {
        {"Linked", "ERROR: Damaged save: Linked: symbolic link"},
        {"FileLinked", "ERROR: Damaged save: gomfile.txt: symbolic link"}};
    for (const auto& [name, line] : refused) {
        kit.ClearLog();
        EXPECT_FALSE(CheckSaveFolder(name)) << name;
        EXPECT_THROW(ReadSaveFolder(name), std::exception) << name;
        EXPECT_EQ(engine_test::Count(kit.Log(), line), 2) << kit.Log();
    }

    const std::string outside = kit.dir.ReadFile("outside/Real/gomfile.txt");
    kit.Tribe().SetMeetingPoint(3, 3);
    kit.engine->SaveGame("Linked");
    EXPECT_FALSE(fs::is_symlink(root + "/saves/Linked"));
    EXPECT_TRUE(CheckSaveFolder("Linked"));
    EXPECT_EQ(kit.dir.ReadFile("outside/Real/gomfile.txt"), outside);
    EXPECT_TRUE(fs::exists(root + "/outside/Real/manifest.txt"));
}
