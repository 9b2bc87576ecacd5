/*
 * Runs the Steam entry points with and without a fake behind them. While a SteamFake object lives,
 * the calls reach it, and it answers by its flags and records calls as lines of text. With no fake
 * alive the same calls behave as if Steam were absent. The tests compare the recorded lines, so
 * the order of calls counts as much as their results.
 */
#include "platform/Steam.h"
#include "platform/SteamAchievements.h"
#include "platform/SteamFake.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

TEST(Steam, AbsentSteamRefusesEverythingQuietly)
{
    EXPECT_FALSE(SteamAPI_Init());
    EXPECT_EQ(SteamAPI_GetHSteamPipe(), 0);
    EXPECT_EQ(SteamAPI_GetUserStats(SteamAPI_GetHSteamPipe(), kSteamUserStatsVersion), nullptr);
    // Both calls must also be harmless when the start has failed.
    SteamAPI_RunCallbacks();
    SteamAPI_Shutdown();
}

TEST(Steam, FakeUpHandsOutStatsAndRecordsCalls)
{
    // Constructing the fake is all it takes to put it behind the calls; the flag says whether
    // Steam is up.
    SteamFake fake(true);
    ASSERT_TRUE(SteamAPI_Init());
    ISteamUserStats* stats =
        SteamAPI_GetUserStats(SteamAPI_GetHSteamPipe(), kSteamUserStatsVersion);
    // The interface is the fake itself, so what is called through it lands in the same record.
    ASSERT_EQ(stats, &fake);
    EXPECT_TRUE(stats->RequestCurrentStats());
    stats->SetAchievement("ach_huts");
    stats->StoreStats();
    stats->ResetAllStats(true);
    SteamAPI_RunCallbacks();
    SteamAPI_Shutdown();

    // The pipe is fetched as an argument, so its line comes before GetUserStats. The flag true is
    // recorded as 1.
    const std::vector<std::string> expected = {"Init",
                                               "GetPipe",
                                               "GetUserStats STEAMUSERSTATS_INTERFACE_VERSION011",
                                               "RequestCurrentStats",
                                               "SetAchievement ach_huts",
                                               "StoreStats",
                                               "ResetAllStats 1",
                                               "RunCallbacks",
                                               "Shutdown"};
    EXPECT_EQ(fake.Calls(), expected);
    // Down again after the shutdown.
    EXPECT_EQ(SteamAPI_GetUserStats(1, kSteamUserStatsVersion), nullptr);
}

TEST(Steam, NoInterfaceWhileDownOrForAnotherVersion)
{
    SteamFake down(false);
    EXPECT_FALSE(SteamAPI_Init());
    EXPECT_EQ(SteamAPI_GetHSteamPipe(), 0);
    EXPECT_EQ(SteamAPI_GetUserStats(1, kSteamUserStatsVersion), nullptr);
    // A request refused because Steam is down leaves no such line in the record.
    EXPECT_EQ(down.Count("GetUserStats STEAMUSERSTATS_INTERFACE_VERSION011"), 0);

    down.m_up = true;
    ASSERT_TRUE(SteamAPI_Init());
    // Even when up, the interface is given only for the exact version text, and a null version is
    // refused too.
    EXPECT_EQ(SteamAPI_GetUserStats(1, "STEAMUSERSTATS_INTERFACE_VERSION010"), nullptr);
    EXPECT_EQ(SteamAPI_GetUserStats(1, nullptr), nullptr);
    SteamAPI_Shutdown();
}

TEST(Steam, RemovedFakeLeavesSteamAbsent)
{
    {
        // The fake goes out of scope without a shutdown; its destruction alone must make Steam
        // absent again.
        SteamFake fake(true);
        ASSERT_TRUE(SteamAPI_Init());
    }
    EXPECT_FALSE(SteamAPI_Init());
    EXPECT_EQ(SteamAPI_GetUserStats(1, kSteamUserStatsVersion), nullptr);
}

TEST(Steam, TheGameKnowsElevenAchievementsAndTheFakeRefusesAnyOther)
{
    // A set drops duplicates, so a size of 11 also proves that the names differ.
    const std::set<std::string> names(kSteamAchievementNames.begin(), kSteamAchievementNames.end());
    EXPECT_EQ(names.size(), 11u);
    for (const std::string& name : names)
        EXPECT_EQ(name.rfind("ach_", 0), 0u) << name;

    SteamFake fake(true);
    ASSERT_TRUE(SteamAPI_Init());
    // Drops the "Init" line, so the expected list starts with the unlock.
    fake.ClearCalls();
    // One unlock fetches the pipe and the interface, sets the achievement and stores it, which
    // gives the first four lines below.
    EXPECT_TRUE(UnlockSteamAchievement("ach_huts"));
    ISteamUserStats* stats = SteamAPI_GetUserStats(1, kSteamUserStatsVersion);
    ASSERT_NE(stats, nullptr);
    EXPECT_FALSE(stats->SetAchievement("ach_hut"));
    EXPECT_FALSE(stats->SetAchievement(""));
    // Pipe 1 was passed directly the second time, so there is no second "GetPipe". The empty name
    // leaves two spaces before "refused".
    const std::vector<std::string> expected = {"GetPipe",
                                               "GetUserStats STEAMUSERSTATS_INTERFACE_VERSION011",
                                               "SetAchievement ach_huts",
                                               "StoreStats",
                                               "GetUserStats STEAMUSERSTATS_INTERFACE_VERSION011",
                                               "SetAchievement ach_hut refused",
                                               "SetAchievement  refused"};
    EXPECT_EQ(fake.Calls(), expected);

    // Up, but without a user-statistics interface: nothing is sent.
    fake.m_hasUserStats = false;
    fake.ClearCalls();
    EXPECT_FALSE(UnlockSteamAchievement("ach_huts"));
    EXPECT_EQ(fake.Count("StoreStats"), 0);
    SteamAPI_Shutdown();
}
