#pragma once

#include "ai/framework/GoalComposite.h"

// Getting warm or cool: a cold creature looks for a cell of 17 to 38 degrees, a hot one for a
// cell of 0 to 17, and walks there after standing 16 ticks. No cooldown.
class GoalSatisfyWarmth : public GoalComposite {
public:
    GoalSatisfyWarmth(); // the loader's
    explicit GoalSatisfyWarmth(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // The walk to a cell of the range; the goal ends at once without one.
    void PlanWalk(int minimum, int maximum);

    int m_waitTicks = 0; // calls of Process so far
};

BOOST_CLASS_EXPORT_KEY(GoalSatisfyWarmth)
