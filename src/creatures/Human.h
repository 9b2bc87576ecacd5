#pragma once

#include "ai/HumanGoalThink.h"
#include "creatures/Bipedal.h"
#include "creatures/Career.h"
#include "creatures/DCombatMod.h"

#include <list>

class Task;

// A member of the player's tribe. For now its kind, its path rule (tribe members keep out of
// the cells the player marked movement-forbidden), its brain, its professions, its combat
// orders and the factories of newcomers and founders.
class Human : public Bipedal {
public:
    Human()
    {
        m_category = ObjType::eHuman;
        m_isTribeMember = true;
    }
    ~Human() override { delete m_brain; }

    // A tribe member at the cell, registered, with its brain, standing on its cell and listed
    // by the player's tribe.
    static boost::shared_ptr<Human> Create(const ObjInitParams& params, const FamilyParams& family);
    // A founder carrying a knife, a spear and a waterskin and wearing some clothes, in that
    // order of draws.
    static boost::shared_ptr<Human> GiveStartingTools(const ObjInitParams& params,
                                                      const FamilyParams& family);
    // The same with an axe in place of the spear.
    static boost::shared_ptr<Human> CreateFounderB(const ObjInitParams& params,
                                                   const FamilyParams& family);
    // One starting family on the cell: a founder of the given age and sex, then a partner of the
    // other sex and the same age in the founder's family.
    static std::list<boost::shared_ptr<Human>> CreateStartingTribe(const ObjInitParams& params,
                                                                   const FamilyParams& family);

    // Bipedal's, then the combat orders' owner.
    void InitPtrs(const EnginePtrs& ptrs) override;
    // Bipedal's, then no combat target; then the creature belongs to the player's tribe (after
    // its health was set, so it starts without the constitution bonus).
    void LoadStats(const ObjInitParams& params, const FamilyParams& family) override;
    // Bipedal's; after a load the combat orders are checked and their arrows shaped again.
    void Load() override;
    bool CanMoveTo(int fromX, int fromY, int toX, int toY) override;
    // The player's combat mode is on.
    bool IsDirectCombatActive() const;
    bool IsPursuingGoal(GoalType::eGoal type) const override { return BrainPursues(type); }
    bool IsCurrentGoal(GoalType::eGoal type) const override { return BrainRuns(type); }
    GoalThink* GetBrain() const override { return m_brain; }
    // A sickness has shown a coma.
    bool IsInComa() const override { return m_diseaseM.IsInComa(); }
    // The player's tribe.
    boost::shared_ptr<GenTribe> GetTribe() const override;
    // The achievements manager's sum of the active rewards of the type.
    float GetRewardMod(int rewardType) const override;

    template <class Archive> void serialize(Archive& ar, unsigned);

    HumanGoalThink* m_brain = nullptr; // owned; deleted at removal
    DCombatMod m_dCombatMod;
    Career m_career; // not saved yet

private:
    // Bipedal's, then the combat orders let go of the member.
    void LeaveWorld() override;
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

public:
    // What the idle and carrying goals ask of a member until the tools and tasks work lands.
    // Sorts out what an idle member carries; nothing to sort yet.
    void DropUnwantedObjects();
    // A held tool kept by the member: for now into its own contents.
    void StowTool(int id);
    // The member's task; none yet, with the alert.
    boost::shared_ptr<Task> GetCurrentTask() const;
    // The task handed back as done; nothing to hand back yet.
    void ReleaseTask(const boost::shared_ptr<Task>& task);
};

BOOST_CLASS_EXPORT_KEY(Human)
