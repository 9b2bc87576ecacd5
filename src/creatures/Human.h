#pragma once

#include "ai/HumanGoalThink.h"
#include "creatures/Bipedal.h"
#include "creatures/DCombatMod.h"

#include <list>

// A member of the player's tribe. For now its kind, its path rule (tribe members keep out of
// the cells the player marked movement-forbidden), its brain and the factories of newcomers and
// founders.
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

    // Bipedal's; then the creature belongs to the player's tribe (after its health was set, so
    // it starts without the constitution bonus).
    void LoadStats(const ObjInitParams& params, const FamilyParams& family) override;
    bool CanMoveTo(int fromX, int fromY, int toX, int toY) override;
    bool IsPursuingGoal(GoalType::eGoal type) const override { return BrainPursues(type); }
    bool IsCurrentGoal(GoalType::eGoal type) const override { return BrainRuns(type); }
    GoalThink* GetBrain() const override { return m_brain; }
    // The player's tribe.
    boost::shared_ptr<GenTribe> GetTribe() const override;
    // The achievements manager's sum of the active rewards of the type.
    float GetRewardMod(int rewardType) const override;

    template <class Archive> void serialize(Archive& ar, unsigned);

    HumanGoalThink* m_brain = nullptr; // owned; deleted at removal
    DCombatMod m_dCombatMod;

private:
    void MakeBrain() override { m_brain = new HumanGoalThink(); }
    void DeleteBrain() override
    {
        delete m_brain;
        m_brain = nullptr;
    }
    static boost::shared_ptr<Human> CreateFounder(const ObjInitParams& params,
                                                  const FamilyParams& family,
                                                  const std::string& weapon);
};

BOOST_CLASS_EXPORT_KEY(Human)
