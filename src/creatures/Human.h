#pragma once

#include "ai/HumanGoalThink.h"
#include "creatures/Bipedal.h"
#include "creatures/Career.h"
#include "creatures/DCombatMod.h"

#include <list>
#include <vector>

class Task;
class UserTribe;

// A member of the player's tribe. To a two-legged creature it adds the player's tribe, a brain
// that takes tasks from the task manager, needs that tell the player when they run low, a
// career of professions and stowed tools, combat orders, the births of the tribe and a death
// that the tribe mourns.
//
// Logic thread. The main thread's panels reach members through the object manager's request
// queue; the combat orders lock themselves (combatMutex).
class Human : public Bipedal {
public:
    Human()
    {
        m_category = ObjType::eHuman;
        m_isTribeMember = true;
    }
    ~Human() override { delete m_brain; }

    // Creation (HumanArrivals.cpp).

    // A tribe member at the cell, registered, with its brain, its stats, its data and, for an
    // adult, the professions 0 and 2; listed by the player's tribe.
    static boost::shared_ptr<Human> Create(const ObjInitParams& params, const FamilyParams& family);
    // A newcomer of random sex (first draw) and age 18..39 (second draw).
    static boost::shared_ptr<Human> CreateRandom(const EnginePtrs& ptrs, int x, int y);
    // A founder allowed, carrying and stowing a stone knife, a spear and a waterskin, and
    // wearing a drawn kind on head, torso and legs, in that order of draws.
    static boost::shared_ptr<Human> GiveStartingTools(const ObjInitParams& params,
                                                      const FamilyParams& family);
    // The same with an axe in place of the spear.
    static boost::shared_ptr<Human> CreateFounderB(const ObjInitParams& params,
                                                   const FamilyParams& family);
    // One starting family on the cell: a founder, then a partner of the other sex and the same
    // age in the founder's family.
    static std::list<boost::shared_ptr<Human>> CreateStartingTribe(const ObjInitParams& params,
                                                                   const FamilyParams& family);
    // 0 gives Warrior, 2 the common profession; anything else is logged.
    void InitProfession(int profession);

    // Map-object and creature operations.

    // Bipedal's, then the career and the combat orders get their owner.
    void InitPtrs(const EnginePtrs& ptrs) override;
    // Bipedal's, then category 10, no combat target, the tribe's tools, no task, no comfort,
    // the player's tribe.
    void LoadStats(const ObjInitParams& params, const FamilyParams& family) override;
    // Bipedal's, then the brain's evaluators, the combat arrows, the tribe's tint and tattoo,
    // cover and hair. After a load, the orders and the tribe are checked.
    void Load() override;
    // Also keeps out of the cells the player forbade.
    bool CanMoveTo(int fromX, int fromY, int toX, int toY) override;
    // The brain, then (on the map) the creature, the career and the worn clothes' state.
    bool Update() override;
    bool IsPursuingGoal(GoalType::eGoal type) const override { return BrainPursues(type); }
    bool IsCurrentGoal(GoalType::eGoal type) const override { return BrainRuns(type); }
    bool HasTask() const override { return m_taskID > 0; }
    bool IsCold() const override { return m_bodyTemp < 36.f; }
    bool IsHot() const override { return m_bodyTemp > 37.5f; }
    bool IsInComa() const override { return m_diseaseM.IsInComa(); }
    bool IsWarrior() const override { return m_career.HasProfession(Profession::eWarrior); }
    GoalThink* GetBrain() const override { return m_brain; }
    int GetComfort() const override { return m_comfort; }
    void AddComfort(int comfort) override { m_comfort += comfort; }
    void ResetComfort() override { m_comfort = 0; }
    // The player's tribe; empty after the removal.
    boost::shared_ptr<GenTribe> GetTribe() const override;
    // The achievements manager's sum of the active rewards of the type.
    float GetRewardMod(int rewardType) const override;
    // The player's combat mode is on.
    bool IsDirectCombatActive() const;

    // Needs, drinking and warmth (HumanNeeds.cpp).

    // 48 times a day: sleep, food and water fall, slower past 30, with sickness and messages.
    void UpdateNeeds() override;
    // Bipedal's, then exposure by the cell's heat and the clothes' warmth; below 32 degrees the
    // member freezes to death (false).
    bool UpdateBodyTemperature() override;
    // The shown symptoms, ", " between them.
    std::string GetSymptomsText() const override;
    // Animal's, with a thought, and a sickness roll for water that is no river or coast.
    sf::Vector2i DrinkFromCell() override;
    bool DrinkFromContainer(const boost::shared_ptr<Storage>& container) override;

    // Tasks (HumanTasks.cpp).

