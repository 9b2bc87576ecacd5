#include "ai/goals/GoalWear.h"

#include "creatures/Animal.h"

template <class Archive> void GoalWear::serialize(Archive& ar, unsigned)
{
    SerializeLeast(ar, *this);
}

template void GoalWear::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalWear::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalWear)
