#pragma once

#include "core/ObjInfo.h"
#include "core/ObjType.h"
#include "events/EventGeneric.h"

#include <SFML/System/Vector2.hpp>

#include <string>

// The goal records: what an objective counts and the event that presents it. Plain values that
// the achievements manager keeps in lists and copies freely.

// What an objective measures. Measured types get their progress from the world on each timed
// check, counted ones from the code where the counted thing happens, and those by name complete
// when the HUD reports the named action.
namespace AchievementType {
enum Type {
    eBuildings = 0,       // measured: buildings of m_objInfo in the tribe's area
    eOwnedItems = 1,      // measured: items of m_category the tribe owns
    eWaterSupply = 2,     // measured
    eConstructed = 3,     // measured: m_category built or produced, from the tribe's tally
    eStockpileCells = 4,  // measured: stockpile cells taking m_objInfo
    eDesignations = 5,    // measured: designations of m_taskType
    eProsperity = 6,      // measured
    eCombatAction = 7,    // by name
    eInfluence = 8,       // measured: influence cells
    eMostProsperous = 9,  // measured
    eAllTribesKnown = 10, // measured
    eSacrificed = 11,     // counted: m_category sacrificed or burnt
    eProduced = 12,       // counted: m_category or m_objInfo made by task work
    ePanelOpened = 13,    // by name
    eGift = 14,           // counted: value given to m_tribeID
    eKilled = 15,         // counted: m_category killed
    eTaskQuery = 16,      // by name
    eMeetingPoint = 17,   // by name
};
}

// The common base of objectives, rewards and news lines.
class BaseFactor {
public:
    int GetID() const { return m_id; }
    void SetID(int id) { m_id = id; }
    // The completion age: -1 not completed, 1 on completion, one more on each later check.
    int GetCompleted() const { return m_completed; }
    void SetCompleted() { m_completed = 1; }
    void AgeCompleted()
    {
        if (m_completed > 0)
            ++m_completed;
    }
    bool IsCompleted() const { return m_completed > 0; }
    std::string GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    sf::Vector2i GetPos() const { return m_pos; }
    void SetPos(int x, int y) { m_pos = sf::Vector2i(x, y); }

    template <class Archive> void serialize(Archive& ar, unsigned);

    int m_id = 0; // 0 or below: not issued yet
    int m_completed = -1;
    std::string m_name;
    sf::Vector2i m_pos{-1, -1};
};

// The condition of one objective: what is counted, how much is needed, how much is reached.
class Achievement : public BaseFactor {
public:
    static Achievement MakeWaterSupply(int target);
    static Achievement MakeDesignations(int taskType, int target);
    static Achievement MakeProsperity(int target);
    static Achievement MakeInfluence(int target);
    static Achievement MakeMostProsperous();
    static Achievement MakeAllTribesKnown();
    static Achievement MakeTaskQuery();
    static Achievement MakeMeetingPoint();
    // "Construct " and the name describe it.
    static Achievement MakeConstruct(ObjType::Type category, int target, const std::string& name);
    static Achievement MakeStockpileCells(int target, const ObjInfo& info);
    static Achievement MakeCombatAction(const std::string& name);
    static Achievement MakePanelOpened(const std::string& name);
    static Achievement MakeGift(int tribeID, int target, const std::string& description);
    static Achievement MakeCategoryCount(ObjType::Type category, AchievementType::Type type,
                                         int target, const std::string& description);
    // The prefix, a blank and the kind's description describe it.
    static Achievement MakeObjInfoCount(const ObjInfo& info, AchievementType::Type type, int target,
                                        const std::string& prefix);

    int GetTarget() const { return m_target; }
    void SetTarget(int target) { m_target = target; }
    int GetProgress() const { return m_progress; }
    void SetProgress(int progress) { m_progress = progress; }
    ObjInfo GetObjInfo() const { return m_objInfo; }
    void SetObjInfo(const ObjInfo& info) { m_objInfo = info; }
    ObjType::Type GetCategory() const { return m_category; }
    void SetCategory(ObjType::Type category) { m_category = category; }
    AchievementType::Type GetType() const { return m_type; }
    int GetTaskType() const { return m_taskType; }
    std::string GetDescription() const { return m_description; }
    std::string GetText2() const { return m_text2; }
    void SetText2(const std::string& text) { m_text2 = text; }
    bool GetFlag() const { return m_flag; }
    void SetFlag(bool flag) { m_flag = flag; }
    int GetTribeID() const { return m_tribeID; }
    void SetTribeID(int id) { m_tribeID = id; }

    template <class Archive> void serialize(Archive& ar, unsigned);

    int m_target = 0;
    int m_progress = 0;
    ObjInfo m_objInfo;
    ObjType::Type m_category = ObjType::eUndefined;
    AchievementType::Type m_type = AchievementType::eMostProsperous;
    int m_taskType = 0;
    std::string m_description; // the objective's line when its event has no objective text
    std::string m_text2;       // the line's tooltip
    bool m_flag = true;        // the player may delete it from the requests list
    int m_tribeID = -1;        // the foreign tribe of a gift request
};

// An objective: its condition, the event that presents it, the reward tier it pays (0 none)
// and, while it is an offered request, the ticks it stays open.
class Objective {
public:
    Objective() = default;
    // Copies both records; the time left is 300 whatever the source.
    Objective(const Achievement& achievement, const EventGeneric& event, int rewardTier);

    int GetRewardTier() const { return m_rewardTier; }
    int GetTimeLeft() const { return m_timeLeft; }
    void SetTimeLeft(int ticks) { m_timeLeft = ticks; }
    void AddTimeLeft(int delta) { m_timeLeft += delta; }

    template <class Archive> void serialize(Archive& ar, unsigned);

    Achievement m_achievement; // its id is the objective's
    EventGeneric m_event;
    int m_rewardTier = 0;
    int m_timeLeft = 300;
};
