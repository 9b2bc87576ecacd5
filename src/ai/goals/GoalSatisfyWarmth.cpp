#include "ai/goals/GoalSatisfyWarmth.h"

#include "creatures/Animal.h"

template <class Archive> void GoalSatisfyWarmth::serialize(Archive& ar, unsigned)
{
    SerializeLeast(ar, *this);
}

template void GoalSatisfyWarmth::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalSatisfyWarmth::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalSatisfyWarmth)
