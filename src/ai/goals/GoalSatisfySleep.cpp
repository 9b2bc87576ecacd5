#include "ai/goals/GoalSatisfySleep.h"

#include "creatures/Animal.h"

template <class Archive> void GoalSatisfySleep::serialize(Archive& ar, unsigned)
{
    SerializeLeast(ar, *this);
}

template void GoalSatisfySleep::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalSatisfySleep::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalSatisfySleep)
