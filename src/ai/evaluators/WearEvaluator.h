#pragma once

#include "ai/framework/GoalEvaluator.h"

// Putting clothes on a bare body part, inside the tribe's area now and then.
class WearEvaluator : public GoalEvaluator {
public:
    using GoalEvaluator::GoalEvaluator;

    int CalculateDesirability(const boost::shared_ptr<Animal>& owner) override;
    void SetGoal(const boost::shared_ptr<Animal>& owner) override;
};
