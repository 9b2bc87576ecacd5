/*
 * Leaves the scoring to the creature and the goal's creation to its brain; without a brain nothing
 * happens.
 */
#include "ai/evaluators/MigrateEvaluator.h"

#include "creatures/Animal.h"

int MigrateEvaluator::CalculateDesirability(const boost::shared_ptr<Animal>& owner)
{
    return owner->GetMigrateDesirability();
}

void MigrateEvaluator::SetGoal(const boost::shared_ptr<Animal>& owner)
{
    if (GoalThink* brain = owner->GetBrain())
        brain->AddGoalMigrate();
}
