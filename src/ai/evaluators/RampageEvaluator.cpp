/*
 * Scores a raider's attack. Once it is under way the score is 100 before beat or role is looked
 * at, so a changed role doesn't lower it.
 */
#include "ai/evaluators/RampageEvaluator.h"

#include "creatures/Homo.h"

int RampageEvaluator::CalculateDesirability(const boost::shared_ptr<Animal>& owner)
{
    constexpr int kRaider = 1;
    if (owner->IsPursuingGoal(GoalType::eRampage))
        return 100;
    const auto* homo = dynamic_cast<const Homo*>(owner.get());
    if (owner->IsPeriod2(27) && homo != nullptr && homo->m_role == kRaider)
        return 10;
    return -1;
}

void RampageEvaluator::SetGoal(const boost::shared_ptr<Animal>& owner)
{
    if (GoalThink* brain = owner->GetBrain())
        brain->AddGoalRampage();
}
