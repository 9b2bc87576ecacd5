#include "ai/goals/GoalJoinTribe.h"

#include "creatures/Animal.h"

template <class Archive> void GoalJoinTribe::serialize(Archive& ar, unsigned)
{
    SerializeLeast(ar, *this);
}

template void GoalJoinTribe::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalJoinTribe::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalJoinTribe)
