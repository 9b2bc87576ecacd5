#pragma once

#include "ai/goals/LeastGoal.h"

// Fetching a missing tool. For now the least goal: it completes on its first step.
class GoalEquip : public LeastGoal<GoalType::eEquip, 300> {
public:
    using LeastGoal::LeastGoal;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalEquip)
