/*
 * Records each call as a line of text and answers from preset fields. One object is both the
 * backend and the statistics interface, so calls on either side land in the same ordered record.
 * Building it only installs it; the layer stays down until SteamAPI_Init asks Init.
 */
#include "platform/SteamFake.h"

#include "platform/SteamAchievements.h"

#include <algorithm>

SteamFake::SteamFake(bool up) : m_up(up)
{
    SetSteamBackend(this);
}

SteamFake::~SteamFake()
{
    // Takes the pointer out of the layer before this object's members are destroyed.
    SetSteamBackend(nullptr);
}

void SteamFake::Record(const std::string& call)
{
    std::lock_guard<std::mutex> lock(m_platformMutex);
    m_calls.push_back(call);
}

std::vector<std::string> SteamFake::Calls() const
{
    std::lock_guard<std::mutex> lock(m_platformMutex);
    return m_calls;
}

int SteamFake::Count(const std::string& call) const
{
    std::lock_guard<std::mutex> lock(m_platformMutex);
    // Matches whole lines: "GetUserStats" alone counts nothing, since the version is part of the
    // recorded text.
    return static_cast<int>(std::count(m_calls.begin(), m_calls.end(), call));
}

void SteamFake::ClearCalls()
{
    std::lock_guard<std::mutex> lock(m_platformMutex);
    m_calls.clear();
}

bool SteamFake::Init()
{
    Record("Init");
    return m_up;
}

void SteamFake::Shutdown()
{
    Record("Shutdown");
}

void SteamFake::RunCallbacks()
{
    Record("RunCallbacks");
}

HSteamPipe SteamFake::GetPipe()
{
    Record("GetPipe");
    return 1;
}

ISteamUserStats* SteamFake::GetUserStats(HSteamPipe, const char* version)
{
    Record(std::string("GetUserStats ") + version);
    return m_hasUserStats ? this : nullptr;
}

bool SteamFake::RequestCurrentStats()
{
    Record("RequestCurrentStats");
    return m_requestResult;
}

bool SteamFake::SetAchievement(const char* name)
{
    const std::string text = name != nullptr ? name : "";
    const bool known = IsSteamAchievementName(text);
    // So "ach_bed" is recorded as "SetAchievement ach_bed", and an unlisted "foo" as
    // "SetAchievement foo refused".
    Record("SetAchievement " + text + (known ? "" : " refused"));
    return known;
}

bool SteamFake::StoreStats()
{
    Record("StoreStats");
    return true;
}

bool SteamFake::ResetAllStats(bool achievementsToo)
{
    Record(achievementsToo ? "ResetAllStats 1" : "ResetAllStats 0");
    return true;
}
