#pragma once

#include "ai/goals/LeastGoal.h"

// Finding a spouse. For now the least goal: it completes on its first step.
class GoalGetSpouse : public LeastGoal<GoalType::eGetSpouse> {
public:
    using LeastGoal::LeastGoal;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalGetSpouse)
