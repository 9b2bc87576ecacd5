#pragma once

#include "ai/framework/GoalEvaluator.h"

// Fetching a missing tool, inside the tribe's area now and then.
class EquipEvaluator : public GoalEvaluator {
public:
    using GoalEvaluator::GoalEvaluator;

    int CalculateDesirability(const boost::shared_ptr<Animal>& owner) override;
    void SetGoal(const boost::shared_ptr<Animal>& owner) override;
};
