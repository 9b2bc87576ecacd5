#pragma once

#include "ai/goals/LeastGoal.h"

// A tribe member idling. For now the least goal: it completes on its first step.
class GoalHumanIdle : public LeastGoal<GoalType::eHumanIdle> {
public:
    using LeastGoal::LeastGoal;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalHumanIdle)
