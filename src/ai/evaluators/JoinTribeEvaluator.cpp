/*
 * Scores joining the player's tribe at 500, both to start and to go on. Once under way, the beat,
 * the role and the tribe are no longer checked.
 */
#include "ai/evaluators/JoinTribeEvaluator.h"

#include "creatures/Homo.h"
#include "objects/manager/GOM.h"
#include "tribes/UserTribe.h"

int JoinTribeEvaluator::CalculateDesirability(const boost::shared_ptr<Animal>& owner)
{
    constexpr int kJoining = 3;
    if (owner->IsPursuingGoal(GoalType::eJoinTribe))
        return 500;
    if (!owner->IsPeriod2(27))
        return -1;
    auto* homo = dynamic_cast<Homo*>(owner.get());
    if (homo == nullptr || homo->m_role != kJoining)
        return -1;
    const boost::shared_ptr<UserTribe>& tribe = owner->GetGOM()->m_tribeM.m_userTribe;
    if (tribe && !tribe->GetMembers().empty())
        return 500;
    // With the role at 0 the test above fails from now on, even if the tribe gains members later.
    homo->m_role = 0;
    return -1;
}

void JoinTribeEvaluator::SetGoal(const boost::shared_ptr<Animal>& owner)
{
    if (GoalThink* brain = owner->GetBrain())
        brain->AddGoalJoinTribe();
}
