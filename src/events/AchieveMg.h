#pragma once

#include "core/EnginePtrs.h"
#include "core/ObjInfo.h"
#include "core/UIRequests.h"
#include "events/Objective.h"
#include "events/Reward.h"

#include <atomic>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>

class UserTribe;

// The running game's goals and their payoffs: the active objectives, the archive of completed
// ones, the rewards in force and their definitions, the missions and tribe requests on offer,
// and the stat counters. Objective ids come from one counter shared by active, offered and
// archived objectives. Once a second it measures the objectives from the world, moves the win
// chain on and, with Steam up, sends the timed stats.
//
// Threads: the logic thread ticks it and counts towards objectives; the main thread accepts,
// declines and deletes requests and picks rewards. Every list, counter and the stat map sit
// behind the achievements lock, a leaf of the global lock order. Each operation decides under
// it, lets go, then acts (HUD requests, the events manager, sounds, tutorial steps); nothing but
// a log line happens under it. The measures take the tribes, object and task locks, which come
// before it: an objective's fields are copied under it, measured without it and applied under it
// again. The random units stay the logic thread's: the main thread's operations draw nothing. The
// archive reads the members without the lock, under fileMutex, as the events manager's does.
class AchieveMg {
public:
    AchieveMg() = default;
    AchieveMg(const AchieveMg&) = delete;
    AchieveMg& operator=(const AchieveMg&) = delete;

    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    void Init() {}
    // Per unpaused tick (logic thread): missions may be offered, rewards and offers run down.
    void Update();
    // Every tick, paused or not; once more than a second of the clock's time has passed on the
    // timer "AchieveMg": the measures, the win chain, then with Steam up the platform's callbacks
    // and the population and food stats.
    void UpdateTimed();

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

    // --- Measures ---
    // Front to back: measured objectives take their value from the world (types 9 and 10 their
    // target too), counted ones are compared with their target, those completed by name are left
    // alone. The walk stops at the first measured objective that reaches its target; the ageing
    // step follows. Logic thread.
    void CheckAchievements();

    // --- Win chain ---
    // The three steps, each installed once with its event popped up: not while an objective of
    // its name is pending or completed. The first from the new game or the tutorial's end (main
    // thread), the others from CheckWinConditions.
    void AddFirstToWin();
    void AddSecondToWin();
    void AddFinalToWin();
    // The first step pending or completed.
    bool HasFirstToWin() const;
    // A completed step records itself in the timeline and installs the next; the third wins the
    // game, once. Logic thread.
    void CheckWinConditions();
    bool IsGameWon() const;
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

    // --- Stats and platform achievements ---
    // With Steam up, the stat counts one more (or takes the value) and is tested; without Steam
    // nothing changes, nothing is logged and nothing reaches the platform.
    void IncrementStat(const std::string& stat);
    void SetStat(const std::string& stat, int value);
    // Unlocks the achievement of the stat's name when its threshold holds; every time it holds.
    void CheckStat(const std::string& stat);
    // 0 for a stat never raised.
    int GetStat(const std::string& stat) const;
    // With Steam up, the platform achievement is set and stored; otherwise nothing.
    void UnlockAchievement(const std::string& name);
    // Whether Steam came up at start-up; the engine tells the manager of each game, a loaded
    // one's included.
    void SetSteamActive(bool active) { m_steamActive.store(active); }
    bool IsSteamActive() const { return m_steamActive.load(); }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    using Lock = std::lock_guard<std::mutex>;

    // The text of the objective's line: its event's objective text, else its description.
    static std::string LineText(const Objective& objective);
    struct WinStep;

    // Under the lock.
    Objective* FindObjective(int id);
    const Objective* FindObjective(int id) const;
    void AssignObjectiveID(BaseFactor& record);
    bool IsPendingLocked(const std::string& name) const;
    bool IsCompleteLocked(const std::string& name) const;
    // The objective at the back; the text of its line.
    std::string InsertLocked(Achievement& achievement, const EventGeneric& event, int rewardTier);
    // The objective's line in the news panel.
    void PostLine(int id, const std::string& text) const;
    // The value (unchanged progress without one) and the target (unchanged without one) set; the
    // objective completes when its progress reaches its target, which is returned.
    bool ApplyMeasure(int id, std::optional<int> value, std::optional<int> target);
    void InstallWinStep(const WinStep& step);
    // The step completed and the next one neither pending nor completed.
    bool IsStageReached(const std::string& done, const std::string& next) const;
    // The player's tribe's name and the text, on today's line of the timeline.
    void AppendTimeline(const std::string& text) const;
    UserTribe* PlayerTribe() const;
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
    std::atomic<bool> m_steamActive{false}; // not saved: the engine sets it for every game
    std::atomic<bool> m_noUserStatsLogged{false};
    EnginePtrs m_enginePtrs;
};
