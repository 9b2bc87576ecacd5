/*
 * Hands EvaluateNeed the goal type, the number 50 and a callback for the thirst score; SetGoal
 * does nothing without a brain.
 */
#include "ai/evaluators/SatisfyThirstEvaluator.h"

#include "ai/evaluators/EvaluatorTerms.h"

int SatisfyThirstEvaluator::CalculateDesirability(const boost::shared_ptr<Animal>& owner)
{
    return EvaluateNeed(*owner, GoalType::eSatisfyThirst, 50,
                        [&] { return owner->m_needs.GetThirstDesirability(); });
}

void SatisfyThirstEvaluator::SetGoal(const boost::shared_ptr<Animal>& owner)
{
    if (GoalThink* brain = owner->GetBrain())
        brain->AddGoalSatisfyThirst();
}
