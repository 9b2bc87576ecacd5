#pragma once

#include "ai/framework/GoalEvaluator.h"

// The member's task: 50 for gathering and cooking, 20 for other work, and 50 while at it.
class TaskEvaluator : public GoalEvaluator {
public:
    using GoalEvaluator::GoalEvaluator;

    int CalculateDesirability(const boost::shared_ptr<Animal>& owner) override;
    void SetGoal(const boost::shared_ptr<Animal>& owner) override;
};
