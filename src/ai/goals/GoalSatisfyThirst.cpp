#include "ai/goals/GoalSatisfyThirst.h"

#include "creatures/Animal.h"

template <class Archive> void GoalSatisfyThirst::serialize(Archive& ar, unsigned)
{
    SerializeLeast(ar, *this);
}

template void GoalSatisfyThirst::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalSatisfyThirst::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalSatisfyThirst)
