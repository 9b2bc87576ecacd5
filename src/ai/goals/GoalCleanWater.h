#pragma once

#include "ai/goals/LeastGoal.h"

// Boiling dirty water clean. For now the least goal: it completes on its first step.
class GoalCleanWater : public LeastGoal<GoalType::eCleanWater> {
public:
    using LeastGoal::LeastGoal;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalCleanWater)
