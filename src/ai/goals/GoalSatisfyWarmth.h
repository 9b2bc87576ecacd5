#pragma once

#include "ai/goals/LeastGoal.h"

// Getting warm or cool. For now the least goal: it completes on its first step.
class GoalSatisfyWarmth : public LeastGoal<GoalType::eSatisfyWarmth> {
public:
    using LeastGoal::LeastGoal;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalSatisfyWarmth)
