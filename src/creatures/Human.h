#pragma once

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

    // A tribe member at the cell, registered, with its brain, standing on its cell and listed
    // by the player's tribe.
    static boost::shared_ptr<Human> Create(const ObjInitParams& params, const FamilyParams& family);
    // A founder with a knife, a spear and a waterskin and some clothes, in that order of draws.
    static boost::shared_ptr<Human> GiveStartingTools(const ObjInitParams& params,
                                                      const FamilyParams& family);
    // The same with an axe in place of the spear.
    static boost::shared_ptr<Human> CreateFounderB(const ObjInitParams& params,
                                                   const FamilyParams& family);
    // One starting family on the cell: a founder of the given age and sex, then a partner of the
    // other sex and the same age in the founder's family.
    static std::list<boost::shared_ptr<Human>> CreateStartingTribe(const ObjInitParams& params,
                                                                   const FamilyParams& family);

    bool CanMoveTo(int fromX, int fromY, int toX, int toY) override;

    DCombatMod m_dCombatMod;
    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    GoalThink* MakeBrain() override;
    static boost::shared_ptr<Human> CreateFounder(const ObjInitParams& params,
                                                  const FamilyParams& family,
                                                  const std::string& weapon);
};

BOOST_CLASS_EXPORT_KEY(Human)
