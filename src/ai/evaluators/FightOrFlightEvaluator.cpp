#include "ai/evaluators/FightOrFlightEvaluator.h"

#include "ai/evaluators/EvaluatorTerms.h"
#include "objects/manager/GOM.h"

namespace {

// The current target: 100 when the player ordered it, else 100 less 5 per step; -1 once gone.
int TargetScore(const Animal& owner, int target)
{
    if (owner.m_fight.HasOrderedTarget())
        return 100;
    if (!owner.GetGOM()->GetObject(target))
        return -1;
    return 100 - 5 * owner.StepsTo(target);
}

} // namespace

int FightOrFlightEvaluator::CalculateDesirability(const boost::shared_ptr<Animal>& owner)
{
    constexpr int kThreatRange = 5; // steps
    if (owner->IsPursuingGoal(GoalType::eFightOrFlight))
        return 100;
    if (IsOnCooldown(*owner, GoalType::eFightOrFlight))
        return -1;
    // Read once: the player's orders may change it meanwhile.
    const int target = owner->m_fight.GetTargetID();
    if (target != -1)
        return TargetScore(*owner, target);
    const int threat = owner->m_fight.FindThreat(kThreatRange);
    if (threat <= 0)
        return -1;
    const int steps = owner->StepsTo(threat);
    // Too timid to fight it: wanted only to run from one that would win.
    if (!owner->m_fight.IsBraveEnough(steps) && !owner->m_fight.IsOutmatchedBy(threat))
        return -1;
    if (owner->m_category == ObjType::eHuman)
        return -1;
    return 100 - 15 * steps;
}

void FightOrFlightEvaluator::SetGoal(const boost::shared_ptr<Animal>& owner)
{
    if (GoalThink* brain = owner->GetBrain())
        brain->AddGoalFightOrFlight();
}
