#pragma once

#include "ai/goals/LeastGoal.h"

// A raider's attack. For now the least goal: it completes on its first step.
class GoalRampage : public LeastGoal<GoalType::eRampage> {
public:
    using LeastGoal::LeastGoal;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalRampage)
