/*
 * Scores the search for a spouse at 10, whether running or newly wanted, and passes it to the
 * brain.
 */
#include "ai/evaluators/GetSpouseEvaluator.h"

#include "creatures/Animal.h"

int GetSpouseEvaluator::CalculateDesirability(const boost::shared_ptr<Animal>& owner)
{
    if (owner->IsPursuingGoal(GoalType::eGetSpouse))
        return 10;
    // A spouse id of 0 or less counts as having none.
    if (!owner->IsPeriod(24) || owner->GetSpouse(false) > 0 || !owner->IsMale() ||
        !owner->m_age.IsAdult())
        return -1;
    return 10;
}

void GetSpouseEvaluator::SetGoal(const boost::shared_ptr<Animal>& owner)
{
    if (GoalThink* brain = owner->GetBrain())
        brain->AddGoalGetSpouse();
}
