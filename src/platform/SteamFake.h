#pragma once

#include "platform/Steam.h"

#include <mutex>
#include <string>
#include <vector>

// A stand-in Steam for tests: installs itself behind the platform layer for its lifetime,
// reports Steam up or down as told and records every call it receives, in order. It knows the
// game's achievement names only (platform/SteamAchievements.h): any other is refused, answered
// false and recorded as refused.
//
// Threads: both of the game's threads may call it. The record sits behind the platform lock, a
// leaf of the global lock order; the settings below are set before the game runs.
class SteamFake : public SteamBackend, public ISteamUserStats {
public:
    explicit SteamFake(bool up);
    ~SteamFake() override;
    SteamFake(const SteamFake&) = delete;
    SteamFake& operator=(const SteamFake&) = delete;

    bool m_up;
    bool m_requestResult = true; // what RequestCurrentStats answers
    bool m_hasUserStats = true;  // false: a backend that hands out no user-statistics interface

    // "Init", "Shutdown", "RunCallbacks", "GetPipe", "GetUserStats <version>",
    // "RequestCurrentStats", "SetAchievement <name>", "SetAchievement <name> refused",
    // "StoreStats", "ResetAllStats <0|1>". Copies.
    std::vector<std::string> Calls() const;
    int Count(const std::string& call) const;
    void ClearCalls();

    bool Init() override;
    void Shutdown() override;
    void RunCallbacks() override;
    HSteamPipe GetPipe() override;
    ISteamUserStats* GetUserStats(HSteamPipe pipe, const char* version) override;

    bool RequestCurrentStats() override;
    bool SetAchievement(const char* name) override;
    bool StoreStats() override;
    bool ResetAllStats(bool achievementsToo) override;

private:
    void Record(const std::string& call);

    mutable std::mutex m_platformMutex; // the platform lock (leaf): the record
    std::vector<std::string> m_calls;
};
