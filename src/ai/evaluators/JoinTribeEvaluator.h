#pragma once

#include "ai/framework/GoalEvaluator.h"

// A foreign hominid of role 3 joining the player's tribe: 500 while the tribe has members;
// on an empty tribe the role goes to 0 for good.
class JoinTribeEvaluator : public GoalEvaluator {
public:
    using GoalEvaluator::GoalEvaluator;

    int CalculateDesirability(const boost::shared_ptr<Animal>& owner) override;
    void SetGoal(const boost::shared_ptr<Animal>& owner) override;
};
