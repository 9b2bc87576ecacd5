#pragma once

#include "ai/goals/LeastGoal.h"

// Fetching clothing for a bare body part. For now the least goal: it completes on its first step.
class GoalWear : public LeastGoal<GoalType::eWear> {
public:
    using LeastGoal::LeastGoal;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalWear)
