#pragma once

#include "ai/goals/LeastGoal.h"

// Attacking the engaged target. For now the least goal: it completes on its first step.
class GoalAttack : public LeastGoal<GoalType::eAttack> {
public:
    using LeastGoal::LeastGoal;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalAttack)
