#pragma once

#include <cstdint>

// The game's own thin layer over the Steam platform: only the calls the game makes. Steam is
// not shipped with the game, so by default the layer behaves as on a machine where Steam is
// not running: SteamAPI_Init fails and no interface is handed out. A backend installed with
// SetSteamBackend (the tests' SteamFake) answers in its place.

using HSteamPipe = std::int32_t;

// The only user-statistics interface version the game asks for.
inline constexpr const char* kSteamUserStatsVersion = "STEAMUSERSTATS_INTERFACE_VERSION011";

class ISteamUserStats {
public:
    virtual ~ISteamUserStats() = default;
    virtual bool RequestCurrentStats() = 0;
    virtual bool SetAchievement(const char* name) = 0;
    virtual bool StoreStats() = 0;
    virtual bool ResetAllStats(bool achievementsToo) = 0;
};

// True when Steam is up; the game then talks to it until SteamAPI_Shutdown.
bool SteamAPI_Init();
void SteamAPI_Shutdown();
void SteamAPI_RunCallbacks();
// 0 while Steam is down.
HSteamPipe SteamAPI_GetHSteamPipe();
// The user-statistics interface of that version for the process's pipe; null while Steam is
// down or for a version the layer does not know.
ISteamUserStats* SteamAPI_GetUserStats(HSteamPipe pipe, const char* version);

// What stands behind the layer when Steam is reachable.
class SteamBackend {
public:
    virtual ~SteamBackend() = default;
    virtual bool Init() = 0;
    virtual void Shutdown() = 0;
    virtual void RunCallbacks() = 0;
    virtual HSteamPipe GetPipe() = 0;
    virtual ISteamUserStats* GetUserStats(HSteamPipe pipe, const char* version) = 0;
};

// Null puts back the default (Steam absent). The backend must outlive its installation.
void SetSteamBackend(SteamBackend* backend);
