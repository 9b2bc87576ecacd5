/*
 * Gives a tribe member something to do when the other evaluators return -1, by scoring 0
 * unconditionally.
 */
#include "ai/evaluators/HumanIdleEvaluator.h"

#include "creatures/Animal.h"

int HumanIdleEvaluator::CalculateDesirability(const boost::shared_ptr<Animal>& /*owner*/)
{
    return 0;
}

void HumanIdleEvaluator::SetGoal(const boost::shared_ptr<Animal>& owner)
{
    if (GoalThink* brain = owner->GetBrain())
        brain->AddGoalHumanIdle();
}
