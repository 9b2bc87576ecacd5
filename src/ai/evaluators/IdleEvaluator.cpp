/*
 * Scores idling, slightly higher for a mammal that leads its herd, and passes it to the brain.
 */
#include "ai/evaluators/IdleEvaluator.h"

#include "ai/evaluators/EvaluatorTerms.h"

int IdleEvaluator::CalculateDesirability(const boost::shared_ptr<Animal>& owner)
{
    // Without a family LeaderOf gives -1, so a lone mammal scores 0.
    const bool leads = owner->m_category == ObjType::eMammal && owner->m_id == LeaderOf(*owner);
    return leads ? 5 : 0;
}

void IdleEvaluator::SetGoal(const boost::shared_ptr<Animal>& owner)
{
    if (GoalThink* brain = owner->GetBrain())
        brain->AddGoalIdle();
}
