#pragma once

#include "ai/goals/LeastGoal.h"

// Making a baby with the spouse. For now the least goal: it completes on its first step.
class GoalProcreate : public LeastGoal<GoalType::eProcreate> {
public:
    using LeastGoal::LeastGoal;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalProcreate)
