#pragma once

#include "ai/framework/GoalEvaluator.h"

// Fire or deep water: 1000, with an alert at each evaluation.
class AvoidDangerEvaluator : public GoalEvaluator {
public:
    using GoalEvaluator::GoalEvaluator;

    int CalculateDesirability(const boost::shared_ptr<Animal>& owner) override;
    void SetGoal(const boost::shared_ptr<Animal>& owner) override;
};
