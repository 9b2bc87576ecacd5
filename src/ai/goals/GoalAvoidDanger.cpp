#include "ai/goals/GoalAvoidDanger.h"

#include "creatures/Animal.h"

template <class Archive> void GoalAvoidDanger::serialize(Archive& ar, unsigned)
{
    SerializeLeast(ar, *this);
}

template void GoalAvoidDanger::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalAvoidDanger::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalAvoidDanger)
