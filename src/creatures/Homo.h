#pragma once

#include "ai/HomoGoalThink.h"
#include "creatures/Bipedal.h"
#include "creatures/HomoSpawn.h"

class GenTribe;
class HomoTribe;

// A member of a foreign tribe walking the map: a visitor, a raider or a group passing by. Its
// role decides whether it counts as a warrior and when it wants to leave; a countdown of its
// stay runs while it is on the map.
//
// Logic thread; no lock of its own.
class Homo : public Bipedal {
public:
    Homo() { m_category = ObjType::eHomo; }
    ~Homo() override { delete m_brain; }

    // A Homo at the cell in the foreign tribe of the spawn's id (0 or less: a random one),
    // registered, with its brain, its stats and data, and listed by the tribe it got.
    static boost::shared_ptr<Homo> Create(const ObjInitParams& params, const FamilyParams& family,
                                          const HomoSpawn& spawn);
    // The same, wearing a drawn kind on head and torso.
    static boost::shared_ptr<Homo> CreateMember(const ObjInitParams& params,
                                                const FamilyParams& family, const HomoSpawn& spawn);
    // A clothed member holding a drawn weapon.
    static boost::shared_ptr<Homo> CreateGroup(const ObjInitParams& params,
                                               const FamilyParams& family, const HomoSpawn& spawn);

    void InitPtrs(const EnginePtrs& ptrs) override;
    // Bipedal's, then the tribe's tint and tattoo (none without a tribe).
    void Load() override;
    // The brain; away from the map nothing else; then the creature and the stay countdown.
    bool Update() override;
    bool IsPursuingGoal(GoalType::eGoal type) const override { return BrainPursues(type); }
    bool IsCurrentGoal(GoalType::eGoal type) const override { return BrainRuns(type); }
    // Role 1 is the raiders'.
    bool IsWarrior() const override { return m_role == 1; }
    GoalThink* GetBrain() const override { return m_brain; }
    // The family's first member decides by role; the others follow it when it migrates.
    int GetMigrateDesirability() override;
    // Its foreign tribe; empty when it has none.
    boost::shared_ptr<GenTribe> GetTribe() const override;

    template <class Archive> void serialize(Archive& ar, unsigned);

    HomoGoalThink* m_brain = nullptr; // owned; deleted at removal
    int m_stayTicks = 0;              // ticks left on the map; may go below 0
    int m_role = 0;                   // 0 visit, 1 raid, 2 short stay, 3 may join the tribe
    boost::shared_ptr<HomoTribe> m_tribe;

private:
    // Stats, category, tribe, role and stay.
    void Init(const ObjInitParams& params, const FamilyParams& family, const HomoSpawn& spawn);
    // Bipedal's; the tribe loses a person (unless the member was away) and the member.
    void LeaveWorld() override;
    // The score of the family's first member by its role.
    int GetLeaderDesirability() const;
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
};

BOOST_CLASS_EXPORT_KEY(Homo)
