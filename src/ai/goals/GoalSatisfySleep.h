#pragma once

#include "ai/goals/LeastGoal.h"

// Sleeping. For now the least goal: it completes on its first step.
class GoalSatisfySleep : public LeastGoal<GoalType::eSatisfySleep> {
public:
    using LeastGoal::LeastGoal;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalSatisfySleep)
