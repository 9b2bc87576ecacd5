#pragma once

#include "ai/goals/LeastGoal.h"

// Catching up with the herd's leader. For now the least goal: it completes on its first step.
class GoalGoToLeader : public LeastGoal<GoalType::eGoToLeader> {
public:
    using LeastGoal::LeastGoal;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalGoToLeader)
