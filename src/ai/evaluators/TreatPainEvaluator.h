#pragma once

#include "ai/framework/GoalEvaluator.h"

// Treating pain and sickness: the body's pain or 10 per symptom, whichever is more.
class TreatPainEvaluator : public GoalEvaluator {
public:
    using GoalEvaluator::GoalEvaluator;

    int CalculateDesirability(const boost::shared_ptr<Animal>& owner) override;
    void SetGoal(const boost::shared_ptr<Animal>& owner) override;
};
