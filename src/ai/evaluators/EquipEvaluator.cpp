#include "ai/evaluators/EquipEvaluator.h"

#include "ai/evaluators/EvaluatorTerms.h"
#include "creatures/Human.h"

int EquipEvaluator::CalculateDesirability(const boost::shared_ptr<Animal>& owner)
{
    if (owner->IsPursuingGoal(GoalType::eEquip))
        return 20;
    auto* member = dynamic_cast<Human*>(owner.get());
    // The member's own test draws its beat, so it comes before the cooldown.
    if (member != nullptr && member->NeedsTools() && !IsOnCooldown(*owner, GoalType::eEquip))
        return 10;
    return -1;
}

void EquipEvaluator::SetGoal(const boost::shared_ptr<Animal>& owner)
{
    if (GoalThink* brain = owner->GetBrain())
        brain->AddGoalEquip();
}
