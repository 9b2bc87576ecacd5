#pragma once

#include "ai/goals/LeastGoal.h"

// A foreign hominid walking into the player's influence area. For now the least goal: it completes
// on its first step.
class GoalJoinTribe : public LeastGoal<GoalType::eJoinTribe> {
public:
    using LeastGoal::LeastGoal;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalJoinTribe)
