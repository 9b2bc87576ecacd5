#pragma once

#include "ai/goals/LeastGoal.h"

// Eating. For now the least goal: it completes on its first step.
class GoalSatisfyHunger : public LeastGoal<GoalType::eSatisfyHunger> {
public:
    using LeastGoal::LeastGoal;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalSatisfyHunger)
