/*
 * Scores the player's combat orders for tribe members and passes the goal to the brain.
 */
#include "ai/evaluators/DirectCombatEvaluator.h"

#include "ai/evaluators/EvaluatorTerms.h"
#include "creatures/Human.h"

namespace {

// Orders of its own, or combat mode for a warrior.
bool HasCombatDuty(const Human& member)
{
    return member.m_dCombatMod.HasOrders() ||
           (member.IsDirectCombatActive() && member.m_career.HasProfession(Profession::eWarrior));
}

} // namespace

int DirectCombatEvaluator::CalculateDesirability(const boost::shared_ptr<Animal>& owner)
{
    // A running goal scores 100 without checking the orders or combat mode again, so their end
    // doesn't turn this score to -1.
    if (owner->IsPursuingGoal(GoalType::eDirectCombat))
        return 100;
    // The cast gives null for a creature that is no Human, which then scores -1.
    const auto* member = dynamic_cast<const Human*>(owner.get());
    if (member == nullptr || !HasCombatDuty(*member))
        return -1;
    if (IsOnCooldown(*owner, GoalType::eDirectCombat))
        return -1;
    return 200;
}

void DirectCombatEvaluator::SetGoal(const boost::shared_ptr<Animal>& owner)
{
    if (GoalThink* brain = owner->GetBrain())
        brain->AddGoalDirectCombat();
}
