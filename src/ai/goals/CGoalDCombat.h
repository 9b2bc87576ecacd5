#pragma once

#include "ai/goals/LeastGoal.h"

// Carrying out the player's combat orders. For now the least goal: it completes on its first step
// and takes the front order off the queue as done, so that orders it cannot yet carry out do not
// hold the member for good.
class CGoalDCombat : public LeastGoal<GoalType::eDirectCombat> {
public:
    using LeastGoal::LeastGoal;

    int Process() override;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(CGoalDCombat)
