#pragma once

#include "ai/goals/LeastGoal.h"

// Treating pain and symptoms. For now the least goal: it completes on its first step.
class CGoalTreatPain : public LeastGoal<GoalType::eTreatPain, 1800> {
public:
    using LeastGoal::LeastGoal;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(CGoalTreatPain)
