// Both threads at once on the events and achievements managers: the logic thread posts events,
// counts, completes and ages objectives, offers requests and runs the timed step (measures, the
// win chain, stats, Steam); the main thread reads and marks events, accepts and declines
// requests, picks rewards, installs the first win step twice a round, unlocks, reads the lookups
// and runs the HUD's requests. Every completion pays once, every id is distinct, and the first
// win step exists once.

#include "platform/SteamFake.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

using namespace testing_support;

TEST(EventsAchieveThreads, BothThreadsPostCompleteAcceptAndAge)
{
    TestWorld world(TestWorld::TribesStart(24, 16));
    LoadText(world.Store().m_uiSheet, "<ui><Events><Note><title>T</title></Note></Events>"
                                      "<Rewards><Good><R><type>MoveMod</type><tier>1</tier>"
                                      "<amount>0.1</amount><duration>1</duration></R></Good>"
                                      "</Rewards></ui>");
    AchieveMg& achievements = world.Achievements();
    EventsM& events = world.Events();
    achievements.LoadRewards();
    SteamFake steam(true);
    SteamAPI_Init();
    world.Tribe().SetProsperity(AchieveMg::kFirstToWinProsperity);
    constexpr int kRounds = 300;
    std::atomic<bool> done{false};

    std::thread logic([&] {
        for (int round = 0; round < kRounds; ++round) {
            EventGeneric note = events.MakeEvent("Note");
            events.AddEvent(note);
            achievements.OfferGreatHuntMission("MissionGreatHunt", 1);
            Achievement kill =
                Achievement::MakeCategoryCount(ObjType::eMammal, AchievementType::eKilled, 1, "");
            achievements.InsertObjective(kill, EventGeneric(), 1);
            achievements.CountTarget(ObjType::eMammal, AchievementType::eKilled);
            for (const Objective& objective : achievements.GetObjectives()) {
                if (objective.GetRewardTier() == 0)
                    continue; // the win chain moves by its measures
                achievements.CheckProgress(objective.m_achievement.GetID());
                achievements.CompleteObjective(objective.m_achievement.GetID());
            }
            achievements.AgeObjectives();
            achievements.UpdateRewards();
            achievements.TickOffers();
            world.AdvanceTime(1.1f);
            achievements.UpdateTimed();
            achievements.IncrementStat("ach_huts");
        }
        done = true;
    });
    while (!done) {
        for (const EventGeneric& event : events.GetEvents())
            events.MarkEventRead(event.m_id, true);
        for (const Objective& offer : achievements.GetOffers()) {
            if (offer.m_achievement.GetID() % 2 == 0)
                achievements.AcceptOffer(offer.m_achievement.GetID());
            else
                achievements.RemoveOffer(offer.m_achievement.GetID());
        }
        achievements.AddRewardByText("R");
        achievements.GetRewardMod(RewardType::eMoveMod);
        achievements.CompleteObjectivesOfType(AchievementType::eCombatAction, "");
        achievements.AddFirstToWin();
        achievements.AddFirstToWin();
        achievements.UnlockAchievement("ach_finish_tutorial");
        achievements.IsNamedObjectiveComplete("AchieveFirstToWin");
        achievements.GetAchievementByID(1);
        world.RunHudRequests();
    }
    logic.join();

    // Each paying objective completed once posted one reward choice.
    int completedPaying = 0;
    for (const Objective& objective : achievements.GetObjectives())
        completedPaying += objective.m_achievement.IsCompleted() && objective.GetRewardTier() > 0;
    int firstSteps = 0;
    for (const Objective& objective : achievements.GetObjectives())
        firstSteps += objective.m_achievement.GetName() == "AchieveFirstToWin";
    for (const Achievement& archived : achievements.GetArchive()) {
        // Every archived objective but the win chain's paid (kills and accepted missions).
        completedPaying += archived.IsCompleted() && archived.GetName().rfind("Achieve", 0) != 0;
        firstSteps += archived.GetName() == "AchieveFirstToWin";
    }
    EXPECT_EQ(firstSteps, 1);
    EXPECT_TRUE(achievements.IsNamedObjectiveComplete("AchieveFirstToWin"));
    EXPECT_GE(steam.Count("SetAchievement ach_firstToWin"), 1);
    int choices = 0;
    std::set<int> eventIDs;
    for (const EventGeneric& event : events.GetEvents()) {
        choices += event.GetKind() == 2;
        EXPECT_TRUE(eventIDs.insert(event.m_id).second) << event.m_id;
    }
    EXPECT_EQ(choices, completedPaying);
    std::set<int> objectiveIDs;
    for (const Objective& objective : achievements.GetObjectives())
        EXPECT_TRUE(objectiveIDs.insert(objective.m_achievement.GetID()).second);
    for (const Achievement& archived : achievements.GetArchive())
        EXPECT_TRUE(objectiveIDs.insert(archived.GetID()).second);
    for (const Objective& offer : achievements.GetOffers())
        EXPECT_TRUE(objectiveIDs.insert(offer.m_achievement.GetID()).second);
    EXPECT_GT(completedPaying, 0);
}
