#pragma once

#include "ai/HomoGoalThink.h"
#include "creatures/Bipedal.h"
#include "creatures/HomoSpawn.h"

class GenTribe;
class HomoTribe;

// A member of a foreign tribe walking the map. For now its kind, its tribe and role, its brain
// and its factories; its own behaviour comes with the foreign tribes' creature work.
class Homo : public Bipedal {
public:
    Homo() { m_category = ObjType::eHomo; }
    ~Homo() override { delete m_brain; }

    // A Homo at the cell in the foreign tribe of the spawn's id (0 or less: a random one),
    // registered, with its brain, standing on its cell and listed by its tribe.
    static boost::shared_ptr<Homo> Create(const ObjInitParams& params, const FamilyParams& family,
                                          const HomoSpawn& spawn);
    // The same, clothed on head and torso and with a weapon in hand.
    static boost::shared_ptr<Homo> CreateGroup(const ObjInitParams& params,
                                               const FamilyParams& family, const HomoSpawn& spawn);

    bool IsPursuingGoal(GoalType::eGoal type) const override { return BrainPursues(type); }
    bool IsCurrentGoal(GoalType::eGoal type) const override { return BrainRuns(type); }
    GoalThink* GetBrain() const override { return m_brain; }

    // Its foreign tribe; empty when it has none.
    boost::shared_ptr<GenTribe> GetTribe() const override;

    template <class Archive> void serialize(Archive& ar, unsigned);

    HomoGoalThink* m_brain = nullptr; // owned; deleted at removal
    boost::shared_ptr<HomoTribe> m_tribe;
    int m_role = 0;

private:
    void MakeBrain() override { m_brain = new HomoGoalThink(); }
    void DeleteBrain() override
    {
        HomoGoalThink* gone = m_brain;
        {
            const auto lock = LockBrainPointer();
            m_brain = nullptr;
        }
        delete gone; // with no lock held: its goals' Terminates take earlier locks
    }
    // The tribe of the id, or of an object-unit draw among the foreign tribes for 0 or less.
    void JoinTribe(int tribeID);
};

BOOST_CLASS_EXPORT_KEY(Homo)
