#include "EngineKit.h"

#include "core/GlobalLocks.h"
#include "core/Isolated.h"
#include "objects/manager/GOM.h"
#include "shell/GM.h"
#include "shell/SaveGame.h"
#include "support/ArchiveText.h"
#include "support/FileText.h"
#include "world/paths/PathM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>
#include <type_traits>

using namespace engine_test;
using testing_support::TempWorkDir;
namespace fs = std::filesystem;

namespace {

using testing_support::ReadAll;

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

// Loading "Case" is refused: the player is told once, the log names the damaged file once, no
// lock or flag is left behind, the running game goes on, and `whole`, a save beside it, loads.
void ExpectRefused(GM& gm, TempWorkDir& dir, const std::string& file, const std::string& whole)
{
    TileEngine* game = gm.GetTileEngine();
    EXPECT_FALSE(gm.LoadGame("Case"));

    const std::string log = dir.ReadFile("log.txt");
    EXPECT_EQ(Count(log, "ERROR: Cannot load Case: save missing or damaged"), 1) << log;
    const std::string refusal = "ERROR: Damaged save: " + file + ": ";
    const std::vector<std::string> lines = Lines(log);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& l) { return l.rfind(refusal, 0) == 0; }),
              1)
        << log;
    EXPECT_TRUE(FileLockIsFree());
    EXPECT_FALSE(gm.IsBusy());
    EXPECT_EQ(gm.GetTileEngine(), game);
    EXPECT_EQ(Count(log, "GM: Delete existing engine"), 0);
    EXPECT_EQ(game->GetPtrs().m_ui->GetMessage(), LoadFailedText("Case"));
    // Loading wrote nothing: the damaged folder's neighbour is untouched.
    EXPECT_TRUE(gm.LoadGame(whole));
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
    EXPECT_TRUE(fs::is_regular_file(kit.dir.Path() + "/saves/First/" + kManifestFile));
    EXPECT_EQ(std::distance(fs::directory_iterator(kit.dir.Path() + "/saves/First"),
                            fs::directory_iterator()),
              9);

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
    EXPECT_EQ(kit.Ptrs().m_taskManager->GetPriority(1), 2); // Start Fire
    ASSERT_EQ(kit.Ptrs().m_achieveMg->GetObjectives().size(), 1u);
    const Objective objective = kit.Ptrs().m_achieveMg->GetObjectives().front();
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
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 10);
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
    };
    for (const Case& c : cases) {
        TempWorkDir dir;
        GM gm;
        StartGame(gm);
        TileEngine* game = gm.GetTileEngine();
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
    }
}

// A save that fails half-way, here at its second file for a world with only its objects, leaves
// the previous save of that name whole, loadable, and nothing of its own behind.
TEST(SaveLoad, ASaveBrokenOffHalfWayLeavesThePreviousOneWhole)
{
    TempWorkDir dir;
    GM gm;
    StartGame(gm);
    const std::string folder = dir.Path() + "/saves/GameStart";
    const std::string previous = ReadAll(folder + "/gomfile.txt");
    SaveRoots objectsOnly;
    objectsOnly.ForEach([](auto& slot) {
        if constexpr (std::is_same_v<typename std::decay_t<decltype(slot)>::Type, GOM>)
            slot.owned = std::make_unique<GOM>();
    });

    EXPECT_THROW(WriteSaveFolder("GameStart", objectsOnly), std::runtime_error);

    EXPECT_EQ(ReadAll(folder + "/gomfile.txt"), previous);
    EXPECT_EQ(
        std::distance(fs::directory_iterator(dir.Path() + "/saves"), fs::directory_iterator()), 1);
    EXPECT_TRUE(FileLockIsFree());
    EXPECT_TRUE(gm.LoadGame("GameStart"));
}

