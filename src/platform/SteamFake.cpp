#include "platform/SteamFake.h"

#include <algorithm>

SteamFake::SteamFake(bool up) : m_up(up)
{
    SetSteamBackend(this);
}

SteamFake::~SteamFake()
{
    SetSteamBackend(nullptr);
}

int SteamFake::Count(const std::string& call) const
{
    return static_cast<int>(std::count(m_calls.begin(), m_calls.end(), call));
}

bool SteamFake::Init()
{
    m_calls.push_back("Init");
    return m_up;
}

void SteamFake::Shutdown()
{
    m_calls.push_back("Shutdown");
}

void SteamFake::RunCallbacks()
{
    m_calls.push_back("RunCallbacks");
}

HSteamPipe SteamFake::GetPipe()
{
    m_calls.push_back("GetPipe");
    return 1;
}

ISteamUserStats* SteamFake::GetUserStats(HSteamPipe, const char* version)
{
    m_calls.push_back(std::string("GetUserStats ") + version);
    return this;
}

bool SteamFake::RequestCurrentStats()
{
    m_calls.push_back("RequestCurrentStats");
    return m_requestResult;
}

bool SteamFake::SetAchievement(const char* name)
{
    m_calls.push_back(std::string("SetAchievement ") + (name != nullptr ? name : ""));
    return true;
}

bool SteamFake::StoreStats()
{
    m_calls.push_back("StoreStats");
    return true;
}

bool SteamFake::ResetAllStats(bool achievementsToo)
{
    m_calls.push_back(achievementsToo ? "ResetAllStats 1" : "ResetAllStats 0");
    return true;
}
