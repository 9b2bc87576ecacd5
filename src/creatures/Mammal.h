#pragma once

#include "ai/MammalGoalThink.h"
#include "creatures/Animal.h"

// A four-legged herd animal: its brain, which reconsiders its goal every 30 ticks, the hourly
// decay of its needs, its meals, its unarmed attack, its herd's migration score and the birth
// of its young. The first member of its family leads the herd.
class Mammal : public Animal {
public:
    Mammal() { m_category = ObjType::eMammal; }
    ~Mammal() override { delete m_brain; }

    // A Mammal of the sheet kind at the cell, of the family's age and sex, in that family or
    // founding its own.
    static boost::shared_ptr<Mammal> Create(const ObjInitParams& params,
                                            const FamilyParams& family);

    // Animal's, which makes a missing brain: reported when a save loads one without.
    void InitPtrs(const EnginePtrs& ptrs) override;
    // Animal's tick, then the brain: it arbitrates every 30 ticks while on the map and runs its
    // goal every tick. False, without the brain, when the creature died.
    bool Update() override;
    // After Animal's: a food item's answer that it was eaten feeds the creature.
    bool HandleMessage(const Telegram& telegram) override;
    // Animal's, and the category Mammal.
    void LoadStats(const ObjInitParams& params, const FamilyParams& family) override;
    bool IsPursuingGoal(GoalType::eGoal type) const override { return BrainPursues(type); }
    bool IsCurrentGoal(GoalType::eGoal type) const override { return BrainRuns(type); }
    // Hourly, each need drops by 1.
    void UpdateNeeds() override;
    // With the paws, only on the same or an adjacent cell.
    bool Attack(const boost::shared_ptr<VGO>& target) override;
    // The same or an adjacent cell.
    bool IsInRange(const boost::shared_ptr<VGO>& target) override;
    GoalThink* GetBrain() const override { return m_brain; }
    // One baby of the mother's kind on her cell, in her family.
    void GiveBirth() override;
    // 30 (migrate) or -1: the herd follows its leader, and the leader leaves a crowded place.
    int GetMigrateDesirability() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

    MammalGoalThink* m_brain = nullptr; // owned; deleted at removal

private:
    void MakeBrain() override { m_brain = new MammalGoalThink(); }
    void DeleteBrain() override
    {
        MammalGoalThink* gone = m_brain;
        {
            const auto lock = LockBrainPointer();
            m_brain = nullptr;
        }
        delete gone; // with no lock held: its goals' Terminates take earlier locks
    }
    // The leader's own score.
    int GetLeaderDesirability();
};

BOOST_CLASS_EXPORT_KEY(Mammal)
