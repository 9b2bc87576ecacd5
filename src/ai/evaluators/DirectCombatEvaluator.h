#pragma once

#include "ai/framework/GoalEvaluator.h"

// The player's combat orders: a member with orders, or a warrior while combat mode is on.
class DirectCombatEvaluator : public GoalEvaluator {
public:
    using GoalEvaluator::GoalEvaluator;

    int CalculateDesirability(const boost::shared_ptr<Animal>& owner) override;
    void SetGoal(const boost::shared_ptr<Animal>& owner) override;
};
