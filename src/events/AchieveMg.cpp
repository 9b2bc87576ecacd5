#include "events/AchieveMg.h"

#include "core/Archive.h"
#include "core/Log.h"

void AchieveMg::AddObjective(const Achievement& achievement, const EventGeneric& event)
{
    Objective objective(achievement, event, 0);
    objective.m_achievement.SetID(++m_objectiveCount);
    m_objectives.push_back(objective);
}

int AchieveMg::FindAchievementByTarget(int type, int target) const
{
    for (const Objective& objective : m_objectives) {
        const Achievement& a = objective.m_achievement;
        if (a.m_completed <= 0 && a.m_type == type && a.m_target == target)
            return a.m_id;
    }
    return -1;
}

void AchieveMg::AddProgress(int objectiveID, int amount)
{
    for (Objective& objective : m_objectives) {
        if (objective.m_achievement.m_id == objectiveID)
            objective.m_achievement.m_progress += amount;
    }
}

void AchieveMg::CountTarget(int target, int type)
{
    const int id = FindAchievementByTarget(type, target);
    if (id != -1)
        AddProgress(id, 1);
}

void AchieveMg::CountObjInfo(const ObjInfo& info, int type)
{
    for (Objective& objective : m_objectives) {
        Achievement& a = objective.m_achievement;
        if (a.m_completed <= 0 && a.m_type == type && a.m_name == info.m_name) {
            AddProgress(a.m_id, 1);
            return;
        }
    }
}

void AchieveMg::CompleteObjectivesOfType(int type, const std::string& name)
{
    for (Objective& objective : m_objectives) {
        Achievement& a = objective.m_achievement;
        if (a.m_completed <= 0 && a.m_type == type && a.m_name == name)
            a.m_completed = 1;
    }
}

void AchieveMg::IncrementStat(const std::string& stat)
{
    if (!m_steamActive)
        return;
    Log("Incrementing stat", stat);
    ++m_stats[stat];
}

int AchieveMg::GetStat(const std::string& stat) const
{
    auto found = m_stats.find(stat);
    return found != m_stats.end() ? found->second : 0;
}

float AchieveMg::GetRewardMod(int rewardType) const
{
    float sum = 0.f;
    for (const Reward& reward : m_rewards) {
        if (reward.m_type == rewardType)
            sum += reward.m_amount;
    }
    return sum;
}

void AchieveMg::AddFirstToWin()
{
    m_firstToWin = true;
}

template <class Archive> void AchieveMg::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_objectives;
    ar& m_objectiveCount;
    ar& m_firstToWin;
}

template void AchieveMg::serialize(boost::archive::text_oarchive&, unsigned);
template void AchieveMg::serialize(boost::archive::text_iarchive&, unsigned);
