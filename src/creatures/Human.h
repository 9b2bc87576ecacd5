#pragma once

#include "creatures/Animal.h"
#include "creatures/DCombatMod.h"

// A member of the player's tribe. For now only its path rule: tribe members keep out of the
// cells the player marked movement-forbidden.
class Human : public Animal {
public:
    Human() { m_isTribeMember = true; }

    bool CanMoveTo(int fromX, int fromY, int toX, int toY) override;

    DCombatMod m_dCombatMod;
};
