#pragma once

#include "ai/goals/LeastGoal.h"

// Getting away from fire or deep water. For now the least goal: it completes on its first step.
class GoalAvoidDanger : public LeastGoal<GoalType::eAvoidDanger> {
public:
    using LeastGoal::LeastGoal;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalAvoidDanger)
