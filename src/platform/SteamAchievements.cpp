/*
 * Checks names against the fixed achievement list and sends unlocks through the platform layer.
 */
#include "platform/SteamAchievements.h"

#include "platform/Steam.h"

#include <algorithm>

bool IsSteamAchievementName(const std::string& name)
{
    // Compares text, not pointers, because name is a std::string.
    return std::find(kSteamAchievementNames.begin(), kSteamAchievementNames.end(), name) !=
           kSteamAchievementNames.end();
}

bool UnlockSteamAchievement(const std::string& name)
{
    ISteamUserStats* stats =
        SteamAPI_GetUserStats(SteamAPI_GetHSteamPipe(), kSteamUserStatsVersion);
    if (stats == nullptr)
        return false;
    // Setting alone does not send the unlock; StoreStats does.
    stats->SetAchievement(name.c_str());
    stats->StoreStats();
    return true;
}
