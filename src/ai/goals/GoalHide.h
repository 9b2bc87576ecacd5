#pragma once

#include "ai/goals/LeastGoal.h"

// Hiding. For now the least goal: it completes on its first step.
class GoalHide : public LeastGoal<GoalType::eHide> {
public:
    using LeastGoal::LeastGoal;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalHide)
