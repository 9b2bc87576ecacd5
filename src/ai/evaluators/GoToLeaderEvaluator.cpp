/*
 * Draws a straggler back to its herd's leader, scoring by distance, with a flat 20 once under way.
 */
#include "ai/evaluators/GoToLeaderEvaluator.h"

#include "ai/evaluators/EvaluatorTerms.h"
#include "objects/manager/GOM.h"

#include <algorithm>

int GoToLeaderEvaluator::CalculateDesirability(const boost::shared_ptr<Animal>& owner)
{
    constexpr int kNear = 5; // steps
    if (owner->IsPursuingGoal(GoalType::eGoToLeader))
        return 20;
    if (IsOnCooldown(*owner, GoalType::eGoToLeader))
        return -1;
    // No family, an empty one or a leader gone: no one to follow.
    const int leader = LeaderOf(*owner);
    // LeaderOf's -1 stops at the first test, so only positive ids are looked up.
    if (leader < 1 || !owner->GetGOM()->GetObject(leader))
        return -1;
    const int steps = owner->StepsTo(leader);
    if (steps <= kNear)
        return -1;
    // The score starts at 12 for 6 steps; from 13 steps on, where doubling gives 26, it stays at
    // 25.
    return std::min(2 * steps, 25);
}

void GoToLeaderEvaluator::SetGoal(const boost::shared_ptr<Animal>& owner)
{
    if (GoalThink* brain = owner->GetBrain())
        brain->AddGoalGoToLeader();
}
