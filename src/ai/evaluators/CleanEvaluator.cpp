/*
 * Scores water cleaning and hands the goal to the owner's brain.
 */
#include "ai/evaluators/CleanEvaluator.h"

#include "ai/evaluators/EvaluatorTerms.h"

int CleanEvaluator::CalculateDesirability(const boost::shared_ptr<Animal>& owner)
{
    // Tested first, so a running goal keeps its 20 off the beat and during a cooldown.
    if (owner->IsPursuingGoal(GoalType::eCleanWater))
        return 20;
    if (owner->IsPeriod2(20) && !IsOnCooldown(*owner, GoalType::eCleanWater))
        return 10;
    return -1;
}

void CleanEvaluator::SetGoal(const boost::shared_ptr<Animal>& owner)
{
    if (GoalThink* brain = owner->GetBrain())
        brain->AddGoalCleanWater();
}
