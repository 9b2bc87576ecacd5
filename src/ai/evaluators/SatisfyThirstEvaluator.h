#pragma once

#include "ai/framework/GoalEvaluator.h"

// Thirst: its desirability on the 90-tick beat and off cooldown; 50 more while drinking, so a
// creature on its way to water keeps going.
class SatisfyThirstEvaluator : public GoalEvaluator {
public:
    using GoalEvaluator::GoalEvaluator;

    int CalculateDesirability(const boost::shared_ptr<Animal>& owner) override;
    void SetGoal(const boost::shared_ptr<Animal>& owner) override;
};
