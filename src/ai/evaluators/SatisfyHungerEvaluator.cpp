/*
 * Hands EvaluateNeed the goal type, the number 50 and a callback that reads the hunger score; the
 * owner's brain, if present, adds the goal.
 */
#include "ai/evaluators/SatisfyHungerEvaluator.h"

#include "ai/evaluators/EvaluatorTerms.h"

int SatisfyHungerEvaluator::CalculateDesirability(const boost::shared_ptr<Animal>& owner)
{
    return EvaluateNeed(*owner, GoalType::eSatisfyHunger, 50,
                        [&] { return owner->m_needs.GetHungerDesirability(); });
}

void SatisfyHungerEvaluator::SetGoal(const boost::shared_ptr<Animal>& owner)
{
    if (GoalThink* brain = owner->GetBrain())
        brain->AddGoalSatisfyHunger();
}
