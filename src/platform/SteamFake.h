#pragma once

#include "platform/Steam.h"

#include <string>
#include <vector>

// A stand-in Steam for tests: installs itself behind the platform layer for its lifetime,
// reports Steam up or down as told and records every call it receives, in order. Calls are
// recorded without a lock: drive it from one thread at a time.
class SteamFake : public SteamBackend, public ISteamUserStats {
public:
    explicit SteamFake(bool up);
    ~SteamFake() override;
    SteamFake(const SteamFake&) = delete;
    SteamFake& operator=(const SteamFake&) = delete;

    bool m_up;
    bool m_requestResult = true; // what RequestCurrentStats answers
    // "Init", "Shutdown", "RunCallbacks", "GetPipe", "GetUserStats <version>",
    // "RequestCurrentStats", "SetAchievement <name>", "StoreStats", "ResetAllStats <0|1>".
    std::vector<std::string> m_calls;

    int Count(const std::string& call) const;

    bool Init() override;
    void Shutdown() override;
    void RunCallbacks() override;
    HSteamPipe GetPipe() override;
    ISteamUserStats* GetUserStats(HSteamPipe pipe, const char* version) override;

    bool RequestCurrentStats() override;
    bool SetAchievement(const char* name) override;
    bool StoreStats() override;
    bool ResetAllStats(bool achievementsToo) override;
};
