#pragma once

#include "ai/framework/GoalEvaluator.h"

// A tribe member's idling: always 0, the least that still wins.
class HumanIdleEvaluator : public GoalEvaluator {
public:
    using GoalEvaluator::GoalEvaluator;

    int CalculateDesirability(const boost::shared_ptr<Animal>& owner) override;
    void SetGoal(const boost::shared_ptr<Animal>& owner) override;
};
