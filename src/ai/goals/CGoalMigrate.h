#pragma once

#include "ai/goals/LeastGoal.h"

// A herd's or tribe's move across the map. For now the least goal: it completes on its first step.
class CGoalMigrate : public LeastGoal<GoalType::eMigrate> {
public:
    using LeastGoal::LeastGoal;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(CGoalMigrate)
