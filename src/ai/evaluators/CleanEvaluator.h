#pragma once

#include "ai/framework/GoalEvaluator.h"

// Cleaning water: 10 on its 20-tick beat; the goal finds the water.
class CleanEvaluator : public GoalEvaluator {
public:
    using GoalEvaluator::GoalEvaluator;

    int CalculateDesirability(const boost::shared_ptr<Animal>& owner) override;
    void SetGoal(const boost::shared_ptr<Animal>& owner) override;
};
