#pragma once

#include "ai/goals/LeastGoal.h"

// Carrying out the player's combat orders. For now the least goal: it completes on its first step.
class CGoalDCombat : public LeastGoal<GoalType::eDirectCombat> {
public:
    using LeastGoal::LeastGoal;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(CGoalDCombat)
