// The win chain: its three steps installed once each, what each completion records and unlocks,
// the win, and the chain without foreign tribes.

#include "events/AchieveKit.h"
#include "shell/EngineKit.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace testing_support;

namespace {

// Timed checks until the objective completes; false when it does not within the checks.
bool CheckUntilComplete(AchieveKit& kit, const std::string& name, int checks = 30)
{
    for (int i = 0; i < checks && !kit.Named(name).IsCompleted(); ++i)
        kit.Check();
    return kit.Named(name).IsCompleted();
}

int Count(const std::vector<std::string>& values, const std::string& value)
{
    return static_cast<int>(std::count(values.begin(), values.end(), value));
}

} // namespace

TEST(WinChain, TheFirstStepIsInstalledOnceWithItsEventPoppedUp)
{
    AchieveKit kit;
    kit.Achievements().AddFirstToWin();
    kit.Achievements().AddFirstToWin(); // pending: the tutorial's last panel closed twice
    ASSERT_EQ(kit.CountObjectives("AchieveFirstToWin"), 1);
    const Objective first = kit.Achievements().GetObjectives().front();
    EXPECT_EQ(first.m_achievement.GetType(), AchievementType::eProsperity);
    EXPECT_EQ(first.m_achievement.GetTarget(), 1000);
    EXPECT_FALSE(first.m_achievement.GetFlag());
    EXPECT_EQ(first.m_rewardTier, 0);
    ASSERT_EQ(kit.CountEvents("FirstToWin"), 1);
    const EventGeneric posted = kit.Events().GetEvents().back();
    EXPECT_NE(posted.m_mainText.find("1000"), std::string::npos) << posted.m_mainText;
    EXPECT_EQ(posted.m_mainText.find("[amount]"), std::string::npos);
    EXPECT_EQ(first.m_achievement.GetText2(), posted.m_mainText);
    EXPECT_EQ(first.m_event.m_id, posted.m_id); // the objective's copy took the posted id
    kit.RunHudRequests();
    ASSERT_TRUE(kit.Hud().IsEventsPanelOpen());
    EXPECT_EQ(kit.Hud().GetEventsPanel()->GetEvent().m_key, "FirstToWin");

    // Completed, and then archived: still never again.
    kit.Tribe().SetProsperity(1000);
    kit.Check(12);
    ASSERT_EQ(kit.CountObjectives("AchieveFirstToWin"), 0);
    kit.Achievements().AddFirstToWin();
    EXPECT_EQ(kit.CountObjectives("AchieveFirstToWin"), 0);
    EXPECT_EQ(kit.CountEvents("FirstToWin"), 1);
}

TEST(WinChain, EndToEndWithForeignTribes)
{
    AchieveKit kit;
    const std::string tribe = kit.Tribe().GetName();
    kit.Achievements().AddFirstToWin();
    kit.Tribe().SetProsperity(999);
    kit.Check(2);
    EXPECT_FALSE(kit.Named("AchieveFirstToWin").IsCompleted());
    EXPECT_FALSE(kit.Tribe().IsDiplomacyUnlocked());

    // Exactly 1000: the step, its line, diplomacy and the second step in the same check.
    kit.Tribe().SetProsperity(1000);
    kit.Check();
    EXPECT_TRUE(kit.Named("AchieveFirstToWin").IsCompleted());
    EXPECT_TRUE(kit.Tribe().IsDiplomacyUnlocked());
    EXPECT_EQ(kit.CountObjectives("AchieveSecondToWin"), 1);
    EXPECT_EQ(kit.Named("AchieveSecondToWin").GetType(), AchievementType::eAllTribesKnown);
    EXPECT_EQ(kit.CountEvents("SecondToWin"), 1);
    EXPECT_EQ(kit.TimelineTexts(),
              std::vector<std::string>{tribe +
                                       " has become prosperous enough for other tribes to notice"});
    EXPECT_EQ(kit.steam.Count("SetAchievement ach_firstToWin"), 1);

    // Every foreign tribe known: the second step (measured once the first has left the list).
    for (const auto& foreign : kit.Foreign())
        foreign->AddKnowledge(1.f);
    ASSERT_TRUE(CheckUntilComplete(kit, "AchieveSecondToWin"));
    EXPECT_EQ(kit.Named("AchieveSecondToWin").GetTarget(), 3);
    EXPECT_EQ(kit.CountObjectives("AchieveFinalToWin"), 1);
    const EventGeneric final = kit.Events().GetEvents().back();
    EXPECT_EQ(final.m_key, "FinalToWin");
    EXPECT_NE(final.m_mainText.find(tribe), std::string::npos) << final.m_mainText;
    EXPECT_EQ(kit.steam.Count("SetAchievement ach_secondToWin"), 1);

    // The player's prosperity up to the highest foreign one: the tie wins.
    int highest = 0;
    for (const auto& foreign : kit.Foreign()) {
        foreign->SetProsperity(1200 + foreign->GetID());
        highest = std::max(highest, foreign->GetProsperity());
    }
    kit.Tribe().SetProsperity(highest - 1);
    kit.Check(12);
    EXPECT_FALSE(kit.Achievements().IsGameWon());
    kit.UISounds();
    kit.Tribe().SetProsperity(highest);
    ASSERT_TRUE(CheckUntilComplete(kit, "AchieveFinalToWin"));
    EXPECT_TRUE(kit.Achievements().IsGameWon());
    EXPECT_EQ(kit.TimelineTexts(),
              (std::vector<std::string>{
                  tribe + " has become prosperous enough for other tribes to notice",
                  tribe + " has discovered all nearby tribes",
                  tribe + " has become the most prosperous tribe!"}));
    EXPECT_EQ(kit.CountEvents("WinCondition"), 1);
    EXPECT_TRUE(kit.Hud().m_newsPanel.IsWinPageOpen());
    EXPECT_EQ(kit.steam.Count("SetAchievement ach_finalToWin"), 1);

    // The win happens once.
    kit.Check(15);
    EXPECT_EQ(kit.CountEvents("WinCondition"), 1);
    EXPECT_EQ(Count(kit.UISounds(), "sfxWinGame"), 1);
    EXPECT_EQ(kit.steam.Count("SetAchievement ach_finalToWin"), 1);
    EXPECT_EQ(kit.TimelineTexts().size(), 3u);
}

