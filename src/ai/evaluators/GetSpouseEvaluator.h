#pragma once

#include "ai/framework/GoalEvaluator.h"

// Finding a spouse: 10 for an adult male without one, hourly.
class GetSpouseEvaluator : public GoalEvaluator {
public:
    using GoalEvaluator::GoalEvaluator;

    int CalculateDesirability(const boost::shared_ptr<Animal>& owner) override;
    void SetGoal(const boost::shared_ptr<Animal>& owner) override;
};
