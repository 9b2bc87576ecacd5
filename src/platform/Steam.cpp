/*
 * Passes each call on to the installed backend, and answers with failure, 0 or null when there is
 * none. The s_up flag keeps the result of the last SteamAPI_Init, and the pipe and the interface
 * are handed out only while it is true. Callbacks and shutdown reach the backend whatever the flag
 * says.
 */
#include "platform/Steam.h"

#include <atomic>
#include <cstring>

namespace {

// Read by the achievement code on the logic thread, set on the main thread.
std::atomic<SteamBackend*> s_backend{nullptr};
std::atomic<bool> s_up{false};

} // namespace

void SetSteamBackend(SteamBackend* backend)
{
    s_backend = backend;
    // A new backend counts as down until SteamAPI_Init is called again.
    s_up = false;
}

bool SteamAPI_Init()
{
    SteamBackend* backend = s_backend;
    s_up = backend != nullptr && backend->Init();
    return s_up;
}

void SteamAPI_Shutdown()
{
    if (SteamBackend* backend = s_backend) {
        backend->Shutdown();
    }
    s_up = false;
}

void SteamAPI_RunCallbacks()
{
    if (SteamBackend* backend = s_backend) {
        backend->RunCallbacks();
    }
}

HSteamPipe SteamAPI_GetHSteamPipe()
{
    // Loaded once, so the null test and the call use the same pointer.
    SteamBackend* backend = s_backend;
    if (backend == nullptr || !s_up) {
        return 0;
    }
    return backend->GetPipe();
}

ISteamUserStats* SteamAPI_GetUserStats(HSteamPipe pipe, const char* version)
{
    SteamBackend* backend = s_backend;
    if (backend == nullptr || !s_up || version == nullptr ||
        std::strcmp(version, kSteamUserStatsVersion) != 0) {
        return nullptr;
    }
    return backend->GetUserStats(pipe, version);
}
