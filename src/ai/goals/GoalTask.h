#pragma once

#include "ai/goals/LeastGoal.h"

// Carrying out the creature's task. For now the least goal: it completes on its first step.
class GoalTask : public LeastGoal<GoalType::eTask> {
public:
    using LeastGoal::LeastGoal;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalTask)
