#pragma once

#include "core/EnginePtrs.h"
#include "core/ObjInfo.h"
#include "core/UIRequests.h"
#include "events/Objective.h"
#include "events/Reward.h"

#include <list>
#include <map>
#include <mutex>
#include <string>

// The running game's goals and their payoffs: the active objectives, the archive of completed
// ones, the rewards in force and their definitions, the missions and tribe requests on offer,
// and the stat counters. Objective ids come from one counter shared by active, offered and
// archived objectives.
//
// Threads: the logic thread ticks it and counts towards objectives; the main thread accepts,
// declines and deletes requests and picks rewards. Every list, counter and the stat map sit
// behind the achievements lock, a leaf of the global lock order. Each operation decides under
// it, lets go, then acts (HUD requests, the events manager, sounds, tutorial steps); nothing but
// a log line happens under it. The random units stay the logic thread's: the main thread's
// operations draw nothing. The archive reads the members without the lock, under fileMutex, as
// the events manager's does.
class AchieveMg {
public:
    AchieveMg() = default;
    AchieveMg(const AchieveMg&) = delete;
    AchieveMg& operator=(const AchieveMg&) = delete;

    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    void Init() {}
    // Per unpaused tick (logic thread): missions may be offered, rewards and offers run down.
    void Update();
    // Every tick: the timed achievement and win checks.
    void UpdateTimed() {}

    // --- Lookups (copies; ids that no entry has are logged) ---
    // The active objective's condition, else the archived one's; a default one when none.
    Achievement GetAchievementByID(int id) const;
    // The active objective's event; a default one when none.
    EventGeneric GetEventByID(int id) const;
    // An active or archived objective of the name is completed.
    bool IsNamedObjectiveComplete(const std::string& name) const;
    // An active or offered objective of the name is not completed.
    bool IsObjectivePending(const std::string& name) const;
    // The id of the first active objective of the type counting the category, kind or tribe's
    // gifts; -1 when none.
    int FindAchievementByTarget(ObjType::Type category, int type) const;
    int FindAchievementByObjInfo(const ObjInfo& info, int type) const;
    int FindGiftObjective(int tribeID) const;
    std::list<Objective> GetObjectives() const;
    std::list<Achievement> GetArchive() const;

    // --- Objective lifecycle ---
    // An active objective with its line; an achievement without an id gets the next one, which
    // is written back into the caller's record.
    void InsertObjective(Achievement& achievement, EventGeneric event, int rewardTier);
    void AddObjective(Achievement& achievement, const EventGeneric& event);
    // Every active objective of the id goes, with its line.
    void RemoveObjective(int id);
    // Progress only: the timed check completes.
    void AddProgress(int id, int amount);
    // One more on the first active objective of the type counting the category or kind.
    void CountTarget(ObjType::Type category, int type);
    void CountObjInfo(const ObjInfo& info, int type);
    // The progress set; true when it reaches the target (the objective is then completed).
    bool SetProgress(int id, int value);
    void CheckProgress(int id);
    // Once per objective: the sound, and with a reward tier the reward choice. Logic thread
    // for objectives with a tier (the choice's seed is drawn).
    void CompleteObjective(int id);
    // The first active objective of the type with the name (any, for an empty name).
    void CompleteObjectivesOfType(int type, const std::string& name);
    void CompleteAllObjectives();
    // Ages the completed objectives front to back, and archives the first reaching 11; the ones
    // behind it wait for the next pass. The last step of the timed check.
    void AgeObjectives();
    // The first win objective, "AchieveFirstToWin" (prosperity 1000), with its event popped up;
    // nothing while the objective exists.
    void AddFirstToWin();
    bool HasFirstToWin() const;
    // With Steam up, the platform achievement is set and stored; otherwise nothing.
    void UnlockAchievement(const std::string& name);
    static constexpr int kFirstToWinProsperity = 1000;

    // --- Rewards ---
    // The definitions of "Rewards"/"Good" and the news lines of the objectives and rewards in
    // force; at every start and after a load.
    void LoadRewards();
    // Up to `count` definitions of the tier, picked by the seed alone, never two of a name.
    std::list<Reward>& ChooseRewards(std::list<Reward>& result, int tier, int count,
                                     unsigned seed) const;
    // The player's pick: the last definition of the name becomes active under a new id.
    void AddRewardByText(const std::string& name);
    void UpdateRewards();
    void RemoveReward(int id);
    Reward GetRewardByID(int id) const;
    // The summed amount of the active rewards of the type; 0 when none.
    float GetRewardMod(int type) const;
    std::list<Reward> GetRewards() const;

    // --- Missions and tribe requests ---
    void UpdateMissions();
    void OfferFoodSecurityMission(int target);
    void OfferBurnMission(const std::string& key, ObjType::Type category, int target);
    void OfferCraftMission(const std::string& key, ObjType::Type category, int target);
    void OfferExpandInfluenceMission(const std::string& key, int target);
    void OfferBuildHutMission(const std::string& key, int target);
    void OfferGreatHuntMission(const std::string& key, int target);
    void OfferGiftMission(const std::string& key, int tribeID, int value);
    // Files the offer: its event posted as a yellow request, three days to answer it.
    void AddTribeRequest(Achievement& achievement, EventGeneric event, int rewardTier);
    void TickOffers();
    // Main thread. A gone offer is logged and changes nothing.
    void AcceptOffer(int id);
    void RemoveOffer(int id);
    Objective GetOfferByID(int id) const;
    std::list<Objective> GetOffers() const;
    bool IsMissionPending(const std::string& key) const;

    // --- Stats ---
    // With Steam up, the stat counts one more; without Steam nothing changes and nothing is
    // logged.
    void IncrementStat(const std::string& stat);
    void SetStat(const std::string& stat, int value);
    // 0 for a stat never raised.
    int GetStat(const std::string& stat) const;
    // Whether Steam came up at start-up; the engine tells each game.
    void SetSteamActive(bool active) { m_steamActive = active; }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    using Lock = std::lock_guard<std::mutex>;

    // The text of the objective's line: its event's objective text, else its description.
    static std::string LineText(const Objective& objective);
    // Under the lock.
    Objective* FindObjective(int id);
    const Objective* FindObjective(int id) const;
    void AssignObjectiveID(BaseFactor& record);
    bool IsPendingLocked(const std::string& name) const;
    // A mission of a category counted by the type; `named` fills in a random member's name
    // ("name", and with `heShe` "HeShe") and makes the event unique.
    void OfferCountMission(const std::string& key, Achievement achievement, bool named, bool heShe,
                           const std::string& tag, int target);
    // Posts a request to the HUD; dropped without one.
    void PostToHud(UIRequests::Request request) const
    {
        if (m_enginePtrs.m_uiRequests != nullptr)
            m_enginePtrs.m_uiRequests->Post(std::move(request));
    }

    mutable std::mutex m_achieveMutex; // the achievements lock: every member below but the ptrs
    std::list<Objective> m_objectives;
    std::list<Achievement> m_achievements; // the archive
    bool m_gameWon = false;
    int m_objectiveCount = 0; // the last objective id issued
    std::list<Reward> m_rewards;
    int m_rewardCount = 0;
    std::list<Reward> m_rewardDefs; // read at every start and load, never saved
    std::list<Objective> m_offers;
    std::map<std::string, int> m_stats;
    bool m_firstToWin = false;
    bool m_steamActive = false;
    EnginePtrs m_enginePtrs;
};
