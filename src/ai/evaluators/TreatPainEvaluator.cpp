/*
 * Scores treatment from pain and disease symptoms, with a flat 20 once it is under way.
 */
#include "ai/evaluators/TreatPainEvaluator.h"

#include "ai/evaluators/EvaluatorTerms.h"
#include "creatures/Bipedal.h"

#include <algorithm>

int TreatPainEvaluator::CalculateDesirability(const boost::shared_ptr<Animal>& owner)
{
    constexpr int kPerSymptom = 10;
    if (owner->IsPursuingGoal(GoalType::eTreatPain))
        return 20;
    if (!owner->IsPeriod2(27) || IsOnCooldown(*owner, GoalType::eTreatPain))
        return -1;
    const auto* bipedal = dynamic_cast<const Bipedal*>(owner.get());
    const int symptoms =
        bipedal != nullptr ? static_cast<int>(bipedal->m_diseaseM.GetAllSymptoms().size()) : 0;
    // The larger counts, not the sum: pain 15 with two symptoms gives 20. Neither gives 0, which
    // still competes in arbitration.
    return std::max(owner->m_body.GetTotalPain(), kPerSymptom * symptoms);
}

void TreatPainEvaluator::SetGoal(const boost::shared_ptr<Animal>& owner)
{
    if (GoalThink* brain = owner->GetBrain())
        brain->AddGoalTreatPain();
}
