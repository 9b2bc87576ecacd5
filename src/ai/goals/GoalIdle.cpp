#include "ai/goals/GoalIdle.h"

#include "creatures/Animal.h"

template <class Archive> void GoalIdle::serialize(Archive& ar, unsigned)
{
    SerializeLeast(ar, *this);
}

template void GoalIdle::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalIdle::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalIdle)
