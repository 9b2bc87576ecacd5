#pragma once

#include "core/EnginePtrs.h"
#include "core/ObjInfo.h"
#include "events/Objective.h"
#include "events/Reward.h"

#include <list>
#include <map>
#include <string>

// The running game's goals: the active objectives and whether the first win condition was set.
// For now what a new game starts with; measures, rewards and missions come with the
// achievements work.
class AchieveMg {
public:
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    void Init() {}
    // Reads the reward definitions from the UI data (none yet).
    void LoadRewards() {}
    // Per unpaused tick: missions, rewards, offers.
    void Update() {}
    // Every tick: the timed achievement and win checks.
    void UpdateTimed() {}

    // Adds an active objective under the next id, presented by the event.
    void AddObjective(const Achievement& achievement, const EventGeneric& event);
    // The first win condition of a game that is no tutorial.
    void AddFirstToWin();

    const std::list<Objective>& GetObjectives() const { return m_objectives; }
    // The id of the first open objective of the type whose target equals, or -1.
    int FindAchievementByTarget(int type, int target) const;
    // Raises the objective's progress by the amount; an unknown id changes nothing.
    void AddProgress(int objectiveID, int amount);
    // One more on the first open objective of the type whose target equals; nothing when none.
    void CountTarget(int target, int type);
    // The same for an objective of the type that names the object kind's entry.
    void CountObjInfo(const ObjInfo& info, int type);
    // Completes every open objective of the type whose name equals.
    void CompleteObjectivesOfType(int type, const std::string& name);
    // With Steam up, the stat counts one more (its achievement check comes with the
    // achievements work); without Steam nothing changes and nothing is logged.
    void IncrementStat(const std::string& stat);
    // 0 for a stat never raised.
    int GetStat(const std::string& stat) const;
    // Whether Steam came up at start-up; the engine tells each game.
    void SetSteamActive(bool active) { m_steamActive = active; }
    bool HasFirstToWin() const { return m_firstToWin; }
    // The summed amount of the active rewards of the type (9: attack, 10: movement, 11:
    // "RainMod"); 0 when
    // none is active.
    float GetRewardMod(int rewardType) const;
    // Until rewards are chosen: a reward becomes active as it is.
    void AddActiveReward(const Reward& reward) { m_rewards.push_back(reward); }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    std::list<Objective> m_objectives;
    int m_objectiveCount = 0; // the last objective id issued
    bool m_firstToWin = false;
    std::map<std::string, int> m_stats; // not saved until the achievements work keeps them
    std::list<Reward> m_rewards;        // active; not saved until the rewards work keeps them
    bool m_steamActive = false;
    EnginePtrs m_enginePtrs;
};
