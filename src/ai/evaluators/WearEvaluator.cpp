/*
 * Scores dressing at 5 when a Human wants to wear something and 20 once under way; other creatures
 * get -1.
 */
#include "ai/evaluators/WearEvaluator.h"

#include "creatures/Human.h"

int WearEvaluator::CalculateDesirability(const boost::shared_ptr<Animal>& owner)
{
    if (owner->IsPursuingGoal(GoalType::eWear))
        return 20;
    auto* member = dynamic_cast<Human*>(owner.get());
    return member != nullptr && member->WantsToWear() ? 5 : -1;
}

void WearEvaluator::SetGoal(const boost::shared_ptr<Animal>& owner)
{
    if (GoalThink* brain = owner->GetBrain())
        brain->AddGoalWear();
}
