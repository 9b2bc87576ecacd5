#pragma once

#include "ai/framework/GoalEvaluator.h"

// Sleep: its desirability, the more while sleeping.
class SatisfySleepEvaluator : public GoalEvaluator {
public:
    using GoalEvaluator::GoalEvaluator;

    int CalculateDesirability(const boost::shared_ptr<Animal>& owner) override;
    void SetGoal(const boost::shared_ptr<Animal>& owner) override;
};
