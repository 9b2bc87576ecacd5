/*
 * Scores having a child at 5 to start and 20 once under way. The beat, the idling and the roll are
 * tested first, then the spouse, the age and the family, so a member who fails a later test has
 * already rolled.
 */
#include "ai/evaluators/ProcreateEvaluator.h"

#include "creatures/FamilyUnit.h"
#include "creatures/Human.h"
#include "objects/manager/GOM.h"

namespace {

// The living spouse; empty when there is none.
boost::shared_ptr<Animal> LivingSpouse(const Animal& owner)
{
    const int id = owner.GetSpouse(true);
    if (id <= 0)
        return {};
    // The cast gives an empty pointer when the object is no Animal, so the caller needs just one
    // null test.
    return boost::dynamic_pointer_cast<Animal>(owner.GetGOM()->GetObject(id));
}

} // namespace

int ProcreateEvaluator::CalculateDesirability(const boost::shared_ptr<Animal>& owner)
{
    constexpr int kHours = 6;       // the day beat: every fourth hour, and the roll's hours
    constexpr int kMostMembers = 7; // a larger family has no more children
    if (owner->IsPursuingGoal(GoalType::eProcreate))
        return 20;
    if (!owner->IsPeriod(kHours) || !owner->IsPursuingGoal(GoalType::eHumanIdle))
        return -1;
    auto* member = dynamic_cast<Human*>(owner.get());
    if (member == nullptr || !member->RollProcreate(kHours))
        return -1;
    const boost::shared_ptr<Animal> spouse = LivingSpouse(*owner);
    if (!spouse || !owner->m_age.IsAdult() || spouse->IsPregnant())
        return -1;
    // A family of 7 still passes and one of 8 is refused.
    if (owner->m_family == nullptr || owner->m_family->m_members.size() > kMostMembers)
        return -1;
    if (!owner->IsMale() || owner->m_category != ObjType::eHuman)
        return -1;
    return spouse->IsPursuingGoal(GoalType::eHumanIdle) ? 5 : -1;
}

void ProcreateEvaluator::SetGoal(const boost::shared_ptr<Animal>& owner)
{
    if (GoalThink* brain = owner->GetBrain())
        brain->AddGoalProcreate();
}
