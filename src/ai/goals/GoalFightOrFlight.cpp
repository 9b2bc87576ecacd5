#include "ai/goals/GoalFightOrFlight.h"

#include "creatures/Animal.h"

template <class Archive> void GoalFightOrFlight::serialize(Archive& ar, unsigned)
{
    SerializeLeast(ar, *this);
}

template void GoalFightOrFlight::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalFightOrFlight::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalFightOrFlight)
