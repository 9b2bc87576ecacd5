// A tutorial game played headless from its start to the win: every step the checker opens is
// completed as the game completes it, the last panels are closed as the input closes them, and
// the win chain follows. A save and a load then change none of it.

#include "platform/SteamFake.h"
#include "shell/EngineKit.h"
#include "tribes/HomoTribe.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine_test;

namespace {

// The checker's steps, in the order of its table.
const std::vector<std::string> kCheckerSteps = {
    "TutGameSpeed",      "TutWater",        "TutToolTips",      "TutHarvest",     "TutBuild",
    "TutStockpile",      "TutWood",         "TutFire",          "TutTools",       "TutStokeFire",
    "TutEnterCombat",    "TutCombatAttack", "TutExitCombat",    "TutStoreObjs",   "TutButcher",
    "TutOnlyNearbyObjs", "TutStone1",       "TutStone2",        "TutCraft",       "TutTasks",
    "TutProsperity",     "TutClothing",     "TutInfluence",     "TutAdvBuilding", "TutTaskMapMenu",
    "TutTaskQuery",      "TutForeigners",   "TutDiplomacyPanel"};

bool IsByName(AchievementType::Type type)
{
    return type == AchievementType::eCombatAction || type == AchievementType::ePanelOpened ||
           type == AchievementType::eTaskQuery || type == AchievementType::eMeetingPoint;
}

struct TutorialRun : EngineKit {
    SteamFake steam{true};

    TutorialRun()
    {
        SteamAPI_Init();
        steamActive = true;
        MapData map = TestMap();
        map.m_isTutorial = true;
        TribeData tribe;
        tribe.SetNumForeignTribes(2);
        tribe.SetName("Oakfolk");
        NewGame(map, tribe);
        SetUpdateTarget();
    }

    void SetUpdateTarget() { engine->SetUpdateFPSTarget(0); }

    // Passes a quarter of a second apart, each pending tutorial objective completed as the game
    // completes it, until `done` holds; false when it does not within the passes.
    template <class Done> bool PlayUntil(Done done, int passes = 4000)
    {
        for (int pass = 0; pass < passes; ++pass) {
            if (done())
                return true;
            Advance(0.25f);
            Pass();
            CompleteTutorialObjectives();
        }
        return done();
    }

    void CompleteTutorialObjectives()
    {
        AchieveMg& achieve = *Ptrs().m_achieveMg;
        for (const Objective& o : achieve.GetObjectives()) {
            const Achievement& a = o.m_achievement;
            if (a.IsCompleted() || a.GetName().rfind("Tut", 0) != 0)
                continue;
            if (IsByName(a.GetType()))
                achieve.CompleteObjectivesOfType(a.GetType(), a.GetName());
            else
                achieve.CompleteObjective(a.GetID());
        }
    }

    std::vector<std::string> Keys() const
    {
        std::vector<std::string> keys;
        for (const EventGeneric& event : Ptrs().m_eventsM->GetEvents())
            keys.push_back(event.m_key);
        return keys;
    }

    int CountKey(const std::string& key) const
    {
        const std::vector<std::string> keys = Keys();
        return static_cast<int>(std::count(keys.begin(), keys.end(), key));
    }

    // The timeline's lines of the win chain.
    std::vector<std::string> Timeline() const
    {
        std::vector<std::string> texts;
        for (const TimelineEvent& line : Ptrs().m_eventsM->m_timeline.GetEvents())
            if (line.m_text.find(" has ") != std::string::npos)
                texts.push_back(line.m_text);
        return texts;
    }
};

} // namespace

TEST(TutorialToWin, ATutorialGameLeadsStepByStepIntoTheWinChainAndToTheWin)
{
    TutorialRun run;
    AchieveMg& achieve = *run.Ptrs().m_achieveMg;
    const std::vector<std::string> start = run.Keys();
    ASSERT_GE(start.size(), 2u);
    EXPECT_EQ(start[0], "TutMeeting");
    EXPECT_EQ(start[1], "TutStart");
    EXPECT_FALSE(achieve.HasFirstToWin());

    // The meeting point placed, as its button and a click place it.
    run.Tribe().SetMeetingPoint(7, 9);
    ASSERT_TRUE(run.PlayUntil([&] { return achieve.HasFirstToWin(); }));
    EXPECT_EQ(run.steam.Count("SetAchievement ach_finish_tutorial"), 1);
    EXPECT_EQ(run.CountKey("TutMeeting2"), 1);
    EXPECT_EQ(run.CountKey("TutEnd"), 1);

    // Step 1 at 1000 prosperity, the world paused so that the hour's recount keeps it.
    run.engine->SetUserPause(true);
    run.Tribe().SetProsperity(1000);
    ASSERT_TRUE(run.PlayUntil([&] { return run.CountKey("TutDiplomacyPanel") == 1; }, 200));
    for (const auto& tribe : run.Ptrs().m_gom->m_tribeM.GetForeignTribes())
        tribe->AddKnowledge(1.f);
    ASSERT_TRUE(
        run.PlayUntil([&] { return achieve.IsNamedObjectiveComplete("AchieveSecondToWin"); }, 200));
    int highest = 0;
    for (const auto& tribe : run.Ptrs().m_gom->m_tribeM.GetForeignTribes())
        highest = std::max(highest, tribe->GetProsperity());
    run.Tribe().SetProsperity(std::max(highest, 1000));
    ASSERT_TRUE(run.PlayUntil([&] { return achieve.IsGameWon(); }, 200));
    run.PlayUntil([] { return false; }, 40);

    // The checker's steps once each, in the table's order; "TutForeigners" after step 1.
    std::vector<std::string> shown;
    for (const std::string& key : run.Keys())
        if (std::find(kCheckerSteps.begin(), kCheckerSteps.end(), key) != kCheckerSteps.end())
            shown.push_back(key);
    EXPECT_EQ(shown, kCheckerSteps);
    const std::vector<std::string> keys = run.Keys();
    EXPECT_LT(std::find(keys.begin(), keys.end(), "FirstToWin"),
              std::find(keys.begin(), keys.end(), "TutForeigners"));
    const std::string name = run.Tribe().GetName();
    const std::vector<std::string> timeline = {
        name + " has become prosperous enough for other tribes to notice",
        name + " has discovered all nearby tribes",
        name + " has become the most prosperous tribe!"};
    EXPECT_EQ(run.Timeline(), timeline);
    EXPECT_EQ(run.CountKey("WinCondition"), 1);
    EXPECT_TRUE(run.Hud().m_newsPanel.IsWinPageOpen());
    for (const char* unlock : {"ach_firstToWin", "ach_secondToWin", "ach_finalToWin"})
        EXPECT_EQ(run.steam.Count(std::string("SetAchievement ") + unlock), 1) << unlock;

    // A save and a load change none of it.
    const std::vector<std::string> before = run.Keys();
    run.engine->SaveGame("Won");
    run.LoadGame("Won");
    run.steam.ClearCalls();
    run.PlayUntil([] { return false; }, 40);
    EXPECT_TRUE(run.Ptrs().m_achieveMg->IsGameWon());
    EXPECT_EQ(run.Keys(), before);
    EXPECT_EQ(run.Timeline(), timeline);
    for (const char* unlock : {"ach_firstToWin", "ach_secondToWin", "ach_finalToWin"})
        EXPECT_EQ(run.steam.Count(std::string("SetAchievement ") + unlock), 0) << unlock;
}
