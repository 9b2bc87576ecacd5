/*
 * Scores 1000 while the owner burns or drowns and -1 otherwise; SetGoal then asks its brain to
 * avoid the danger. Burning is tested first, so with both only that alert is raised.
 */
#include "ai/evaluators/AvoidDangerEvaluator.h"

#include "creatures/Animal.h"

int AvoidDangerEvaluator::CalculateDesirability(const boost::shared_ptr<Animal>& owner)
{
    if (owner->HasStatus(ObjectStatus::eBurning)) {
        owner->Alert("Burning!", "");
        return 1000;
    }
    if (owner->HasStatus(ObjectStatus::eDrowning)) {
        owner->Alert("Drowning!", "");
        return 1000;
    }
    return -1;
}

void AvoidDangerEvaluator::SetGoal(const boost::shared_ptr<Animal>& owner)
{
    if (GoalThink* brain = owner->GetBrain())
        brain->AddGoalAvoidDanger();
}
