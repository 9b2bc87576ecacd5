#pragma once

#include "ai/framework/GoalEvaluator.h"

// Hunger: its desirability, the more while eating.
class SatisfyHungerEvaluator : public GoalEvaluator {
public:
    using GoalEvaluator::GoalEvaluator;

    int CalculateDesirability(const boost::shared_ptr<Animal>& owner) override;
    void SetGoal(const boost::shared_ptr<Animal>& owner) override;
};
