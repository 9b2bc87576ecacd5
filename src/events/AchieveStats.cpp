// The stat counters behind the platform achievements, and the unlocks themselves.

#include "events/AchieveMg.h"

#include "core/Log.h"
#include "objects/manager/GOM.h"
#include "platform/SteamAchievements.h"

namespace {

// The stats unlocked above a fixed count, in the order they are tested.
struct StatThreshold {
    const char* key;
    int above;
};
constexpr StatThreshold kThresholds[] = {
    {"ach_monuments", 11}, {"ach_sacrifice", 19}, {"ach_population", 19},
    {"ach_huts", 5},       {"ach_food", 99},      {"ach_bed", 11},
};

} // namespace

void AchieveMg::IncrementStat(const std::string& stat)
{
    if (!IsSteamActive())
        return;
    Log("Incrementing stat", stat);
    {
        Lock lock(m_achieveMutex);
        ++m_stats[stat];
    }
    CheckStat(stat);
}

void AchieveMg::SetStat(const std::string& stat, int value)
{
    if (!IsSteamActive())
        return;
    {
        Lock lock(m_achieveMutex);
        m_stats[stat] = value;
    }
    CheckStat(stat);
}

int AchieveMg::GetStat(const std::string& stat) const
{
    Lock lock(m_achieveMutex);
    auto found = m_stats.find(stat);
    return found != m_stats.end() ? found->second : 0;
}

void AchieveMg::CheckStat(const std::string& stat)
{
    const int value = GetStat(stat);
    bool holds = false;
    for (const StatThreshold& threshold : kThresholds)
        holds = holds || (stat == threshold.key && value > threshold.above);
    // The key is compared first: the tribes are counted, under their lock, only for this stat.
    if (stat == "ach_enemies" && m_enginePtrs.m_gom != nullptr)
        holds = value >= static_cast<int>(m_enginePtrs.m_gom->m_tribeM.GetForeignTribes().size());
    if (holds)
        UnlockAchievement(stat);
}

void AchieveMg::UnlockAchievement(const std::string& name)
{
    if (!IsSteamActive() || UnlockSteamAchievement(name))
        return;
    // Unlocks repeat every second while a stat holds: one line for the game, not a flood.
    if (!m_noUserStatsLogged.exchange(true))
        Log("ERROR: Steam user stats not available");
}
