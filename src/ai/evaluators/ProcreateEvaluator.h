#pragma once

#include "ai/framework/GoalEvaluator.h"

// A child: every fourth hour, a married man idling beside his idling wife, by the tribe's chance.
class ProcreateEvaluator : public GoalEvaluator {
public:
    using GoalEvaluator::GoalEvaluator;

    int CalculateDesirability(const boost::shared_ptr<Animal>& owner) override;
    void SetGoal(const boost::shared_ptr<Animal>& owner) override;
};
