#pragma once

#include "shell/EnginePtrs.h"

#include <vector>

// The diseases of a two-legged creature. For now the exposure roll and a record of the causes it
// caught; the sicknesses themselves, their symptoms and recovery come with the creature work.
class DiseaseM {
public:
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }

    // True when one draw of the object unit, mod n, beats the immunity chance. A draw is taken
    // whatever n is, so a loaded game replays the unit's count; n below 1 never makes sick.
    bool RollExposure(int n);
    // Notes the cause (air, water, ...) of a sickness caught.
    void CatchSickness(int cause);
    float GetImmunityChance() const { return m_immunity; }

    float m_immunity = 100.f;
    std::vector<int> m_caughtCauses; // in the order caught

private:
    EnginePtrs m_enginePtrs; // not saved: given again after a load
};
