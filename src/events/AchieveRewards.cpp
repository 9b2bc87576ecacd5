// The rewards of the achievements manager: their definitions, the choice offered on a completed
// objective, the rewards in force and their count-down.

#include "core/Counter.h"
#include "core/Log.h"
#include "core/UIRequests.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "events/AchieveMg.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace {

// A number of the data cut toward zero, kept within the int range (a damaged file may hold
// anything).
int CutToInt(float value)
{
    // NaN would pass through the clamp unchanged, and converting it to int is undefined, so NaN
    // and the infinities become 0 first.
    if (!std::isfinite(value))
        return 0;
    // Half the int range is used because its ends still fit after rounding to float. The cast
    // drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(std::clamp(value, float(INT_MIN / 2), float(INT_MAX / 2)));
}

} // namespace

// Gives the HUD its lines for the objectives and rewards already held, then reads the reward
// definitions from the UI sheet. Without a sheet the HUD lines are still posted, but no definition
// is added.
void AchieveMg::LoadRewards()
{
    std::list<std::pair<int, std::string>> objectiveLines;
    std::list<int> rewardLines;
    {
        Lock lock(m_achieveMutex);
        for (const Objective& objective : m_objectives)
            objectiveLines.emplace_back(objective.m_achievement.m_id, LineText(objective));
        for (const Reward& reward : m_rewards)
            rewardLines.push_back(reward.m_id);
    }
    // The lists are captured by value, so the request can run later without the lock or the
    // manager's own lists.
    PostToHud([objectiveLines, rewardLines](UIRequestTarget& hud) {
        for (const auto& line : objectiveLines)
            hud.AddAchievementButton(line.first, line.second);
        for (int id : rewardLines)
            hud.AddRewardButton(id);
    });

    const XMLDoc* ui = SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_uiSheet);
    if (ui == nullptr)
        return;
    const int ticksPerHour =
        m_enginePtrs.m_counter != nullptr ? m_enginePtrs.m_counter->GetTicksPerHour() : 300;
    std::list<Reward> definitions;
    for (const std::string& name : ReadCCCValueList(ui, "Rewards", "Good")) {
        const RewardType::Type type =
            RewardTypeFromString(ReadCCCCString(ui, "Rewards", "Good", name, "type"));
        const float hours = ReadCCCCFloat(ui, "Rewards", "Good", name, "duration");
        // The data gives hours and the reward counts ticks: a duration of 1.5 at 300 ticks per
        // hour becomes 450.
        Reward definition(type, ReadCCCCFloat(ui, "Rewards", "Good", name, "amount"),
                          CutToInt(hours * static_cast<float>(ticksPerHour)),
                          CutToInt(ReadCCCCFloat(ui, "Rewards", "Good", name, "tier")));
        definition.SetName(name);
        definitions.push_back(definition);
    }
    Lock lock(m_achieveMutex);
    // The definitions are built without the lock and appended in one step. Earlier ones stay, and
    // AddRewardByText searches from the back, so the latest definition of a name wins.
    m_rewardDefs.splice(m_rewardDefs.end(), definitions);
}

// Fills the caller's list with up to `count` different rewards of the tier. The same seed and
// definitions give the same choice, so an offer can be rebuilt from its seed alone.
std::list<Reward>& AchieveMg::ChooseRewards(std::list<Reward>& result, int tier, int count,
                                            unsigned seed) const
{
    std::vector<Reward> pool;
    {
        Lock lock(m_achieveMutex);
        for (const Reward& definition : m_rewardDefs) {
            if (definition.m_tier == tier)
                pool.push_back(definition);
        }
    }
    result.clear();
    for (int i = 0; i < count && !pool.empty(); ++i) {
        // The seed stays the same while the pool shrinks. With five differently named rewards and
        // seed 7 the indexes are 2, then 3 of the four left, then 1 of the three left. The value
        // is copied because the erase below moves the pool's elements.
        const Reward taken = pool[seed % pool.size()];
        result.push_back(taken);
        // Removal goes by name, so a reward defined twice in the tier is not offered twice.
        pool.erase(std::remove_if(pool.begin(), pool.end(),
                                  [&](const Reward& r) { return r.m_name == taken.m_name; }),
                   pool.end());
    }
    return result;
}

void AchieveMg::AddRewardByText(const std::string& name)
{
    int id = -1;
    {
        Lock lock(m_achieveMutex);
        const auto last = std::find_if(m_rewardDefs.rbegin(), m_rewardDefs.rend(),
                                       [&](const Reward& r) { return r.m_name == name; });
        if (last != m_rewardDefs.rend()) {
            // The definition is copied and stays unchanged. While it has no positive id, each
            // addition of the same name gets a new id and runs its own count-down.
            Reward reward = *last;
            if (reward.m_id <= 0)
                reward.m_id = ++m_rewardCount;
            id = reward.m_id;
            m_rewards.push_back(reward);
        }
    }
    if (id == -1) {
        Log("ERROR: No reward string to add");
        return;
    }
    PostToHud([id](UIRequestTarget& hud) { hud.AddRewardButton(id); });
}

void AchieveMg::UpdateRewards()
{
    std::list<int> expired;
    {
        Lock lock(m_achieveMutex);
        // Expired ids are only collected here: RemoveReward erases from this same list, which
        // would break the loop's iterator.
        for (Reward& reward : m_rewards) {
            reward.TickDuration();
            // A reward ends below zero, so one whose count stands at exactly 0 is still in force.
            if (reward.m_duration < 0)
                expired.push_back(reward.m_id);
        }
    }
    for (int id : expired)
        RemoveReward(id);
}

void AchieveMg::RemoveReward(int id)
{
    {
        Lock lock(m_achieveMutex);
        m_rewards.remove_if([id](const Reward& reward) { return reward.m_id == id; });
    }
    // Posted even when no reward had the id; the HUD is told after the lock is released.
    PostToHud([id](UIRequestTarget& hud) { hud.RemoveRewardLine(id); });
}

Reward AchieveMg::GetRewardByID(int id) const
{
    {
        Lock lock(m_achieveMutex);
        for (const Reward& reward : m_rewards) {
            if (reward.m_id == id)
                return reward;
        }
    }
    Log("WARNING: No achieveEffect with ID", id);
    return Reward();
}

// Amounts of one type add up and do not multiply: 0.5 and 0.25 give 0.75. With none in force the
// result is 0.
float AchieveMg::GetRewardMod(int type) const
{
    Lock lock(m_achieveMutex);
    float sum = 0.f;
    for (const Reward& reward : m_rewards) {
        if (reward.m_type == type)
            sum += reward.m_amount;
    }
    return sum;
}

std::list<Reward> AchieveMg::GetRewards() const
{
    Lock lock(m_achieveMutex);
    return m_rewards;
}
