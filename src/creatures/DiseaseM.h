#pragma once

#include "core/ObjInfo.h"
#include "shell/EnginePtrs.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

class Animal;

// The diseases of a two-legged creature. For now the exposure roll, a record of the causes it
// caught and of what it ate; the sicknesses themselves, their symptoms, immunity and recovery
// come with the sickness work.
//
// It holds its creature, which owns it: the creature's removal breaks that cycle with
// ReleaseOwner. Logic thread only.
class DiseaseM {
public:
    void InitPtrs(const boost::shared_ptr<Animal>& owner, const EnginePtrs& ptrs)
    {
        m_owner = owner;
        m_enginePtrs = ptrs;
    }
    void ReleaseOwner() { m_owner.reset(); }
    // A new creature's immunity.
    void Init() { m_immunity = 100.f; }
    // The data flags of the current sicknesses, again after a load; none yet.
    void ReloadFlags() {}
    // The periodic work, each tick the creature lives through; always true.
    bool Update() { return true; }

    // True when one draw of the object unit, mod n, beats the immunity chance. A draw is taken
    // whatever n is, so a loaded game replays the unit's count; n below 1 never makes sick.
    bool RollExposure(int n);
    // Notes the cause (air, water, ...) of a sickness caught.
    void CatchSickness(int cause);
    float GetImmunityChance() const { return m_immunity; }
    // A meal: the food's name for the variety of the diet, the food's kind for its remedies.
    void AddFoodVariety(const std::string& name) { m_eatenNames.push_back(name); }
    void ApplyEatenItem(const ObjInfo& food) { m_eatenItems.push_back(food); }

    // Only the format number for now: nothing here outlives a load yet.
    template <class Archive> void serialize(Archive& ar, unsigned);

    float m_immunity = 100.f;
    std::vector<int> m_caughtCauses;       // in the order caught
    std::vector<std::string> m_eatenNames; // in the order eaten
    std::vector<ObjInfo> m_eatenItems;     // in the order eaten

private:
    boost::shared_ptr<Animal> m_owner; // not saved: handed over again after a load
    EnginePtrs m_enginePtrs;           // not saved: given again after a load
};
