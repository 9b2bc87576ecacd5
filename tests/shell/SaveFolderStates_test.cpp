// The folders a save of one name may leave where it broke off between its steps: the folder
// itself, the new copy beside it and the old one moved aside. A load takes the newest whole copy,
// a save that breaks off again never costs it, and a whole save clears what the broken one left.

#include "EngineKit.h"

#include "frontend/SaveLoadPanel.h"
#include "shell/GM.h"
#include "shell/SaveGame.h"
#include "support/FileText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <type_traits>

using namespace engine_test;
using testing_support::TempWorkDir;
namespace fs = std::filesystem;

namespace {

// A world with its objects alone: its save writes the objects, then breaks off at the tasks, as a
// save killed half-way would.
SaveRoots ObjectsOnly()
{
    SaveRoots roots;
    roots.ForEach([](auto& slot) {
        if constexpr (std::is_same_v<typename std::decay_t<decltype(slot)>::Type, GOM>)
            slot.owned = std::make_unique<GOM>();
    });
    return roots;
}

// A running game whose saves "Old", "New" and later "Latest" are told apart by the meeting point.
struct Saves {
    TempWorkDir dir;
    GM gm;
    std::string folder = dir.Path() + "/saves/";
    sf::Vector2i oldPoint, newPoint;

    Saves()
    {
        gm.CreateEngine("", TestMap(), TribeData());
        Game().SaveGame("Old");
        Tribe().SetMeetingPoint(9, 3);
        Game().SaveGame("New");
        Tribe().SetMeetingPoint(11, 5);
        oldPoint = MeetingOf("Old");
        newPoint = MeetingOf("New");
    }
    TileEngine& Game() { return *gm.GetTileEngine(); }
    UserTribe& Tribe() { return *Game().GetPtrs().m_gom->m_tribeM.m_userTribe; }

    // The meeting point of the save a load of the name takes, read in a game of its own.
    sf::Vector2i MeetingOf(const std::string& name) const
    {
        EngineKit kit;
        fs::copy(folder, kit.dir.Path() + "/saves", fs::copy_options::recursive);
        kit.LoadGame(name);
        return kit.Tribe().HasMeetingPoint() ? kit.Tribe().GetMeetingPoint() : sf::Vector2i(-1, -1);
    }

    // The three folders of "Case", each a copy of "Old", "New", half of "New" (no manifest
    // yet) or none ("").
    void Stage(const std::string& main, const std::string& fresh, const std::string& aside)
    {
        const std::pair<const char*, std::string> folders[] = {
            {"Case", main}, {"Case:new", fresh}, {"Case:old", aside}};
        for (const auto& [name, copy] : folders) {
            fs::remove_all(folder + name);
            if (copy.empty())
                continue;
            fs::copy(folder + (copy == "Half" ? "New" : copy), folder + name);
            if (copy == "Half")
                fs::remove(folder + name + "/" + kManifestFile);
        }
    }
};

} // namespace

TEST(SaveFolderStates, ALoadTakesTheNewestWholeCopyAndABrokenSaveNeverCostsIt)
{
    Saves saves;
    ASSERT_NE(saves.oldPoint, saves.newPoint);
    struct State {
        const char* what;
        const char* main;
        const char* fresh;
        const char* aside;
        bool loadsNew; // else the old save
    };
    const State states[] = {
        {"broken off while writing: the old save stands", "Old", "Half", "", false},
        {"the new one whole, not yet moved", "Old", "New", "", true},
        {"the old moved aside, the new not yet in place", "", "New", "Old", true},
        {"no save leaves this, but the whole one is still taken", "", "Half", "Old", false},
        {"the old not yet removed", "New", "", "Old", true},
    };
    for (const State& s : states) {
        SCOPED_TRACE(s.what);
        saves.Stage(s.main, s.fresh, s.aside);
        const sf::Vector2i loads = s.loadsNew ? saves.newPoint : saves.oldPoint;
        EXPECT_EQ(saves.MeetingOf("Case"), loads);
        std::set<std::string> listed;
        for (const auto& save : ListSaves())
            EXPECT_TRUE(listed.insert(save.first).second) << save.first << " listed twice";
        EXPECT_EQ(listed, (std::set<std::string>{"GameStart", "Old", "New", "Case"}));

        // A save that breaks off again leaves the same save to load.
        EXPECT_THROW(WriteSaveFolder("Case", ObjectsOnly()), std::runtime_error);
        EXPECT_EQ(saves.MeetingOf("Case"), loads);

        // A whole one leaves itself alone.
        saves.Game().SaveGame("Case");
        EXPECT_FALSE(fs::exists(saves.folder + "Case:new"));
        EXPECT_FALSE(fs::exists(saves.folder + "Case:old"));
        EXPECT_EQ(saves.MeetingOf("Case"), sf::Vector2i(11, 5));
    }
}

// A plain file of the player's under the name is neither saved over nor removed, whoever saves.
TEST(SaveFolderStates, AFileUnderTheNameIsKeptAndTheSaveRefused)
{
    Saves saves;
    saves.dir.WriteFile("saves/Case", "the player's notes");
    saves.dir.WriteFile("log.txt", "");

    EXPECT_FALSE(saves.gm.SaveGame("Case"));
    EXPECT_THROW(WriteSaveFolder("Case", ObjectsOnly()), std::runtime_error);

    EXPECT_EQ(saves.dir.ReadFile("saves/Case"), "the player's notes");
    EXPECT_FALSE(fs::exists(saves.folder + "Case:new"));
    EXPECT_FALSE(fs::exists(saves.folder + "Case:old"));
    const std::string log = saves.dir.ReadFile("log.txt");
    EXPECT_NE(log.find("\nERROR: Saving game failed: "), std::string::npos) << log;
    EXPECT_EQ(Count(log, "TE: Finished saving game"), 0) << log;
    EXPECT_TRUE(saves.gm.SaveGame("Case2"));
}
