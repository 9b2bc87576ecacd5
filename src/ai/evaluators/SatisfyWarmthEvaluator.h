#pragma once

#include "ai/framework/GoalEvaluator.h"

// Body temperature: 5 per degree from 36 for a cold or hot creature.
class SatisfyWarmthEvaluator : public GoalEvaluator {
public:
    using GoalEvaluator::GoalEvaluator;

    int CalculateDesirability(const boost::shared_ptr<Animal>& owner) override;
    void SetGoal(const boost::shared_ptr<Animal>& owner) override;
};