// A refused load leaves the player in the game they had, with the message. The manifest finds
// damage before any archive is parsed; a folder re-sealed after the damage, as a crafted save
// would be, is refused by the archives' own checks.
TEST(SaveLoad, ADamagedFolderIsRefusedAndTheRunningGameGoesOn)
{
    struct Case {
        const char* what;
        bool reseal;
        const char* file; // the file the refusal names
        std::function<void(const std::string& folder)> damage;
    };
    auto halve = [](const std::string& path) {
        const std::string text = ReadAll(path);
        WriteAll(path, text.substr(0, text.size() / 2));
    };
    const std::vector<Case> cases = {
        {"missing folder", false, "Case",
         [](const std::string& folder) { fs::remove_all(folder); }},
        {"missing file", false, "taskfile.txt",
         [](const std::string& folder) { fs::remove(folder + "/taskfile.txt"); }},
        {"missing manifest", false, "manifest.txt",
         [](const std::string& folder) { fs::remove(folder + "/manifest.txt"); }},
        {"empty file", false, "counterfile.txt",
         [](const std::string& folder) { WriteAll(folder + "/counterfile.txt", ""); }},
        {"foreign file", false, "uifile.txt",
         [](const std::string& folder) { WriteAll(folder + "/uifile.txt", "hello, world\n"); }},
        {"truncated file", false, "mapfile.txt",
         [&](const std::string& folder) { halve(folder + "/mapfile.txt"); }},
        {"truncated and re-sealed", true, "mapfile.txt",
         [&](const std::string& folder) { halve(folder + "/mapfile.txt"); }},
        {"truncated creature, re-sealed", true, "gomfile.txt",
         [](const std::string& folder) {
             // Cut inside the first tribe member's record, past its map-object part.
             const std::string text = ReadAll(folder + "/gomfile.txt");
             const std::size_t at = text.find(" Human");
             ASSERT_NE(at, std::string::npos);
             WriteAll(folder + "/gomfile.txt", text.substr(0, at + 400));
         }},
        {"null root", true, "eventfile.txt",
         [](const std::string& folder) {
             EventsM* none = nullptr;
             WriteAll(folder + "/eventfile.txt", testing_support::SaveToText(none));
         }},
        {"absurd size", true, "miscfile.txt",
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
        SCOPED_TRACE(c.what);
        fs::copy(dir.Path() + "/saves/GameStart", dir.Path() + "/saves/Case");
        c.damage(dir.Path() + "/saves/Case");
        if (c.reseal)
            SealSaveFolder(dir.Path() + "/saves/Case", "0");
        dir.WriteFile("log.txt", "");
        ExpectRefused(gm, dir, c.file, "GameStart");
    }
}

// A large save damaged near the end of its objects: the game has followed the trial read
// through most of the file, runs of objects at a time, when that read fails; it stops there and
// refuses the save as it refuses any other.
TEST(SaveLoad, ALargeSaveDamagedLateIsRefusedPartWayThroughItsObjects)
{
    TempWorkDir dir;
    GM gm;
    StartGame(gm);
    GOM& gom = *gm.GetTileEngine()->GetPtrs().m_gom;
    for (std::size_t i = 0; i < 4 * kIsolatedItemsPerStep; ++i)
        ASSERT_TRUE(gom.CreateObject(ObjInfo("Wood", "Twig"), int(i % 32), int(i / 32 % 16), -1));
    ASSERT_TRUE(gm.SaveGame("Large"));
    fs::copy(dir.Path() + "/saves/Large", dir.Path() + "/saves/Case");
    const std::string text = ReadAll(dir.Path() + "/saves/Case/gomfile.txt");
    WriteAll(dir.Path() + "/saves/Case/gomfile.txt", text.substr(0, text.size() * 9 / 10));
    SealSaveFolder(dir.Path() + "/saves/Case", "0");
    dir.WriteFile("log.txt", "");
    SCOPED_TRACE("cut late in the objects");
    ExpectRefused(gm, dir, "gomfile.txt", "Large");
}

// The objects' archive is read under the file lock, which comes last in the lock order: reading
// it takes no object lock (the index is rebuilt afterwards), so another thread holding the object
// lock never holds the read up.
TEST(SaveLoad, ReadingTheObjectsArchiveTakesNoObjectLock)
{
    EngineKit kit;
    kit.NewGame();
    const std::string text = testing_support::SaveToText(kit.Ptrs().m_gom);
    std::promise<void> locked;
    std::promise<void> done;
    std::thread holder([&] {
        LockGuard lock(GOM::GetMutex());
        locked.set_value();
        done.get_future().wait_for(std::chrono::seconds(30));
    });
    locked.get_future().wait();
    auto read = std::async(std::launch::async, [&] {
        LockGuard file(fileMutex);
        GOM* gom = nullptr;
        testing_support::LoadFromText(text, gom);
        return std::unique_ptr<GOM>(gom);
    });
    const bool readFreely = read.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
    done.set_value();
    holder.join();
    EXPECT_TRUE(readFreely);
    EXPECT_TRUE(read.get());
}
