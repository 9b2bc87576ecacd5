#pragma once

#include "ai/framework/Goal.h"

class Storage;

// Water from the ground after the time spent: drinking (no waterskin), or filling a waterskin
// from the wet cells around the creature.
class GoalUseWater : public Goal {
public:
    GoalUseWater(); // the loader's
    // Drinks.
    GoalUseWater(const boost::shared_ptr<Animal>& owner, int duration);
    // Fills the waterskin.
    GoalUseWater(const boost::shared_ptr<Animal>& owner, int duration, int waterskinID);

    void Activate() override;
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // One object-unit draw per neighbour tried, until the waterskin is full or none are left.
    void Fill(Storage& waterskin);

    int m_ticks = 0;
    int m_duration = 0;
    int m_waterskinID = -1;
};

BOOST_CLASS_EXPORT_KEY(GoalUseWater)