TEST(WinChain, WithoutForeignTribesTheLastStepsCompleteAtTheirFirstMeasure)
{
    AchieveKit kit(true, 0);
    kit.Achievements().AddFirstToWin();
    kit.Tribe().SetProsperity(1000);
    kit.Check();
    kit.ClearLog();
    ASSERT_TRUE(CheckUntilComplete(kit, "AchieveSecondToWin"));
    EXPECT_EQ(kit.Named("AchieveSecondToWin").GetTarget(), 0);
    ASSERT_TRUE(CheckUntilComplete(kit, "AchieveFinalToWin"));
    EXPECT_EQ(kit.Named("AchieveFinalToWin").GetTarget(), 0);
    EXPECT_GE(CountLines(kit.Log(), "ERROR: No tribe found with highest prosperity"), 1);
    EXPECT_TRUE(kit.Achievements().IsGameWon());
}

TEST(WinChain, WithoutSteamTheChainRunsAndUnlocksNothing)
{
    AchieveKit kit(false, 0);
    kit.Achievements().AddFirstToWin();
    kit.Tribe().SetProsperity(1000);
    ASSERT_TRUE(CheckUntilComplete(kit, "AchieveFinalToWin", 40));
    EXPECT_TRUE(kit.Achievements().IsGameWon());
    EXPECT_TRUE(kit.steam.Calls().empty());
}

// A won game saved and loaded: nothing of the win comes again, and the loaded game still
// unlocks with Steam up (the flag is not saved; the engine gives it to the loaded manager).
TEST(WinChain, ALoadedWonGameRepeatsNothingAndStillUnlocks)
{
    SteamFake steam(true);
    SteamAPI_Init();
    engine_test::EngineKit kit;
    kit.steamActive = true;
    TribeData alone;
    alone.SetNumForeignTribes(0);
    kit.NewGame(engine_test::TestMap(), alone);
    kit.Tribe().SetProsperity(1000);
    AchieveMg* achieve = kit.Ptrs().m_achieveMg;
    for (int pass = 0; pass < 40 && !achieve->IsGameWon(); ++pass) {
        kit.Advance(1.1f);
        kit.Pass();
    }
    ASSERT_TRUE(achieve->IsGameWon());
    EXPECT_TRUE(kit.Hud().m_newsPanel.IsWinPageOpen());
    const auto wins = [&kit] {
        const std::list<EventGeneric> events = kit.Ptrs().m_eventsM->GetEvents();
        return std::count_if(events.begin(), events.end(),
                             [](const EventGeneric& e) { return e.m_key == "WinCondition"; });
    };
    EXPECT_EQ(wins(), 1);

    kit.engine->SaveGame("Won");
    kit.LoadGame("Won");
    steam.ClearCalls();
    for (int pass = 0; pass < 15; ++pass) {
        kit.Advance(1.1f);
        kit.Pass();
    }
    EXPECT_TRUE(kit.Ptrs().m_achieveMg->IsGameWon());
    EXPECT_FALSE(kit.Hud().m_newsPanel.IsWinPageOpen());
    EXPECT_EQ(wins(), 1);
    EXPECT_EQ(steam.Count("SetAchievement ach_finalToWin"), 0);
    EXPECT_GE(steam.Count("RunCallbacks"), 1);
    kit.Ptrs().m_achieveMg->SetStat("ach_bed", 12);
    EXPECT_EQ(steam.Count("SetAchievement ach_bed"), 1);
}
