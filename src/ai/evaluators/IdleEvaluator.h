#pragma once

#include "ai/framework/GoalEvaluator.h"

// Idling: 5 for a herd animal that leads its family, else 0.
class IdleEvaluator : public GoalEvaluator {
public:
    using GoalEvaluator::GoalEvaluator;

    int CalculateDesirability(const boost::shared_ptr<Animal>& owner) override;
    void SetGoal(const boost::shared_ptr<Animal>& owner) override;
};
