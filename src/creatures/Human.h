#pragma once

#include "creatures/Bipedal.h"
#include "creatures/DCombatMod.h"

// A member of the player's tribe. For now its kind and its path rule: tribe members keep out of
// the cells the player marked movement-forbidden.
class Human : public Bipedal {
public:
    Human()
    {
        m_category = ObjType::eHuman;
        m_isTribeMember = true;
    }

    bool CanMoveTo(int fromX, int fromY, int toX, int toY) override;

    template <class Archive> void serialize(Archive& ar, unsigned);

    DCombatMod m_dCombatMod;
};

BOOST_CLASS_EXPORT_KEY(Human)
