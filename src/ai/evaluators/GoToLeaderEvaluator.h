#pragma once

#include "ai/framework/GoalEvaluator.h"

// Catching up with the leader: twice the steps beyond 5, at most 25.
class GoToLeaderEvaluator : public GoalEvaluator {
public:
    using GoalEvaluator::GoalEvaluator;

    int CalculateDesirability(const boost::shared_ptr<Animal>& owner) override;
    void SetGoal(const boost::shared_ptr<Animal>& owner) override;
};
