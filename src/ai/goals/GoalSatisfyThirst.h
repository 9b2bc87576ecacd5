#pragma once

#include "ai/goals/LeastGoal.h"

// Drinking. For now the least goal: it completes on its first step.
class GoalSatisfyThirst : public LeastGoal<GoalType::eSatisfyThirst> {
public:
    using LeastGoal::LeastGoal;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalSatisfyThirst)
