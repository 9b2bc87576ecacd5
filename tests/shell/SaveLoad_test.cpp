#include "EngineKit.h"

#include "core/GlobalLocks.h"
#include "shell/GM.h"
#include "shell/SaveGame.h"
#include "support/ArchiveText.h"
#include "world/paths/PathM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace engine_test;
using testing_support::TempWorkDir;
namespace fs = std::filesystem;

namespace {

// Whether another thread can take fileMutex now.
bool FileLockIsFree()
{
    bool free = false;
    std::thread other([&] {
        free = fileMutex.try_lock();
        if (free)
            fileMutex.unlock();
    });
    other.join();
    return free;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A new game of the game manager, without a window: saved as "GameStart", loops ended at once.
void StartGame(GM& gm)
{
    gm.CreateEngine("", TestMap(), TribeData());
    ASSERT_NE(gm.GetTileEngine(), nullptr);
}

} // namespace

TEST(SaveLoad, WritesTheEightRootsAndReadsThemBack)
{
    EngineKit kit;
    MapData map = TestMap();
    map.m_isTutorial = true;
    TileEngine& engine = kit.NewGame(map);
    engine.SetUpdateFPSTarget(0);
    kit.Tribe().SetMeetingPoint(5, 6);
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(engine.LogicPass());
    kit.Ptrs().m_pathM->SetMovementForbidden(3, 3, true);
    kit.ClearLog();
    // The starting families and their kit.
    const std::string objects =
        "GOM: Num of objects: " + std::to_string(kit.Ptrs().m_gom->GetObjectCount());

    engine.SaveGame("First");

    const std::vector<std::string> log = Lines(kit.Log());
    ASSERT_EQ(log.size(), 3u) << kit.Log();
    EXPECT_EQ(log[0], objects);
    EXPECT_EQ(log[1].rfind("SZM: ", 0), 0u) << log[1];
    EXPECT_EQ(log[1].find_first_not_of("0123456789", 5), std::string::npos) << log[1];
    EXPECT_EQ(log[2], "TE: Finished saving game");
    for (const std::string& file : kSaveFiles) {
        const std::string text = ReadAll(kit.dir.Path() + "/saves/First/" + file);
        EXPECT_EQ(text.rfind("22 serialization::archive", 0), 0u) << file;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(kit.dir.Path() + "/saves/First"),
                            fs::directory_iterator()),
              8);

    kit.ClearLog();
    TileEngine& loaded = kit.LoadGame("First");
    EXPECT_TRUE(
        InOrder(Lines(kit.Log()),
                {"TE: Starting GoEngine", "TE: Start Init", objects, "Start loading game init ptrs",
                 "Finished loading game init ptrs", "Finished loading game, setting paused",
                 "TE: Finish Init", "TE: Finished GoEngine"}))
        << kit.Log();
    EXPECT_EQ(Count(kit.Log(), "TE: ProcessLoop Start"), 0); // the front end runs the loops
    EXPECT_TRUE(loaded.IsUserPaused());
    EXPECT_TRUE(loaded.IsPaused());
    EXPECT_EQ(kit.Clock().GetTick(), 10);
    EXPECT_EQ(kit.Tribe().GetMeetingPoint(), sf::Vector2i(5, 6));
    EXPECT_TRUE(kit.Hud().IsTutorialOn());
    EXPECT_TRUE(kit.Ptrs().m_pathM->IsMovementForbidden(3, 3));
    EXPECT_FALSE(kit.Ptrs().m_pathM->IsMovementForbidden(3, 4));
    EXPECT_EQ(kit.Ptrs().m_taskManager->GetPriority(1), 1);
    ASSERT_EQ(kit.Ptrs().m_achieveMg->GetObjectives().size(), 1u);
    const Objective& objective = kit.Ptrs().m_achieveMg->GetObjectives().front();
    EXPECT_EQ(objective.m_achievement.GetName(), "TutMeeting");
    EXPECT_EQ(objective.m_achievement.GetType(), 17);
    EXPECT_FALSE(kit.Ptrs().m_achieveMg->HasFirstToWin());
    EXPECT_EQ(kit.Ptrs().m_eventsM->GetEventCount(), 2); // "TutMeeting" and "TutStart"
}

TEST(SaveLoad, AResaveRewritesTheEightAndKeepsOtherFiles)
{
    EngineKit kit;
    TileEngine& engine = kit.NewGame();
    engine.SetUpdateFPSTarget(0);
    engine.SaveGame("Mine");
    const std::string folder = kit.dir.Path() + "/saves/Mine/";
    WriteAll(folder + "notes.txt", "the player's own file");
    const std::string before = ReadAll(folder + "counterfile.txt");

    kit.Tribe().SetMeetingPoint(1, 1);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(engine.LogicPass());
    engine.SaveGame("Mine");

    EXPECT_EQ(ReadAll(folder + "notes.txt"), "the player's own file");
    EXPECT_NE(ReadAll(folder + "counterfile.txt"), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 9);
}

