#pragma once

#include "ai/framework/GoalEvaluator.h"

// A raider's attack: 10 on its 27-tick beat for role 1.
class RampageEvaluator : public GoalEvaluator {
public:
    using GoalEvaluator::GoalEvaluator;

    int CalculateDesirability(const boost::shared_ptr<Animal>& owner) override;
    void SetGoal(const boost::shared_ptr<Animal>& owner) override;
};
