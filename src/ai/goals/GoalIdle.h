#pragma once

#include "ai/goals/LeastGoal.h"

// An animal or foreign hominid idling. For now the least goal: it completes on its first step.
class GoalIdle : public LeastGoal<GoalType::eIdle> {
public:
    using LeastGoal::LeastGoal;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalIdle)