TEST(SaveLoad, AFailedSaveIsReportedAndKeepsThePreviousOne)
{
    struct Case {
        const char* what;
        std::string name;
        std::function<void(const std::string& root)> breakIt;
    };
    const std::string longName(300, 'n');
    const std::vector<Case> cases = {
        {"saves is a plain file", "Quicksave",
         [](const std::string& root) {
             fs::remove_all(root + "/saves");
             WriteAll(root + "/saves", "not a folder");
         }},
        {"name too long", longName, [](const std::string&) {}},
        {"a file cannot be written", "GameStart",
         [](const std::string& root) {
             fs::create_directories(root + "/saves/GameStart/mapfile.txt.tmp/x");
         }},
    };
    for (const Case& c : cases) {
        TempWorkDir dir;
        GM gm;
        StartGame(gm);
        TileEngine* game = gm.GetTileEngine();
        const std::string previous = ReadAll(dir.Path() + "/saves/GameStart/gomfile.txt");
        c.breakIt(dir.Path());
        dir.WriteFile("log.txt", "");

        EXPECT_FALSE(gm.SaveGame(c.name)) << c.what;

        EXPECT_NE(dir.ReadFile("log.txt").find("\nERROR: Saving game failed: "), std::string::npos)
            << c.what << dir.ReadFile("log.txt");
        EXPECT_EQ(Count(dir.ReadFile("log.txt"), "TE: Finished saving game"), 0) << c.what;
        EXPECT_TRUE(FileLockIsFree()) << c.what;
        EXPECT_FALSE(gm.IsBusy()) << c.what;
        EXPECT_EQ(gm.GetTileEngine(), game) << c.what;
        EXPECT_TRUE(game->IsRunning()) << c.what;
        if (c.name == "GameStart") {
            // The earlier save of that name is whole, with no leftovers, and still loads.
            EXPECT_EQ(ReadAll(dir.Path() + "/saves/GameStart/gomfile.txt"), previous);
            for (const char* file : {"gomfile.txt", "taskfile.txt"}) { // written first
                EXPECT_FALSE(fs::exists(dir.Path() + "/saves/GameStart/" + file + ".tmp"));
            }
            fs::remove_all(dir.Path() + "/saves/GameStart/mapfile.txt.tmp");
            EXPECT_TRUE(gm.LoadGame("GameStart"));
        }
    }
}

TEST(SaveLoad, ADamagedFolderIsRefusedWithoutAHalfLoadedGame)
{
    struct Case {
        const char* what;
        bool keepsGame;      // found before the running game is deleted
        const char* archive; // the file the refusal names; empty for a missing one
        std::function<void(const std::string& folder)> damage;
    };
    const std::vector<Case> cases = {
        {"missing folder", true, "", [](const std::string& folder) { fs::remove_all(folder); }},
        {"missing file", true, "",
         [](const std::string& folder) { fs::remove(folder + "/taskfile.txt"); }},
        {"empty file", true, "counterfile.txt",
         [](const std::string& folder) { WriteAll(folder + "/counterfile.txt", ""); }},
        {"foreign file", true, "uifile.txt",
         [](const std::string& folder) { WriteAll(folder + "/uifile.txt", "hello, world\n"); }},
        {"truncated file", false, "mapfile.txt",
         [](const std::string& folder) {
             const std::string text = ReadAll(folder + "/mapfile.txt");
             WriteAll(folder + "/mapfile.txt", text.substr(0, text.size() / 2));
         }},
        {"truncated creature", false, "gomfile.txt",
         [](const std::string& folder) {
             // Cut inside the first tribe member's record, past its map-object part.
             const std::string text = ReadAll(folder + "/gomfile.txt");
             const std::size_t at = text.find(" Human");
             ASSERT_NE(at, std::string::npos);
             WriteAll(folder + "/gomfile.txt", text.substr(0, at + 400));
         }},
        {"null root", false, "eventfile.txt",
         [](const std::string& folder) {
             EventsM* none = nullptr;
             WriteAll(folder + "/eventfile.txt", testing_support::SaveToText(none));
         }},
        {"absurd size", false, "miscfile.txt",
         [](const std::string& folder) {
             // The movement grid's cell count (32 x 16) becomes more than any vector holds.
             std::string text = ReadAll(folder + "/miscfile.txt");
             const std::size_t at = text.find(" 512 ");
             ASSERT_NE(at, std::string::npos) << text;
             text.replace(at, 5, " 4611686018427387904 ");
             WriteAll(folder + "/miscfile.txt", text);
         }},
    };
    for (const Case& c : cases) {
        TempWorkDir dir;
        GM gm;
        StartGame(gm);
        TileEngine* game = gm.GetTileEngine();
        fs::copy(dir.Path() + "/saves/GameStart", dir.Path() + "/saves/Case");
        c.damage(dir.Path() + "/saves/Case");
        dir.WriteFile("log.txt", "");

        EXPECT_FALSE(gm.LoadGame("Case")) << c.what;

        const std::string log = dir.ReadFile("log.txt");
        EXPECT_EQ(Count(log, "ERROR: Cannot load Case: save missing or damaged"), 1)
            << c.what << log;
        if (c.archive[0] != '\0') {
            const std::string refusal = std::string("ERROR: Damaged save: ") + c.archive + ": ";
            const std::vector<std::string> lines = Lines(log);
            EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                    [&](const std::string& l) { return l.rfind(refusal, 0) == 0; }),
                      1)
                << c.what << log;
        }
        EXPECT_TRUE(FileLockIsFree()) << c.what;
        EXPECT_FALSE(gm.IsBusy()) << c.what;
        if (c.keepsGame) {
            EXPECT_EQ(gm.GetTileEngine(), game) << c.what;
            EXPECT_EQ(Count(log, "GM: Delete existing engine"), 0) << c.what;
        } else {
            EXPECT_EQ(gm.GetTileEngine(), nullptr) << c.what; // nothing to resume or save
            EXPECT_FALSE(gm.SaveGame("Case")) << c.what;
        }
        // Loading wrote nothing: the damaged folder's neighbour is untouched.
        EXPECT_TRUE(gm.LoadGame("GameStart")) << c.what;
    }
}
