#include "ai/goals/GoalFightOrFlight.h"

#include "ai/goals/GoalAttack.h"
#include "creatures/Animal.h"

void StartAttack(const boost::shared_ptr<Animal>& owner, int targetID, GoalComposite* goal)
{
    owner->m_fight.Engage(targetID);
    goal->AddSubgoal(new GoalAttack(owner));
    owner->Say("Yaaarrhh!", owner->GetName() + " rushes to attack");
}

template <class Archive> void GoalFightOrFlight::serialize(Archive& ar, unsigned)
{
    SerializeLeast(ar, *this);
}

template void GoalFightOrFlight::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalFightOrFlight::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalFightOrFlight)
