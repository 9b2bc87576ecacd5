/*
 * Hands EvaluateNeed the goal type, a callback for the sleep score and 25, half the number that
 * hunger and thirst pass.
 */
#include "ai/evaluators/SatisfySleepEvaluator.h"

#include "ai/evaluators/EvaluatorTerms.h"

int SatisfySleepEvaluator::CalculateDesirability(const boost::shared_ptr<Animal>& owner)
{
    return EvaluateNeed(*owner, GoalType::eSatisfySleep, 25,
                        [&] { return owner->m_needs.GetSleepDesirability(); });
}

void SatisfySleepEvaluator::SetGoal(const boost::shared_ptr<Animal>& owner)
{
    if (GoalThink* brain = owner->GetBrain())
        brain->AddGoalSatisfySleep();
}
