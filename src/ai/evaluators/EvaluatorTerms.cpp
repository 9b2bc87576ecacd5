/*
 * Answers the evaluators' shared questions about cooldowns and herd leaders.
 */
#include "ai/evaluators/EvaluatorTerms.h"

#include "creatures/Animal.h"
#include "creatures/FamilyUnit.h"

bool IsOnCooldown(const Animal& owner, GoalType::eGoal type)
{
    GoalThink* brain = owner.GetBrain();
    return brain != nullptr && brain->IsGoalOnCooldown(type);
}

int LeaderOf(const Animal& owner)
{
    // Both tests must precede front(), which is undefined on an empty container.
    if (owner.m_family == nullptr || owner.m_family->m_members.empty())
        return -1;
    return owner.m_family->m_members.front();
}
