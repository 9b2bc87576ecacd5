#pragma once

#include "ai/goals/LeastGoal.h"

// Fighting a threat or fleeing it. For now the least goal: it completes on its first step.
class GoalFightOrFlight : public LeastGoal<GoalType::eFightOrFlight, 60> {
public:
    using LeastGoal::LeastGoal;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

// The owner engages the target and the composite gains an attack on it, with the war cry.
void StartAttack(const boost::shared_ptr<Animal>& owner, int targetID, GoalComposite* goal);

BOOST_CLASS_EXPORT_KEY(GoalFightOrFlight)
