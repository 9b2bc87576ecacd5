#include "platform/Steam.h"
#include "platform/SteamFake.h"

#include <gtest/gtest.h>

TEST(Steam, AbsentSteamRefusesEverythingQuietly)
{
    EXPECT_FALSE(SteamAPI_Init());
    EXPECT_EQ(SteamAPI_GetHSteamPipe(), 0);
    EXPECT_EQ(SteamAPI_GetUserStats(SteamAPI_GetHSteamPipe(), kSteamUserStatsVersion), nullptr);
    SteamAPI_RunCallbacks();
    SteamAPI_Shutdown();
}

TEST(Steam, FakeUpHandsOutStatsAndRecordsCalls)
{
    SteamFake fake(true);
    ASSERT_TRUE(SteamAPI_Init());
    ISteamUserStats* stats =
        SteamAPI_GetUserStats(SteamAPI_GetHSteamPipe(), kSteamUserStatsVersion);
    ASSERT_EQ(stats, &fake);
    EXPECT_TRUE(stats->RequestCurrentStats());
    stats->SetAchievement("ach_huts");
    stats->StoreStats();
    stats->ResetAllStats(true);
    SteamAPI_RunCallbacks();
    SteamAPI_Shutdown();

    const std::vector<std::string> expected = {"Init",
                                               "GetPipe",
                                               "GetUserStats STEAMUSERSTATS_INTERFACE_VERSION011",
                                               "RequestCurrentStats",
                                               "SetAchievement ach_huts",
                                               "StoreStats",
                                               "ResetAllStats 1",
                                               "RunCallbacks",
                                               "Shutdown"};
    EXPECT_EQ(fake.m_calls, expected);
    // Down again after the shutdown.
    EXPECT_EQ(SteamAPI_GetUserStats(1, kSteamUserStatsVersion), nullptr);
}

TEST(Steam, NoInterfaceWhileDownOrForAnotherVersion)
{
    SteamFake down(false);
    EXPECT_FALSE(SteamAPI_Init());
    EXPECT_EQ(SteamAPI_GetHSteamPipe(), 0);
    EXPECT_EQ(SteamAPI_GetUserStats(1, kSteamUserStatsVersion), nullptr);
    EXPECT_EQ(down.Count("GetUserStats STEAMUSERSTATS_INTERFACE_VERSION011"), 0);

    down.m_up = true;
    ASSERT_TRUE(SteamAPI_Init());
    EXPECT_EQ(SteamAPI_GetUserStats(1, "STEAMUSERSTATS_INTERFACE_VERSION010"), nullptr);
    EXPECT_EQ(SteamAPI_GetUserStats(1, nullptr), nullptr);
    SteamAPI_Shutdown();
}

TEST(Steam, RemovedFakeLeavesSteamAbsent)
{
    {
        SteamFake fake(true);
        ASSERT_TRUE(SteamAPI_Init());
    }
    EXPECT_FALSE(SteamAPI_Init());
    EXPECT_EQ(SteamAPI_GetUserStats(1, kSteamUserStatsVersion), nullptr);
}
