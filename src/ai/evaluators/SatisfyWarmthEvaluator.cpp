/*
 * Scores the need for warmth or cooling by distance from 36, but a flat 5 once the goal runs,
 * whatever the temperature.
 */
#include "ai/evaluators/SatisfyWarmthEvaluator.h"

#include "core/Conversions.h"
#include "creatures/Animal.h"

int SatisfyWarmthEvaluator::CalculateDesirability(const boost::shared_ptr<Animal>& owner)
{
    constexpr float kComfort = 36.f; // both sides measure from here
    constexpr float kPerDegree = 5.f;
    if (owner->IsPursuingGoal(GoalType::eSatisfyWarmth))
        return 5;
    if (!owner->IsPeriod2(90))
        return -1;
    // A cold body at 34.5 gives 1.5 * 5 = 7.5, cut to 7.
    if (owner->IsCold())
        return TruncToInt((kComfort - owner->m_bodyTemp) * kPerDegree);
    if (owner->IsHot())
        return TruncToInt((owner->m_bodyTemp - kComfort) * kPerDegree);
    return -1;
}

void SatisfyWarmthEvaluator::SetGoal(const boost::shared_ptr<Animal>& owner)
{
    if (GoalThink* brain = owner->GetBrain())
        brain->AddGoalSatisfyWarmth();
}
