#include "ai/goals/GoalSatisfyHunger.h"

#include "creatures/Animal.h"

template <class Archive> void GoalSatisfyHunger::serialize(Archive& ar, unsigned)
{
    SerializeLeast(ar, *this);
}

template void GoalSatisfyHunger::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalSatisfyHunger::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalSatisfyHunger)
