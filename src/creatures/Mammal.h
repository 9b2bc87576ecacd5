#pragma once

#include "ai/MammalGoalThink.h"
#include "creatures/Animal.h"

// A four-legged herd animal. For now its kind, its brain, its factory and its meals; needs,
// attacks, migration and births come with the herd work.
class Mammal : public Animal {
public:
    Mammal() { m_category = ObjType::eMammal; }
    ~Mammal() override { delete m_brain; }

    // A Mammal of the sheet kind at the cell, of the family's age and sex, in that family or
    // founding its own.
    static boost::shared_ptr<Mammal> Create(const ObjInitParams& params,
                                            const FamilyParams& family);

    // Animal's, then the brain and the object's own pointer go.
    void Remove() override;
    // After Animal's: a food item's answer that it was eaten feeds the creature.
    bool HandleMessage(const Telegram& telegram) override;
    bool IsPursuingGoal(GoalType::eGoal type) const override { return BrainPursues(type); }
    bool IsCurrentGoal(GoalType::eGoal type) const override { return BrainRuns(type); }
    bool Attack(const boost::shared_ptr<VGO>& /*target*/) override { return false; }
    bool IsInRange(const boost::shared_ptr<VGO>& /*target*/) override { return false; }
    GoalThink* GetBrain() const override { return m_brain; }
    void GiveBirth() override {}

    template <class Archive> void serialize(Archive& ar, unsigned);

    MammalGoalThink* m_brain = nullptr; // owned; deleted at removal

private:
    void MakeBrain() override { m_brain = new MammalGoalThink(); }
};

BOOST_CLASS_EXPORT_KEY(Mammal)
