#pragma once

#include "ai/framework/GoalEvaluator.h"

// A fight or a flight: the current target (closer is better), or a hostile within 5 steps that
// the creature dares to face or must run from. Members fight only a target already set.
class FightOrFlightEvaluator : public GoalEvaluator {
public:
    using GoalEvaluator::GoalEvaluator;

    int CalculateDesirability(const boost::shared_ptr<Animal>& owner) override;
    void SetGoal(const boost::shared_ptr<Animal>& owner) override;
};
