#pragma once

#include "ai/framework/Goal.h"

// Boiling a waterskin's water at a campfire next to the creature: after the time spent the
// water is clean, as long as the fire is still there.
class GoalBoilAqua : public Goal {
public:
    GoalBoilAqua(); // the loader's
    GoalBoilAqua(const boost::shared_ptr<Animal>& owner, int duration, int waterskinID);

    void Activate() override;
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    int m_ticks = 0;
    int m_duration = 0;
    int m_waterskinID = -1;
};

BOOST_CLASS_EXPORT_KEY(GoalBoilAqua)