    bool SetTaskID(int id)
    {
        m_taskID = id;
        return true;
    }
    int GetTaskID() const { return m_taskID; }
    // The task manager's task of the id; empty (logged) when it holds none.
    boost::shared_ptr<Task> GetCurrentTask() const;
    // Done: the task manager removes it and frees the member.
    void ReleaseTask(const boost::shared_ptr<Task>& task);
    // What a hand holds for the task (its object or a reserved material) goes onto the cell,
    // right hand first.
    void DropForTask();
    // Tells the player the task was abandoned.
    void PostTaskFailEvent();
    // Creates the products from the materials and records them (RecordProducts) and the
    // materials used.
    std::vector<boost::shared_ptr<VGO>> CreateProducts(const std::vector<int>& materials,
                                                       const std::vector<ObjInfo>& products,
                                                       int searchColumn, int searchRow, int column,
                                                       int row,
                                                       const boost::shared_ptr<Task>& task);
    // What task work made, each once: a history line for a structure, objective progress and
    // the tribe's counts. Every task that makes something records it here.
    void RecordProducts(const std::vector<boost::shared_ptr<VGO>>& made);
    // Animal's; a use is counted for the tribe.
    bool UseOnTop(const boost::shared_ptr<VGO>& target) override;
    // The nearest burial that holds nothing; empty when none.
    boost::shared_ptr<VGO> FindClosestEmptyBurial(int x, int y);

    // Tools and clothing (HumanTools.cpp).

    // A held tool into the toolbox.
    void StowTool(int id);
    // A toolbox tool into a free hand, the right first.
    void TakeToolFromToolbox(int id);
    // A toolbox tool onto the member's cell.
    void DropStoredTool(int id);
    // The best tool for the ability in a hand (a better toolbox tool is taken out); empty when
    // both hands are equal.
    boost::shared_ptr<VGO> ChooseTool(const std::string& attribute);
    void EquipWeapon() override { ChooseTool("Damage"); }
    // The allowed kinds neither stowed nor held.
    void RefreshNeededTools();
    // Now and then, inside the influence area, with a tool missing.
    bool NeedsTools();
    std::vector<ObjInfo> GetNeededTools() const { return m_neededTools; }
    // Inside the influence area, now and then, with a wear part free.
    bool WantsToWear();
    // For each free wear part, the first of its clothing kinds the player chose.
    std::vector<ObjInfo> GetWantedWearables();
    // Keeps one object per allowed kind, what it holds and the chosen clothes it wears; drops
    // the rest.
    void DropUnwantedObjects();
    // Animal's; an item also leaves the toolbox.
    void RemoveContent(int id) override;
    // Bipedal's, then the toolbox.
    std::vector<int> GetContents() const override;

    // Births, fighting (HumanArrivals.cpp).

    // A baby of the mother's family on her cell, and the news.
    void GiveBirth() override;
    // The tribe's chance of a conception over the hours, drawn.
    bool RollProcreate(int hours);
    // Bipedal's; a hit calls the tribe's warriors near by.
    bool Attack(const boost::shared_ptr<VGO>& target) override;
    // Every warrior of the tribe within 6 steps in the segments around, without a target,
    // engages the target (the attacker too).
    void EngageTarget(int targetID) override;

    template <class Archive> void serialize(Archive& ar, unsigned);

    HumanGoalThink* m_brain = nullptr; // owned; deleted at removal
    boost::shared_ptr<UserTribe> m_tribe;
    DCombatMod m_dCombatMod;
    int m_comfort = 0;
    std::vector<ObjInfo> m_neededTools; // rebuilt on demand; not saved
    Career m_career;
    int m_taskID = -1; // above 0 while working on a task
    int m_spareID = -1;

private:
    // Bipedal's, then what the tribe loses with a member: its task, a history line, its place
    // in the list, its mood, the cry; then the stowed tools and the combat orders.
    void LeaveWorld() override;
    // The history line, off the tribe's list, its mourning and the cry.
    void MournDeath();
    // The current task while the member holds one; empty otherwise.
    boost::shared_ptr<Task> GetHeldTask() const;
    void MakeBrain() override { m_brain = new HumanGoalThink(); }
    void DeleteBrain() override
    {
        HumanGoalThink* gone = m_brain;
        {
            const auto lock = LockBrainPointer();
            m_brain = nullptr;
        }
        delete gone; // with no lock held: its goals' Terminates take earlier locks
    }
    static boost::shared_ptr<Human> CreateFounder(const ObjInitParams& params,
                                                  const FamilyParams& family,
                                                  const std::string& weapon);
    // Food or water: its decay d (half at 30 or below), its cure or its sickness, its message.
    void DecayNeed(float& need, float step, int cause, const std::string& feeling,
                   const std::string& alert, const std::string& alertDetail);
    // A drink of water that may be dirty: the sickness roll.
    void RollDirtyWater();
    // The hand's object, if it exists and is a weapon: its value for the ability; else 0.
    float GetHeldValue(const boost::shared_ptr<VGO>& held, const std::string& attribute);
};

BOOST_CLASS_EXPORT_KEY(Human)
